#pragma once
// The exact distribution of a set's total for fair dice, the line the set chart draws over its
// bars: every total a set can take and its chance, by the set total rule with the request's
// bonus and options.

#include "dice/Dice.h"

#include <cstdint>
#include <vector>

namespace dice {

// The probability of each total dice..dice*sides of `dice` fair dice of `sides` sides, worked
// out by convolution, one die at a time.
std::vector<double> SumDistribution(std::int32_t dice, std::int32_t sides);

// One total a set can take, and the chance that fair dice give it.
struct TotalChance {
    std::int32_t total = 0;
    double chance = 0;
};
// The exact distribution of a set's total for fair dice: `dice` dice of `sides` sides, each
// set's total by SetTotal with bonus and options; every total it can take, in increasing order.
// With Drop Worst it is worked out for each lowest die in turn: the chance that every die shows
// at least m, less the chance that every die shows at least m + 1. Empty where that would not be
// quick (SetTotalDistributionIsQuick).
std::vector<TotalChance> SetTotalDistribution(std::int32_t dice, std::int32_t sides,
                                              std::int32_t bonus, SetOptions options);
// Whether SetTotalDistribution is quick: its work grows with dice x dice x sides, and with Drop
// Worst by a further sides / 4. This bound keeps a chart's redraw short enough not to be seen
// (the benchmark measures it at the bound).
inline constexpr std::int64_t kMaxDistributionWork = 2'000'000;
bool SetTotalDistributionIsQuick(std::int32_t dice, std::int32_t sides, SetOptions options);

} // namespace dice
