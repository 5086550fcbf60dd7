#pragma once
// A second, deliberately plain reading of the rules for a field's text, written apart from the
// program's conversion so the fuzz targets can hold one against the other: skip the blanks,
// classify the form, check every character, then add up at most a fitting count of digits in
// 64 bits and check the range.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

inline std::optional<std::int32_t> PlainFieldReading(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));

    bool hex = false;
    bool negative = false;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        hex = true;
        text.remove_prefix(2);
    } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        hex = true;
        text.remove_prefix(1);
    } else if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.starts_with('-');
        text.remove_prefix(1);
    }

    const std::string_view allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (text.empty() || text.find_first_not_of(allowed) != std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
    if (text.size() > (hex ? 8u : 10u))
        return std::nullopt; // too many digits to fit, whatever they are

    std::int64_t value = 0;
    for (const char c : text) {
        const auto at = static_cast<std::int64_t>(allowed.find(c));
        value = value * (hex ? 16 : 10) + (at < 16 ? at : at - 6); // "A".."F" follow "a".."f"
    }
    if (hex)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Whether an error's what() is the message "'<text>' is not a valid integer value". what() is a
// C string, so it ends at a NUL the text may hold.
inline bool IsNotAnIntegerMessage(const char* what, std::string_view text) {
    const std::string message = "'" + std::string(text) + "' is not a valid integer value";
    return message.substr(0, message.find('\0')) == what;
}

} // namespace fuzz
