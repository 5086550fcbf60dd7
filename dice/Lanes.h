#pragma once
// Rolling in vector lanes: the draws of RandomSource::ForEachDraw worked out 8 (AVX2) or 16
// (AVX-512) at a time, in four walks side by side so that no walk's multiply waits on its last.
// Each lane starts where its draw is and moves on by one multiply and one add, so the dice are
// the scalar walk's, in the same order. The faces of dice of few sides are counted by packing four
// walks' draws into a byte each and comparing the bytes; those of more, die by die.

#include "dice/RandomSource.h"

#include <cstdint>
#include <span>

namespace dice {

// The most sides of dice whose faces are counted by comparing bytes: each face costs a compare of
// every draw.
inline constexpr std::int32_t kLaneSides = 20;

// Draws count dice of sides (at most kLaneSides) from random, adding how often each face came up
// to times[face], which has a slot for each face 1..sides and wraps; random moves on past them.
// False, and nothing drawn, where the path taken is the scalar one or the dice have more sides.
bool TallyInLanes(RandomSource& random, std::uint64_t count, std::int32_t sides,
                  std::span<std::uint32_t> times);

// The set total rule as lanes work it out: base plus the set's wrapped sum, less its lowest die
// where lessLowest (SetSequence::Linear).
struct LinearTotal {
    std::uint32_t base = 0;
    bool lessLowest = false;
    // The total of dice whose wrapped sum is sum and whose lowest is lowest.
    constexpr std::uint32_t Of(std::uint32_t sum, std::uint32_t lowest) const {
        return base + sum - (lessLowest ? lowest : 0u);
    }
};

// Rolls one set after another of dicePerSet (at least 1) dice of sides from random, a set to a
// lane: each set's total into totals, its faces added to times (in bytes, or die by die where the
// dice have more than kLaneSides sides), or not counted where times is empty; random moves on past
// them. Adds the totals' wrapped sum to sum. False, and nothing drawn, where the path taken is the
// scalar one.
bool RollSetsInLanes(RandomSource& random, std::uint64_t dicePerSet, std::int32_t sides,
                     LinearTotal rule, std::span<std::int32_t> totals,
                     std::span<std::uint32_t> times, std::uint32_t& sum);

} // namespace dice
