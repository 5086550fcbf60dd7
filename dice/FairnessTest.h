#pragma once
// Pearson's chi-square test of counts against what fair dice would give them, and what its
// result lets one say. Both charts test their counts so; Boost.Math gives the chi-squared
// distribution.

#include <cstdint>
#include <vector>

namespace dice {

struct FairnessTest {
    std::int64_t counted = 0; // the dice, or the sets
    double statistic = 0;
    std::int32_t degreesOfFreedom = 0;
    double pValue = 1;
    double leastExpected = 0; // the smallest expected count of a bin or group
};

// The test of observed against expected, group by group; every group expects some. With fewer
// than two groups, or nothing counted, there is no test: no degrees of freedom, p = 1.
FairnessTest PearsonTest(const std::vector<double>& observed, const std::vector<double>& expected);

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
// The verdict of a test that has something to say: consistent or unlikely, by its p-value.
Verdict VerdictByPValue(const FairnessTest& test);

} // namespace dice
