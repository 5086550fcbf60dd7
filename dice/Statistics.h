#pragma once
// What the charts tell of a roll beyond its lines: how fair the dice look (Pearson's chi-square
// test of the face counts), the exact distribution of a set's total for fair dice, and a summary
// of the set totals. Plain C++ with Boost.Math's chi-squared distribution.

#include "dice/FaceCounts.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dice {

// Faces grouped into at most kMaxBins bins of equal width (the last one may be narrower).
inline constexpr std::int32_t kMaxBins = 100;
struct FaceBins {
    std::int32_t width = 1;         // faces per bin
    std::vector<std::int64_t> dice; // dice that showed a face of each bin
    std::vector<double> expected;   // what fair dice would give each bin
};
FaceBins BinFaces(const FaceCounts& counts);

// Pearson's chi-square test of the binned counts against fair dice.
struct FairnessTest {
    std::int64_t dice = 0;
    double statistic = 0;
    std::int32_t degreesOfFreedom = 0;
    double pValue = 1;
    double leastExpected = 0; // the smallest expected count of a bin
};
FairnessTest TestFairness(const FaceBins& bins);

// The verdict in plain words: "Consistent with fair dice (p = 0.43)", "Unlikely from fair dice
// (p = 0.0004)", or why there is none (too few dice for the test to mean anything).
inline constexpr double kLeastExpectedPerBin = 5; // the usual rule for the chi-square test
inline constexpr double kUnlikelyBelow = 0.01;
std::string FairnessVerdict(const FairnessTest& test);

// The probability of each total dice..dice*sides of `dice` fair dice of `sides` sides, worked
// out by convolution, one die at a time.
std::vector<double> SumDistribution(std::int32_t dice, std::int32_t sides);
// Whether SumDistribution is quick for these counts: its work grows with dice x dice x sides,
// and at this bound it takes some 30 ms here (100d200: 16 ms, 20d5000: 33 ms).
inline constexpr std::int64_t kMaxDistributionWork = 2'000'000;
bool SumDistributionIsQuick(std::int32_t dice, std::int32_t sides);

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

} // namespace dice
