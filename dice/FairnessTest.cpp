/*
 * Measures how far observed counts lie from expected ones, as a chi-square statistic and its
 * p-value, and words that p-value as a verdict.
 */
#include "dice/FairnessTest.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>

namespace dice {

FairnessTest PearsonTest(const std::vector<double>& observed, const std::vector<double>& expected) {
    FairnessTest test;
    for (const double count : observed)
        test.counted += static_cast<std::int64_t>(count);
    // One group would leave zero degrees of freedom, which the distribution does not accept;
    // counted is already set, so a caller can tell the two cases apart.
    if (observed.size() < 2 || test.counted == 0)
        return test;
    test.leastExpected = *std::min_element(expected.begin(), expected.end());
    // Observed 8 and 12 against 10 and 10 give 4/10 + 4/10 = 0.8, with 1 degree of freedom.
    for (std::size_t group = 0; group < observed.size(); ++group) {
        const double difference = observed[group] - expected[group];
        test.statistic += difference * difference / expected[group];
    }
    test.degreesOfFreedom = static_cast<std::int32_t>(observed.size()) - 1;
    const boost::math::chi_squared distribution(test.degreesOfFreedom);
    // The complement is the upper tail, worked out directly: 1 - cdf would lose the digits of a
    // tiny p-value.
    test.pValue = boost::math::cdf(boost::math::complement(distribution, test.statistic));
    return test;
}

Verdict VerdictByPValue(const FairnessTest& test) {
    return {test.pValue < kUnlikelyBelow ? VerdictKind::Unlikely : VerdictKind::Consistent,
            test.pValue, test.leastExpected};
}

} // namespace dice
