#include "dice/Statistics.h"

#include <algorithm>
#include <array>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <cstdio>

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

FairnessTest TestFairness(const FaceBins& bins) {
    FairnessTest test;
    for (const std::int64_t dice : bins.dice)
        test.dice += dice;
    if (bins.dice.size() < 2 || test.dice == 0)
        return test;
    test.leastExpected = *std::min_element(bins.expected.begin(), bins.expected.end());
    for (std::size_t bin = 0; bin < bins.dice.size(); ++bin) {
        const double difference = static_cast<double>(bins.dice[bin]) - bins.expected[bin];
        test.statistic += difference * difference / bins.expected[bin];
    }
    test.degreesOfFreedom = static_cast<std::int32_t>(bins.dice.size()) - 1;
    const boost::math::chi_squared distribution(test.degreesOfFreedom);
    test.pValue = boost::math::cdf(boost::math::complement(distribution, test.statistic));
    return test;
}

std::string FairnessVerdict(const FairnessTest& test) {
    if (test.degreesOfFreedom == 0)
        return test.dice == 0 ? "No dice rolled" : "One face only: nothing to test";
    char text[160];
    if (test.leastExpected < kLeastExpectedPerBin) {
        std::snprintf(text, sizeof text,
                      "Too few dice for a verdict: fair dice would give each face %.3g, and the "
                      "test wants at least %g",
                      test.leastExpected, kLeastExpectedPerBin);
        return text;
    }
    std::snprintf(text, sizeof text, "%s (p = %.2g)",
                  test.pValue < kUnlikelyBelow ? "Unlikely from fair dice"
                                               : "Consistent with fair dice",
                  test.pValue);
    return text;
}

bool SumDistributionIsQuick(std::int32_t dice, std::int32_t sides) {
    return dice >= 1 && sides >= 1 && std::int64_t{dice} * dice * sides <= kMaxDistributionWork;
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

std::vector<double> FairSetTotals(const Bins& bins, std::int64_t sets, std::int32_t dice,
                                  std::int32_t sides, std::int32_t bonus, SetOptions options) {
    if (bins.Count() == 0 || options.DropWorst || !SumDistributionIsQuick(dice, sides))
        return {};
    std::vector<double> fair(bins.Count(), 0.0);
    const std::vector<double> chance = SumDistribution(dice, sides);
    for (std::size_t i = 0; i < chance.size(); ++i) {
        // Without Drop Worst the total does not depend on the lowest die.
        const auto sum = static_cast<std::int32_t>(dice + static_cast<std::int64_t>(i));
        const std::int32_t total = SetTotal(dice, sum, sides, bonus, options);
        if (bins.Holds(total))
            fair[bins.Of(total)] += chance[i] * static_cast<double>(sets);
    }
    return fair;
}

} // namespace dice
