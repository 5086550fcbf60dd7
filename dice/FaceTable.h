#pragma once
// A table of how often each face came up, as the kernels fill it: a slot for each face 1..sides
// after slot 0, which no face uses; its counts wrap. Walked by one helper.

#include "dice/FaceCounts.h"
#include "dice/SetDice.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace dice {

using FaceTable = std::span<std::uint32_t>;

// Calls use(face, count) for every face that came up, from face 1 up.
template <class Use> void ForEachFace(std::span<const std::uint32_t> table, Use&& use) {
    for (std::size_t face = 1; face < table.size(); ++face)
        if (table[face] != 0)
            use(static_cast<std::int32_t>(face), table[face]);
}

// Adds the table's counts to counts, which has at least as many faces.
inline void AddTo(FaceCounts& counts, std::span<const std::uint32_t> table) {
    ForEachFace(table, [&counts](std::int32_t face, std::uint32_t count) {
        counts.Count(face, static_cast<std::int32_t>(count));
    });
}

// The sum and lowest die of the dice the table counts.
inline SetDice DiceOf(std::span<const std::uint32_t> table) {
    SetDice dice;
    std::uint32_t sum = 0;
    ForEachFace(table, [&](std::int32_t face, std::uint32_t count) {
        sum += count * static_cast<std::uint32_t>(face);
        dice.lowest = std::min(dice.lowest, face);
    });
    dice.sum = static_cast<std::int32_t>(sum);
    return dice;
}

} // namespace dice
