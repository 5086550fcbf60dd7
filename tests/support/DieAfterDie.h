#pragma once
// Sets rolled the plainest way there is, as the tests' reference: die after die by
// RandomSource::Draw, each die its draw plus one, each set's dice sorted and the lowest left out
// with Drop Worst, the bonus added once, or once for every die that counts with Bonus On All.
// Nothing of the engine's walks, kernels or set total rule is used.

#include "dice/Dice.h"
#include "dice/RandomSource.h"

#include <algorithm>
#include <cstdint>
#include <vector>

struct DieAfterDie {
    std::vector<std::int32_t> totals;  // by set
    std::vector<std::uint32_t> counts; // how often each face came up, by face (slot 0 unused)
    std::uint32_t seed = 0;            // where the generator was left
};

// sets sets of n dice (the count as entered: none where it is 0 or less) of sides, from random.
inline DieAfterDie RollDieAfterDie(dice::RandomSource random, std::uint64_t sets, std::int32_t n,
                                   std::int32_t sides, std::int32_t bonus,
                                   dice::SetOptions options) {
    DieAfterDie rolled;
    rolled.counts.resize(static_cast<std::size_t>(sides) + 1);
    const std::int32_t counted = std::max(0, options.DropWorst ? n - 1 : n);
    const std::uint32_t bonusPart =
        options.BonusOnAll ? static_cast<std::uint32_t>(bonus) *
                                 static_cast<std::uint32_t>(options.DropWorst ? n - 1 : n)
                           : static_cast<std::uint32_t>(bonus);
    std::vector<std::int32_t> dice;
    for (std::uint64_t set = 0; set < sets; ++set) {
        dice.clear();
        for (std::int32_t die = 0; die < n; ++die) {
            dice.push_back(random.Draw(sides) + 1);
            ++rolled.counts[static_cast<std::size_t>(dice.back())];
        }
        std::sort(dice.begin(), dice.end());
        std::uint32_t total = bonusPart;
        for (std::size_t die = dice.size() - static_cast<std::size_t>(counted); die < dice.size();
             ++die)
            total += static_cast<std::uint32_t>(dice[die]);
        rolled.totals.push_back(static_cast<std::int32_t>(total));
    }
    rolled.seed = random.Seed();
    return rolled;
}
