/*
 * Reads a number from text in two stages. Read recognises the notation and yields a 64-bit value
 * that remembers whether it was hexadecimal; Parse and TextToSeed then each apply their own range.
 * Bad text travels as an empty optional, which FieldToInt alone turns into a RollError.
 */
#include "dice/FieldConversion.h"

#include "dice/RollError.h"

#include <limits>
#include <optional>
#include <string>

namespace dice {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A number as the fields write it: a hexadecimal bit pattern of 32 bits, or a decimal value
// (held up to a magnitude of 2^32, past which no field or seed takes it).
struct Written {
    // Parse needs this to tell a bit pattern from a value: $FFFFFFFF is -1, while the decimal
    // 4294967295 is out of a field's range.
    bool hex = false;
    std::int64_t value = 0;
};

// digits comes without its prefix, so a bare "$" or "0x" arrives empty and is refused.
std::optional<Written> ReadHex(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
        // Checked after every digit, so value never exceeds 32 bits before the next multiplication
        // and text of any length cannot overflow it. Leading zeros cost nothing.
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    return Written{true, value};
}

std::optional<Written> ReadDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches a sign with nothing after it.
    if (text.empty())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // The same guard as for hexadecimal. The bound leaves room for both readers' ranges, and
        // 2147483648 must pass here because -2147483648 is a valid field.
        if (magnitude > 0x100000000LL)
            return std::nullopt;
    }
    return Written{false, negative ? -magnitude : magnitude};
}

// Leading spaces, then "$", "x", "X", "0x" or "0X" and hexadecimal digits, or an optional sign
// and decimal digits; nothing may follow.
std::optional<Written> Read(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    // Text that is empty or all spaces ends here, so front() below has a character to read.
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
        return ReadHex(text.substr(1));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ReadHex(text.substr(2));
    return ReadDecimal(text);
}

std::optional<std::int32_t> Parse(std::string_view text) {
    const std::optional<Written> number = Read(text);
    if (!number)
        return std::nullopt;
    // The value is at most 0xFFFFFFFF, so the unsigned cast keeps every bit and the signed one
    // reinterprets them: $80000000 becomes -2147483648.
    if (number->hex)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(number->value));
    if (number->value < std::numeric_limits<std::int32_t>::min() ||
        number->value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(number->value);
}

} // namespace

std::int32_t FieldToInt(std::string_view text) {
    if (const auto value = Parse(text))
        return *value;
    throw RollError(kNotAnInteger, std::string(text));
}

std::optional<std::uint32_t> TextToSeed(std::string_view text) {
    const std::optional<Written> number = Read(text);
    // Hexadecimal needs no case of its own, being within these bounds already. "-0" passes, as its
    // value is 0.
    if (!number || number->value < 0 || number->value > 0xFFFFFFFFLL)
        return std::nullopt;
    return static_cast<std::uint32_t>(number->value);
}

} // namespace dice
