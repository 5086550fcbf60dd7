#pragma once
// Wrapping 32-bit arithmetic. Every count, die, bonus and total of the program is a signed 32-bit
// integer whose sums and products wrap modulo 2^32; the work is done in unsigned types, where
// wrapping is defined, and converted back (modular since C++20).

#include <cstdint>

namespace dice {

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace dice
