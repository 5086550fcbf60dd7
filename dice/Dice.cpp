#include "dice/Dice.h"

#include "dice/Int32.h"

namespace dice {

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
