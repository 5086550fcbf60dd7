#pragma once
// What the set chart shows of the set totals: a histogram of them, a summary, and, where the
// request is known and its distribution quick to work out, what fair dice would give each bar,
// each bar's chances and the chi-square test of the totals against them. Worked out here, from
// a pass over the totals, so that the window only draws and words it.

#include "dice/Bins.h"
#include "dice/FairnessTest.h"
#include "dice/RollRequest.h"
#include "dice/SetSequence.h"
#include "dice/TotalDistribution.h"
#include "dice/TotalsSummary.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace dice {

// The set totals in bins from the smallest total to the largest (as summary found them),
// counted a stretch at a time.
class TotalsHistogram {
public:
    explicit TotalsHistogram(const TotalsSummary& summary = {});
    void Add(std::span<const std::int32_t> totals);
    // Adds the sets another histogram of the same bins counted.
    void Merge(const TotalsHistogram& other);
    const Bins& TotalBins() const { return bins_; }
    // The sets counted in each bin.
    const std::vector<std::int64_t>& Sets() const { return sets_; }

private:
    Bins bins_;
    std::vector<std::int64_t> sets_;
};

// What `sets` sets of fair dice would give each of bins, by distribution.
std::vector<double> FairSetTotals(const Bins& bins, std::int64_t sets,
                                  const std::vector<TotalChance>& distribution);

// Pearson's chi-square test of the sets counted in each bin against distribution. Neighbouring
// bins are grouped until each group expects at least kLeastExpectedPerBin sets; the totals fair
// dice give outside the bins count in the first or the last group.
FairnessTest TestSetTotals(const Bins& bins, const std::vector<std::int64_t>& sets,
                           const std::vector<TotalChance>& distribution);
// The verdict of that test, for sets of a distribution of `totals` totals.
Verdict SetTotalsVerdict(const FairnessTest& test, std::size_t totals);

// The chance that a set's total is one of a bin's, and that it is at least the bin's first.
struct BinChance {
    double exactly = 0;
    double atLeast = 0;
};
std::vector<BinChance> ChancesOf(const Bins& bins, const std::vector<TotalChance>& distribution);

// A pass over every set total of a list: run(visit) calls visit(piece, stretch) with each
// total, in `pieces` pieces, as SetSequence::ForEachTotals does.
struct TotalsPass {
    unsigned pieces = 1;
    std::function<void(const SetSequence::Visit& visit)> run;
};

struct SetChartStatistics {
    TotalsSummary summary;
    TotalsHistogram histogram;
    // Where the request is known and its distribution quick: that distribution, what fair dice
    // would give each bin, each bin's chances and the test. Empty, and no test, otherwise.
    std::vector<TotalChance> distribution;
    std::vector<double> fair;
    std::vector<BinChance> chances;
    FairnessTest test;
    Verdict verdict;
    // The request's sets had dice, but their distribution would take too long to work out.
    bool distributionTooSlow = false;
};
// Two passes over the totals: the summary's, which finds the histogram's bins, then the
// histogram's. roll is what the request that made the totals read.
SetChartStatistics WorkOutSetChart(const TotalsPass& pass, const RollReport& roll);

} // namespace dice
