/*
 * Adds the per-face counters up into the chart's bins, works out what fair dice would give each
 * bin, and tests the one against the other. WorkOutFaceChart runs the steps in the order they
 * depend on: the test reads the bins, the verdict reads the test.
 */
#include "dice/FaceChartStatistics.h"

namespace dice {

FaceBins BinFaces(const FaceCounts& counts) {
    FaceBins binned;
    const std::int32_t faces = counts.Faces();
    // Without faces there are no bins to lay out, and the share below would divide by zero.
    if (faces == 0)
        return binned;
    binned.bins = Bins(1, faces);
    binned.dice.assign(binned.bins.Count(), 0);
    // Counts are kept wrapped to 32 bits; a count that wrapped is beyond what a chart shows.
    std::int64_t total = 0;
    for (std::int32_t face = 1; face <= faces; ++face) {
        // Through unsigned first, so that a counter past 2147483647 widens to a large count and
        // not a negative one.
        const auto count = static_cast<std::int64_t>(static_cast<std::uint32_t>(counts[face]));
        binned.dice[binned.bins.Of(face)] += count;
        total += count;
    }
    binned.expected.resize(binned.bins.Count());
    // A bin's share is its width over the faces: 600 dice of 20 sides give a bin of 2 faces 600 *
    // 2 / 20 = 60.
    for (std::size_t bin = 0; bin < binned.bins.Count(); ++bin)
        binned.expected[bin] =
            static_cast<double>(total) *
            static_cast<double>(binned.bins.Last(bin) - binned.bins.First(bin) + 1) / faces;
    return binned;
}

FairnessTest TestFaceCounts(const FaceBins& bins) {
    return PearsonTest(std::vector<double>(bins.dice.begin(), bins.dice.end()), bins.expected);
}

Verdict FaceCountsVerdict(const FairnessTest& test) {
    // Without degrees of freedom PearsonTest returned early and pValue is still its default 1, so
    // it must not reach VerdictByPValue.
    if (test.degreesOfFreedom == 0)
        return {test.counted == 0 ? VerdictKind::NothingCounted : VerdictKind::OneOutcome};
    if (test.leastExpected < kLeastExpectedPerBin)
        return {VerdictKind::TooFew, test.pValue, test.leastExpected};
    return VerdictByPValue(test);
}

FaceChartStatistics WorkOutFaceChart(const FaceCounts& counts) {
    FaceChartStatistics chart;
    chart.binned = BinFaces(counts);
    chart.test = TestFaceCounts(chart.binned);
    chart.verdict = FaceCountsVerdict(chart.test);
    return chart;
}

} // namespace dice
