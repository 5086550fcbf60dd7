#pragma once
// The text "Set <set>: 1d<sides>=<value>": what every roll-list line shows of a die, and what
// every log line records of a set after its timestamp. Made here only, so the two stay alike.

#include "rolllog/TextWriter.h"

#include <cstddef>
#include <cstdint>

namespace rolllog {

// Room for the longest such text, every number at -2147483648.
inline constexpr std::size_t kSetDiceTextSize = 48;

// Writes the text at out, which has room for kSetDiceTextSize characters; returns its end.
inline char* WriteSetDiceText(char* out, std::int32_t set, std::int32_t sides, std::int32_t value) {
    return (TextWriter(out, out + kSetDiceTextSize)
            << "Set " << set << ": 1d" << sides << "=" << value)
        .End();
}

} // namespace rolllog
