#pragma once
// Rolling dice and the rule that turns one set's dice into the set's total.

#include "dice/Int32.h"
#include "dice/RandomSource.h"

#include <cstdint>

namespace dice {

// A draw of 0..sides-1 becomes the die 1..sides: the one place it does, for one draw, or in place
// for a vector of them. (The templates here that the lanes use take vectors by reference: they are
// compiled without the lanes' instruction set, which hands vectors by value its own way.)
template <class Draws> constexpr void MakeDice(Draws& draws) {
    draws += 1u;
}
constexpr std::uint64_t DieOf(std::uint64_t draw) {
    MakeDice(draw);
    return draw;
}
// Sums of count draws each become the sum of their dice, in place.
template <class Draws> constexpr void MakeDiceSums(Draws& sums, std::uint64_t count) {
    sums += static_cast<std::uint32_t>(count * DieOf(0));
}

// Rolls count dice of sides sides, handing each to use(lane, die) in order, die being 1..sides
// (in 64 bits, as the draws are); lane is RandomSource::ForEachDraw's.
template <class Use>
void ForEachDie(RandomSource& random, std::uint64_t count, std::int32_t sides, Use&& use) {
    random.ForEachDraw(count, sides,
                       [&use](int lane, std::uint64_t draw) { use(lane, DieOf(draw)); });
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

// The set total rule for a set of at least one die: base, which holds the bonus, plus the set's
// wrapped sum, less its lowest die with Drop Worst. Sums wrap modulo 2^32, so the order of the
// additions does not matter: sorting the dice and adding all but the first is the sum less one
// lowest die, and the dice need not be kept. In 32-bit words, or in vectors of them for the
// lanes, which work out many sets at once.
struct LinearTotal {
    std::uint32_t base = 0;
    bool lessLowest = false;
    // Turns sums, in place, into the totals of the sets whose sums and lowest dice they are.
    template <class Words> constexpr void Apply(Words& sums, const Words& lowest) const {
        sums += base;
        if (lessLowest)
            sums -= lowest;
    }
    constexpr std::uint32_t Of(std::uint32_t sum, std::uint32_t lowest) const {
        Apply(sum, lowest);
        return sum;
    }

    // The rule of a request: n is its dice count as entered, which may be 0 or negative (there
    // are then no dice). The bonus counts once, or once for every die that counts with Bonus On
    // All.
    static constexpr LinearTotal For(std::int32_t n, std::int32_t bonus, SetOptions options) {
        std::int32_t bonusPart = bonus;
        if (options.BonusOnAll)
            bonusPart = WrapMul(bonus, options.DropWorst ? WrapSub(n, 1) : n);
        return {static_cast<std::uint32_t>(bonusPart), options.DropWorst};
    }
};

// The total of one set of dice, whose plain (wrapped) sum is sum and whose lowest die is lowest,
// by the rule above. With Drop Worst exactly one of the lowest dice is left out, so a set of
// fewer than two dice has only the bonus; without dice, lowest is not read.
constexpr std::int32_t SetTotal(std::int32_t n, std::int32_t sum, std::int32_t lowest,
                                std::int32_t bonus, SetOptions options) {
    const LinearTotal rule = LinearTotal::For(n, bonus, options);
    if (options.DropWorst && n < 2)
        return static_cast<std::int32_t>(rule.base);
    return static_cast<std::int32_t>(
        rule.Of(static_cast<std::uint32_t>(sum), static_cast<std::uint32_t>(lowest)));
}

} // namespace dice
