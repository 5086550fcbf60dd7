#include "dice/Dice.h"

#include "dice/Int32.h"

#include <algorithm>

namespace dice {

void SortDice(std::span<std::int32_t> Values, std::int32_t High) {
    // Integers sort to one order whatever the method, so a quick sort gives exactly what an
    // exchange sort would, without its quadratic time on large sets.
    if (High > 1)
        std::sort(Values.begin() + 1, Values.begin() + High + 1);
}

std::int32_t SetTotal(std::int32_t n, std::int32_t Sum, std::int32_t Lowest, std::int32_t Bonus,
                      SetOptions Options) {
    std::int32_t bonusPart = Bonus;
    if (Options.BonusOnAll)
        bonusPart = WrapMul(Bonus, Options.DropWorst ? WrapSub(n, 1) : n);
    if (!Options.DropWorst)
        return WrapAdd(Sum, bonusPart);
    if (n < 2)
        return bonusPart;

    // Sorting and adding all but the first is the sum less one lowest die: sums wrap modulo
    // 2^32, so the order of the additions does not matter, and the dice need not be kept.
    return WrapAdd(bonusPart, WrapSub(Sum, Lowest));
}

} // namespace dice
