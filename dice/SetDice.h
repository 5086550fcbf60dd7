#pragma once
// One set's dice as the set total rule needs them, their sum and their lowest, and the walk that
// rolls sets one after another from the generator.

#include "dice/Dice.h"
#include "dice/Int32.h"
#include "dice/RandomSource.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dice {

// One set's dice, or part of them: their wrapped sum and the lowest of them.
struct SetDice {
    std::int32_t sum = 0;
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
};

constexpr SetDice Combine(SetDice a, SetDice b) {
    return {WrapAdd(a.sum, b.sum), std::min(a.lowest, b.lowest)};
}

// Rolls sets of dicePerSet (at least 1) dice of sides sides from random, one after another,
// handing every die to count(lane, die) as ForEachDie does and every set to use(SetDice). One
// walk over all the dice, so that small sets cost what their dice cost.
template <class Count, class Use>
void ForEachSet(RandomSource& random, std::uint64_t sets, std::uint64_t dicePerSet,
                std::int32_t sides, Count&& count, Use&& use) {
    if (dicePerSet == 1) {
        ForEachDie(random, sets, sides, [&](int lane, std::uint64_t die) {
            count(lane, die);
            const auto value = static_cast<std::int32_t>(die);
            use(SetDice{value, value});
        });
        return;
    }
    std::uint64_t left = dicePerSet;
    std::uint32_t sum = 0;
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    ForEachDie(random, sets * dicePerSet, sides, [&](int lane, std::uint64_t die) {
        count(lane, die);
        const auto value = static_cast<std::int32_t>(die);
        sum += static_cast<std::uint32_t>(value);
        lowest = std::min(lowest, value);
        if (--left == 0) {
            use(SetDice{static_cast<std::int32_t>(sum), lowest});
            left = dicePerSet;
            sum = 0;
            lowest = std::numeric_limits<std::int32_t>::max();
        }
    });
}

} // namespace dice
