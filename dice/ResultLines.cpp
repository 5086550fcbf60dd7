#include "dice/ResultLines.h"

#include "rolllog/SetDiceText.h"
#include "rolllog/TextWriter.h"

#include <array>
#include <string_view>

namespace dice {
namespace {

// Room for every list line: a handful of literals and decimals.
using LineRoom = std::array<char, 64>;

template <class... Parts> std::string LineOf(const Parts&... parts) {
    LineRoom room; // NOLINT: written before it is read
    rolllog::TextWriter writer(room.data(), room.data() + room.size());
    (writer << ... << parts);
    return {room.data(), writer.End()};
}

} // namespace

std::string RollLineText(std::int32_t set, std::int32_t sides, std::int32_t die) {
    std::array<char, rolllog::kSetDiceTextSize> text; // NOLINT: written before it is read
    return {text.data(), rolllog::WriteSetDiceText(text.data(), set, sides, die)};
}

std::string SetLineText(std::int32_t set, std::int32_t total) {
    return LineOf("Set ", set, ": ", total);
}

std::string FaceLineText(std::int32_t face, std::int32_t count) {
    return LineOf("Roll of ", face, ": ", count);
}

} // namespace dice
