#pragma once
// Rolling dice and the rule that turns one set's dice into the set's total.

#include "dice/Int32.h"
#include "dice/RandomSource.h"

#include <cstdint>

namespace dice {

// Rolls count dice of sides sides, handing each to use(lane, die) in order, die being 1..sides
// (in 64 bits, as the draws are); lane is RandomSource::ForEachDraw's. This is the one place a
// draw becomes a die.
template <class Use>
void ForEachDie(RandomSource& random, std::uint64_t count, std::int32_t sides, Use&& use) {
    random.ForEachDraw(count, sides, [&use](int lane, std::uint64_t draw) { use(lane, draw + 1); });
}

// bonus plus the sum of count dice of sides sides; a count of 0 or less draws nothing.
inline std::int32_t RollDice(RandomSource& random, std::int32_t count, std::int32_t sides,
                             std::int32_t bonus) {
    std::uint32_t total = 0;
    if (count > 0)
        ForEachDie(random, static_cast<std::uint64_t>(count), sides,
                   [&total](int, std::uint64_t die) { total += static_cast<std::uint32_t>(die); });
    return WrapAdd(static_cast<std::int32_t>(total), bonus);
}

struct SetOptions {
    bool DropWorst = false;
    bool BonusOnAll = false;
};

// The total of one set of dice, whose plain (wrapped) sum is sum and whose lowest die is lowest.
// With Drop Worst exactly one of the lowest dice is left out. The bonus counts once, or once for
// every die that counts with Bonus On All. n is the request's dice count as entered, which may be
// 0 or negative (there are then no dice, and lowest is not read).
constexpr std::int32_t SetTotal(std::int32_t n, std::int32_t sum, std::int32_t lowest,
                                std::int32_t bonus, SetOptions options) {
    std::int32_t bonusPart = bonus;
    if (options.BonusOnAll)
        bonusPart = WrapMul(bonus, options.DropWorst ? WrapSub(n, 1) : n);
    if (!options.DropWorst)
        return WrapAdd(sum, bonusPart);
    if (n < 2)
        return bonusPart;

    // Sorting and adding all but the first is the sum less one lowest die: sums wrap modulo
    // 2^32, so the order of the additions does not matter, and the dice need not be kept.
    return WrapAdd(bonusPart, WrapSub(sum, lowest));
}

} // namespace dice
