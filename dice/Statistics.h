#pragma once
// What the charts tell of a roll beyond its lines: how fair the dice look (Pearson's chi-square
// test of the face counts and of the set totals), the exact distribution of a set's total for
// fair dice and the chance of each total, and a summary of the set totals. Plain C++ with
// Boost.Math's chi-squared distribution.

#include "dice/Dice.h"
#include "dice/FaceCounts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace dice {

// The values first..last in at most kMaxBins bins of equal width (the last one may be
// narrower), in order; no values, no bins. Every chart bar is one of these.
inline constexpr std::int32_t kMaxBins = 100;
class Bins {
public:
    Bins() = default;
    Bins(std::int64_t first, std::int64_t last);

    std::size_t Count() const { return count_; }
    std::int64_t Width() const { return width_; }
    // The bin that holds value, which must lie within first..last.
    std::size_t Of(std::int64_t value) const {
        const auto offset = static_cast<std::uint64_t>(value - first_);
        // Most charts have a bin for each value, and then no division.
        return static_cast<std::size_t>(width_ == 1 ? offset
                                                    : offset / static_cast<std::uint64_t>(width_));
    }
    bool Holds(std::int64_t value) const { return count_ > 0 && value >= first_ && value <= last_; }
    // The first and last value of bin.
    std::int64_t First() const { return first_; }
    std::int64_t Last() const { return last_; }
    std::int64_t First(std::size_t bin) const {
        return first_ + static_cast<std::int64_t>(bin) * width_;
    }
    std::int64_t Last(std::size_t bin) const { return std::min(First(bin) + width_ - 1, last_); }

private:
    std::int64_t first_ = 0;
    std::int64_t last_ = -1;
    std::int64_t width_ = 1;
    std::size_t count_ = 0;
};

// The dice that showed each bin of faces, and what fair dice would give it.
struct FaceBins {
    Bins bins;                      // of the faces 1..Faces()
    std::vector<std::int64_t> dice; // dice that showed a face of each bin
    std::vector<double> expected;   // what fair dice would give each bin
};
FaceBins BinFaces(const FaceCounts& counts);

// Pearson's chi-square test of counts against what fair dice would give.
struct FairnessTest {
    std::int64_t counted = 0; // the dice, or the sets
    double statistic = 0;
    std::int32_t degreesOfFreedom = 0;
    double pValue = 1;
    double leastExpected = 0; // the smallest expected count of a bin or group
};
// Of the face counts, a bin of faces a group.
FairnessTest TestFairness(const FaceBins& bins);

// What a test lets one say: consistent with fair dice or unlikely from them, with its p-value,
// or why there is nothing to say (nothing counted, one outcome only, or too few counted for the
// test to mean anything, with what fair dice would give the smallest group). The window puts
// it in words.
inline constexpr double kLeastExpectedPerBin = 5; // the usual rule for the chi-square test
inline constexpr double kUnlikelyBelow = 0.01;
enum class VerdictKind { NothingCounted, OneOutcome, TooFew, Consistent, Unlikely };
struct Verdict {
    VerdictKind kind = VerdictKind::NothingCounted;
    double pValue = 1;
    double leastExpected = 0;
    bool operator==(const Verdict&) const = default;
};
Verdict FairnessVerdict(const FairnessTest& test);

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
// Worst by a further sides / 4. This bound keeps a chart's redraw within tens of milliseconds
// (the benchmark measures it at the bound).
inline constexpr std::int64_t kMaxDistributionWork = 2'000'000;
bool SetTotalDistributionIsQuick(std::int32_t dice, std::int32_t sides, SetOptions options);

struct TotalsSummary {
    std::int64_t count = 0;
    double mean = 0;
    double standardDeviation = 0;
    std::int32_t smallest = 0;
    std::int32_t largest = 0;
};
// Summarises totals handed over a stretch at a time, in order, in one pass. The sums are of each
// total's distance from the first, which keeps the variance exact where the totals are large and
// close together, and the loop free of divisions.
class TotalsSummariser {
public:
    void Add(std::span<const std::int32_t> totals);
    // Takes in what another summariser was handed, as if it had been handed here after
    // everything before: a pass shared among threads summarises each thread's part apart.
    void Merge(const TotalsSummariser& other);
    TotalsSummary Summary() const;

private:
    std::int64_t count_ = 0;
    std::int64_t shift_ = 0;
    std::int64_t sum_ = 0; // at most 2^31 distances below 2^32 each
    double squares_ = 0;
    std::int32_t smallest_ = 0;
    std::int32_t largest_ = 0;
};

inline TotalsSummary Summarise(std::span<const std::int32_t> totals) {
    TotalsSummariser summariser;
    summariser.Add(totals);
    return summariser.Summary();
}

// The set totals in bins from the smallest total to the largest (as summary found them),
// counted a stretch at a time.
class TotalsHistogram {
public:
    explicit TotalsHistogram(const TotalsSummary& summary);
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
// As FairnessVerdict, for sets of a distribution of `totals` totals.
Verdict SetTotalsVerdict(const FairnessTest& test, std::size_t totals);

// The chance that a set's total is one of a bin's, and that it is at least the bin's first.
struct BinChance {
    double exactly = 0;
    double atLeast = 0;
};
std::vector<BinChance> ChancesOf(const Bins& bins, const std::vector<TotalChance>& distribution);

} // namespace dice
