#include "dice/SetChartStatistics.h"

#include <algorithm>

namespace dice {

TotalsHistogram::TotalsHistogram(const TotalsSummary& summary) {
    if (summary.count > 0)
        bins_ = Bins(summary.smallest, summary.largest);
    sets_.assign(bins_.Count(), 0);
}

void TotalsHistogram::Add(std::span<const std::int32_t> totals) {
    for (const std::int32_t total : totals)
        ++sets_[bins_.Of(total)];
}

void TotalsHistogram::Merge(const TotalsHistogram& other) {
    for (std::size_t bin = 0; bin < sets_.size(); ++bin)
        sets_[bin] += other.sets_[bin];
}

namespace {

// The chance of a set's total in each of bins, and of one below or above them all.
struct ChanceByBin {
    std::vector<double> inBins;
    double below = 0;
    double above = 0;
};
ChanceByBin BinChances(const Bins& bins, const std::vector<TotalChance>& distribution) {
    ChanceByBin binned;
    binned.inBins.assign(bins.Count(), 0.0);
    for (const TotalChance& outcome : distribution) {
        if (bins.Holds(outcome.total))
            binned.inBins[bins.Of(outcome.total)] += outcome.chance;
        else if (outcome.total < bins.First())
            binned.below += outcome.chance;
        else
            binned.above += outcome.chance;
    }
    return binned;
}

} // namespace

std::vector<double> FairSetTotals(const Bins& bins, std::int64_t sets,
                                  const std::vector<TotalChance>& distribution) {
    if (bins.Count() == 0 || distribution.empty())
        return {};
    std::vector<double> fair = BinChances(bins, distribution).inBins;
    for (double& chance : fair)
        chance *= static_cast<double>(sets);
    return fair;
}

FairnessTest TestSetTotals(const Bins& bins, const std::vector<std::int64_t>& sets,
                           const std::vector<TotalChance>& distribution) {
    FairnessTest test;
    for (const std::int64_t count : sets)
        test.counted += count;
    if (bins.Count() == 0 || distribution.empty() || test.counted == 0)
        return test;
    // The totals outside the bins count in the first or the last.
    const ChanceByBin binned = BinChances(bins, distribution);
    std::vector<double> expected = binned.inBins;
    expected.front() += binned.below;
    expected.back() += binned.above;
    for (double& chance : expected)
        chance *= static_cast<double>(test.counted);
    // Groups of neighbouring bins, each closed once it expects enough; what is left at the end
    // joins the last group.
    std::vector<double> observedGroups, expectedGroups;
    double observed = 0, expecting = 0;
    for (std::size_t bin = 0; bin < bins.Count(); ++bin) {
        observed += static_cast<double>(sets[bin]);
        expecting += expected[bin];
        if (expecting >= kLeastExpectedPerBin) {
            observedGroups.push_back(observed);
            expectedGroups.push_back(expecting);
            observed = expecting = 0;
        }
    }
    if (observedGroups.empty()) {
        observedGroups.push_back(observed);
        expectedGroups.push_back(expecting);
    } else {
        observedGroups.back() += observed;
        expectedGroups.back() += expecting;
    }
    test = PearsonTest(observedGroups, expectedGroups);
    if (test.degreesOfFreedom == 0)
        test.leastExpected = expectedGroups.front();
    return test;
}

Verdict SetTotalsVerdict(const FairnessTest& test, std::size_t totals) {
    if (test.counted == 0)
        return {VerdictKind::NothingCounted};
    if (totals == 1)
        return {VerdictKind::OneOutcome};
    if (test.degreesOfFreedom == 0)
        return {VerdictKind::TooFew, test.pValue, test.leastExpected};
    return VerdictByPValue(test);
}

std::vector<BinChance> ChancesOf(const Bins& bins, const std::vector<TotalChance>& distribution) {
    if (distribution.empty())
        return {};
    const ChanceByBin binned = BinChances(bins, distribution);
    std::vector<BinChance> chances(bins.Count());
    // At least a bin's first total: that bin, every bin after it and what lies above them.
    double atLeast = binned.above;
    for (std::size_t bin = bins.Count(); bin-- > 0;) {
        chances[bin].exactly = binned.inBins[bin];
        atLeast += binned.inBins[bin];
        chances[bin].atLeast = std::min(1.0, atLeast);
    }
    return chances;
}

namespace {

// Hands every set total to a copy of empty for each piece of the pass, which keeps its piece's
// part, and takes the parts together after: a TotalsSummariser or a TotalsHistogram.
template <class Part> Part Gather(const TotalsPass& pass, const Part& empty) {
    std::vector<Part> parts(pass.pieces, empty);
    pass.run([&parts](unsigned piece, std::span<const std::int32_t> totals) {
        parts[piece].Add(totals);
    });
    for (std::size_t piece = 1; piece < parts.size(); ++piece)
        parts[0].Merge(parts[piece]);
    return parts[0];
}

} // namespace

SetChartStatistics WorkOutSetChart(const TotalsPass& pass, const RollReport& roll) {
    SetChartStatistics chart;
    chart.summary = Gather(pass, TotalsSummariser()).Summary();
    chart.histogram = Gather(pass, TotalsHistogram(chart.summary));
    const bool known = roll.read && chart.summary.count > 0;
    if (!known)
        return chart;
    const Bins& bins = chart.histogram.TotalBins();
    chart.distribution =
        SetTotalDistribution(roll.fields.dice, roll.fields.sides, roll.fields.bonus, roll.options);
    chart.fair = FairSetTotals(bins, chart.summary.count, chart.distribution);
    if (chart.fair.empty()) {
        // Sets of dice whose distribution was left out as too slow; sets with no dice have none.
        chart.distributionTooSlow = roll.fields.dice >= 1;
        return chart;
    }
    chart.chances = ChancesOf(bins, chart.distribution);
    chart.test = TestSetTotals(bins, chart.histogram.Sets(), chart.distribution);
    chart.verdict = SetTotalsVerdict(chart.test, chart.distribution.size());
    return chart;
}

} // namespace dice
