#include "dice/ResultLines.h"

#include "rolllog/SetDiceText.h"

#include <array>
#include <charconv>
#include <string_view>

namespace dice {
namespace {

// Builds a short line in place: a handful of literals and decimals, no grouping or padding.
class LineBuilder {
public:
    LineBuilder& operator<<(std::string_view text) {
        for (char c : text)
            text_[length_++] = c;
        return *this;
    }
    LineBuilder& operator<<(std::int32_t value) {
        length_ = static_cast<std::size_t>(
            std::to_chars(text_.data() + length_, text_.data() + text_.size(), value).ptr -
            text_.data());
        return *this;
    }
    std::string Text() const { return std::string(text_.data(), length_); }

private:
    std::array<char, 64> text_{};
    std::size_t length_ = 0;
};

} // namespace

std::string RollLineText(std::int32_t set, std::int32_t sides, std::int32_t die) {
    std::array<char, rolllog::kSetDiceTextSize> text; // NOLINT: written before it is read
    return {text.data(), rolllog::WriteSetDiceText(text.data(), set, sides, die)};
}

std::string SetLineText(std::int32_t set, std::int32_t total) {
    return (LineBuilder() << "Set " << set << ": " << total).Text();
}

std::string FaceLineText(std::int32_t face, std::int32_t count) {
    return (LineBuilder() << "Roll of " << face << ": " << count).Text();
}

} // namespace dice
