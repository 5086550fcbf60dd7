#include "dice/TotalDistribution.h"

#include <algorithm>
#include <cmath>

namespace dice {

bool SetTotalDistributionIsQuick(std::int32_t dice, std::int32_t sides, SetOptions options) {
    if (dice < 1 || sides < 1)
        return false;
    const std::int64_t work = std::int64_t{dice} * dice * sides;
    return options.DropWorst ? work <= kMaxDistributionWork / std::max(1, sides / 4)
                             : work <= kMaxDistributionWork;
}

std::vector<double> SumDistribution(std::int32_t dice, std::int32_t sides) {
    // ways[t] for the dice so far, as probabilities: each new die spreads every total over the
    // next `sides` totals, a sliding window sum of the previous row.
    std::vector<double> totals{1.0}; // no dice: total 0 for sure
    for (std::int32_t die = 0; die < dice; ++die) {
        std::vector<double> next(totals.size() + static_cast<std::size_t>(sides) - 1, 0.0);
        double window = 0;
        for (std::size_t t = 0; t < next.size(); ++t) {
            if (t < totals.size())
                window += totals[t];
            if (t >= static_cast<std::size_t>(sides))
                window -= totals[t - static_cast<std::size_t>(sides)];
            next[t] = window / sides;
        }
        totals = std::move(next);
    }
    return totals; // index 0 is the total `dice`
}

std::vector<TotalChance> SetTotalDistribution(std::int32_t dice, std::int32_t sides,
                                              std::int32_t bonus, SetOptions options) {
    if (!SetTotalDistributionIsQuick(dice, sides, options))
        return {};
    // Every total is the one of all dice at 1 plus a whole number below dice x sides, wrapping
    // as the totals do: that number indexes them.
    const std::int32_t base = SetTotal(dice, dice, 1, bonus, options);
    std::vector<double> chances(static_cast<std::size_t>(dice) * static_cast<std::size_t>(sides));
    const auto add = [&](std::int64_t sum, std::int32_t lowest, double chance) {
        const std::int32_t total =
            SetTotal(dice, static_cast<std::int32_t>(sum), lowest, bonus, options);
        const auto index = static_cast<std::uint32_t>(total) - static_cast<std::uint32_t>(base);
        if (index < chances.size())
            chances[index] += chance;
    };
    if (!options.DropWorst) {
        // Without Drop Worst the total does not depend on the lowest die.
        const std::vector<double> sums = SumDistribution(dice, sides);
        for (std::size_t i = 0; i < sums.size(); ++i)
            add(dice + static_cast<std::int64_t>(i), sides, sums[i]);
    } else {
        // Every die at least m: the dice are m - 1 plus dice of sides - m + 1 sides, each such
        // outcome with chance ((sides - m + 1) / sides)^dice. Those whose lowest is exactly m are
        // those less the ones where every die is at least m + 1.
        std::vector<double> atLeastNext; // dice all at least m + 1, by sum - dice * (m + 1)
        for (std::int32_t m = sides; m >= 1; --m) {
            const std::int32_t faces = sides - m + 1;
            std::vector<double> atLeast = SumDistribution(dice, faces); // by sum - dice * m
            const double all = std::pow(static_cast<double>(faces) / sides, dice);
            for (double& chance : atLeast)
                chance *= all;
            const auto shift = static_cast<std::size_t>(dice);
            for (std::size_t i = 0; i < atLeast.size(); ++i) {
                const double higher =
                    i >= shift && i - shift < atLeastNext.size() ? atLeastNext[i - shift] : 0.0;
                // Where every such outcome also has all dice above m, the two agree but for
                // rounding, which must not make a total of its own.
                const double exactly = atLeast[i] - higher;
                if (exactly > atLeast[i] * 1e-12)
                    add(std::int64_t{dice} * m + static_cast<std::int64_t>(i), m, exactly);
            }
            atLeastNext = std::move(atLeast);
        }
    }
    std::vector<TotalChance> distribution;
    distribution.reserve(chances.size());
    for (std::size_t index = 0; index < chances.size(); ++index)
        if (chances[index] > 0)
            distribution.push_back(
                {static_cast<std::int32_t>(static_cast<std::uint32_t>(base) + index),
                 chances[index]});
    // In increasing order: where the totals wrap past the largest, the rest come first.
    const auto byTotal = [](const TotalChance& a, const TotalChance& b) {
        return a.total < b.total;
    };
    std::rotate(distribution.begin(),
                std::is_sorted_until(distribution.begin(), distribution.end(), byTotal),
                distribution.end());
    return distribution;
}

} // namespace dice
