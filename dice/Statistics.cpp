#include "dice/Statistics.h"

#include <algorithm>
#include <array>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>

namespace dice {

Bins::Bins(std::int64_t first, std::int64_t last) : first_(first), last_(last) {
    const std::int64_t values = last - first + 1;
    width_ = (values + kMaxBins - 1) / kMaxBins;
    count_ = static_cast<std::size_t>((values + width_ - 1) / width_);
}

FaceBins BinFaces(const FaceCounts& counts) {
    FaceBins binned;
    const std::int32_t faces = counts.Faces();
    if (faces == 0)
        return binned;
    binned.bins = Bins(1, faces);
    binned.dice.assign(binned.bins.Count(), 0);
    // Counts are kept wrapped to 32 bits; a count that wrapped is beyond what a chart shows.
    std::int64_t total = 0;
    for (std::int32_t face = 1; face <= faces; ++face) {
        const auto count = static_cast<std::int64_t>(static_cast<std::uint32_t>(counts[face]));
        binned.dice[binned.bins.Of(face)] += count;
        total += count;
    }
    binned.expected.resize(binned.bins.Count());
    for (std::size_t bin = 0; bin < binned.bins.Count(); ++bin)
        binned.expected[bin] =
            static_cast<double>(total) *
            static_cast<double>(binned.bins.Last(bin) - binned.bins.First(bin) + 1) / faces;
    return binned;
}

namespace {

// Pearson's test of observed against expected, group by group; every group expects some.
FairnessTest Pearson(const std::vector<double>& observed, const std::vector<double>& expected) {
    FairnessTest test;
    for (const double count : observed)
        test.counted += static_cast<std::int64_t>(count);
    if (observed.size() < 2 || test.counted == 0)
        return test;
    test.leastExpected = *std::min_element(expected.begin(), expected.end());
    for (std::size_t group = 0; group < observed.size(); ++group) {
        const double difference = observed[group] - expected[group];
        test.statistic += difference * difference / expected[group];
    }
    test.degreesOfFreedom = static_cast<std::int32_t>(observed.size()) - 1;
    const boost::math::chi_squared distribution(test.degreesOfFreedom);
    test.pValue = boost::math::cdf(boost::math::complement(distribution, test.statistic));
    return test;
}

Verdict Judged(const FairnessTest& test) {
    return {test.pValue < kUnlikelyBelow ? VerdictKind::Unlikely : VerdictKind::Consistent,
            test.pValue, test.leastExpected};
}

} // namespace

FairnessTest TestFairness(const FaceBins& bins) {
    return Pearson(std::vector<double>(bins.dice.begin(), bins.dice.end()), bins.expected);
}

Verdict FairnessVerdict(const FairnessTest& test) {
    if (test.degreesOfFreedom == 0)
        return {test.counted == 0 ? VerdictKind::NothingCounted : VerdictKind::OneOutcome};
    if (test.leastExpected < kLeastExpectedPerBin)
        return {VerdictKind::TooFew, test.pValue, test.leastExpected};
    return Judged(test);
}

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

void TotalsSummariser::Add(std::span<const std::int32_t> totals) {
    if (totals.empty())
        return;
    if (count_ == 0)
        shift_ = smallest_ = largest_ = totals.front();
    // Four sums of squares, so that the additions do not wait on each other.
    std::array<double, 4> squares{};
    std::int32_t smallest = smallest_, largest = largest_;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const std::int32_t total = totals[i];
        smallest = std::min(smallest, total);
        largest = std::max(largest, total);
        const std::int64_t distance = total - shift_;
        sum += distance;
        squares[i % 4] += static_cast<double>(distance) * static_cast<double>(distance);
    }
    smallest_ = smallest;
    largest_ = largest;
    sum_ += sum;
    squares_ += (squares[0] + squares[1]) + (squares[2] + squares[3]);
    count_ += static_cast<std::int64_t>(totals.size());
}

void TotalsSummariser::Merge(const TotalsSummariser& other) {
    if (other.count_ == 0)
        return;
    if (count_ == 0) {
        *this = other;
        return;
    }
    // The other's distances are from its own first total: moved by step to this one's,
    // sum (d + step)^2 = squares + 2 step sum + count step^2.
    const std::int64_t step = other.shift_ - shift_;
    const auto stepped = static_cast<double>(step);
    sum_ += other.sum_ + other.count_ * step;
    squares_ += other.squares_ + 2 * stepped * static_cast<double>(other.sum_) +
                static_cast<double>(other.count_) * stepped * stepped;
    smallest_ = std::min(smallest_, other.smallest_);
    largest_ = std::max(largest_, other.largest_);
    count_ += other.count_;
}

TotalsSummary TotalsSummariser::Summary() const {
    TotalsSummary summary;
    if (count_ == 0)
        return summary;
    const auto n = static_cast<double>(count_);
    const double meanDistance = static_cast<double>(sum_) / n;
    summary.count = count_;
    summary.mean = static_cast<double>(shift_) + meanDistance;
    summary.smallest = smallest_;
    summary.largest = largest_;
    if (count_ > 1)
        summary.standardDeviation = std::sqrt(
            std::max(0.0, (squares_ - meanDistance * static_cast<double>(sum_)) / (n - 1)));
    return summary;
}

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
    test = Pearson(observedGroups, expectedGroups);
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
    return Judged(test);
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

} // namespace dice
