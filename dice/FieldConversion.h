#pragma once
// Turning the text of a request field into a signed 32-bit integer, and a seed's text into the
// generator's unsigned 32-bit state.
//
// Accepted: leading spaces, then either an optional sign and decimal digits within
// -2147483648..2147483647, or a hexadecimal number introduced by "$", "x", "X", "0x" or "0X"
// (no sign before it) that fits in 32 bits and is taken as a bit pattern ($FFFFFFFF is -1).
// Nothing may follow. Any other text fails with "'<text>' is not a valid integer value".

#include <cstdint>
#include <optional>
#include <string_view>

namespace dice {

std::int32_t FieldToInt(std::string_view text);

// A seed is written as the fields write numbers, its decimal form within 0..4294967295 (so
// $FFFFFFFF and 4294967295 are the same state); nothing for any other text.
std::optional<std::uint32_t> TextToSeed(std::string_view text);

} // namespace dice
