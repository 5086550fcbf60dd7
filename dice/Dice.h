#pragma once
// Rolling dice and the rule that turns one set's dice into the set's total.

#include "dice/Int32.h"
#include "dice/RandomSource.h"

#include <cstdint>
#include <span>

namespace dice {

// Bonus plus the sum of Count dice of Sides sides; a Count of 0 or less draws nothing. A request
// rolls a set's dice at once (RandomSource::Fill), exactly as this does die after die.
inline std::int32_t RollDice(RandomSource& random, std::int32_t Count, std::int32_t Sides,
                             std::int32_t Bonus) {
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < Count; ++i)
        total = WrapAdd(total, WrapAdd(random.Draw(Sides), 1));
    return WrapAdd(total, Bonus);
}

// Sorts slots 1..High of Values ascending in place; slot 0 is never touched, and with High of 1
// or less nothing is. High must be below Values.size().
void SortDice(std::span<std::int32_t> Values, std::int32_t High);

struct SetOptions {
    bool DropWorst = false;
    bool BonusOnAll = false;
};

// The total of one set of dice, whose plain (wrapped) sum is Sum and whose lowest die is Lowest.
// With Drop Worst exactly one of the lowest dice is left out. The bonus counts once, or once for
// every die that counts with Bonus On All. n is the request's dice count as entered, which may be
// 0 or negative (there are then no dice, and Lowest is not read).
std::int32_t SetTotal(std::int32_t n, std::int32_t Sum, std::int32_t Lowest, std::int32_t Bonus,
                      SetOptions Options);

} // namespace dice
