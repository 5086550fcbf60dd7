#pragma once
// Turning the text of a request field into a signed 32-bit integer.
//
// Accepted: leading spaces, then either an optional sign and decimal digits within
// -2147483648..2147483647, or a hexadecimal number introduced by "$", "x", "X", "0x" or "0X"
// (no sign before it) that fits in 32 bits and is taken as a bit pattern ($FFFFFFFF is -1).
// Nothing may follow. Any other text fails with "'<text>' is not a valid integer value".

#include <cstdint>
#include <string_view>

namespace dice {

std::int32_t FieldToInt(std::string_view text);

} // namespace dice
