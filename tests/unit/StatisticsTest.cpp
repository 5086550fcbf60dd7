// The charts' statistics: Pearson's chi-square test of the face counts against values worked out
// by hand (for 1 and 2 degrees of freedom the tail has a closed form) and from the tables, its
// verdict in words, the binning of many faces, the exact distribution of a set's total against
// counting every outcome, and the summary of the set totals.

#include "dice/Statistics.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

dice::FairnessTest FairnessOf(std::vector<std::int32_t> counts) {
    counts.insert(counts.begin(), 0); // slot 0 stands for no face
    return dice::TestFairness(dice::BinFaces(dice::FaceCounts(std::move(counts))));
}

} // namespace

TEST(Statistics, ChiSquareAgainstKnownValues) {
    const struct {
        const char* name;
        std::vector<std::int32_t> counts;
        double statistic;
        std::int32_t degreesOfFreedom;
        double pValue;
    } rows[] = {
        {"every face as often", {10, 10, 10, 10, 10, 10}, 0, 5, 1},
        {"one degree: erfc(sqrt(5/2))", {5, 15}, 5, 1, std::erfc(std::sqrt(2.5))},
        {"two degrees: exp(-10/2)", {10, 20, 30}, 10, 2, std::exp(-5.0)},
        {"five degrees, the table's 0.00125", {20, 10, 10, 10, 10, 0}, 20, 5, 0.0012497306},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const dice::FairnessTest test = FairnessOf(row.counts);
        EXPECT_NEAR(test.statistic, row.statistic, 1e-9);
        EXPECT_EQ(test.degreesOfFreedom, row.degreesOfFreedom);
        EXPECT_NEAR(test.pValue, row.pValue, 1e-9);
    }
}

TEST(Statistics, VerdictInPlainWords) {
    EXPECT_EQ(dice::FairnessVerdict(FairnessOf({10, 10, 10, 10, 10, 10})),
              "Consistent with fair dice (p = 1)");
    EXPECT_EQ(dice::FairnessVerdict(FairnessOf({10, 20, 30})),
              "Unlikely from fair dice (p = 0.0067)");
    EXPECT_EQ(dice::FairnessVerdict(FairnessOf({5, 15})), "Consistent with fair dice (p = 0.025)");
    EXPECT_EQ(dice::FairnessVerdict(FairnessOf({1, 1, 1, 1, 1, 1})),
              "Too few dice for a verdict: fair dice would give each face 1, and the test wants "
              "at least 5");
    EXPECT_EQ(dice::FairnessVerdict(FairnessOf({12})), "One face only: nothing to test");
    EXPECT_EQ(dice::FairnessVerdict(FairnessOf({0, 0, 0})), "No dice rolled");
}

TEST(Statistics, ManyFacesAreGroupedIntoAtMostAHundredBins) {
    std::vector<std::int32_t> counts(251, 1); // faces 1..250, once each
    counts[0] = 0;
    const dice::FaceBins bins = dice::BinFaces(dice::FaceCounts(counts));
    EXPECT_EQ(bins.bins.Width(), 3);
    EXPECT_EQ(bins.bins.First(83), 250);
    EXPECT_EQ(bins.bins.Last(83), 250);
    ASSERT_EQ(bins.dice.size(), 84u);
    EXPECT_EQ(bins.dice[0], 3);
    EXPECT_EQ(bins.dice[83], 1); // face 250 alone
    EXPECT_DOUBLE_EQ(bins.expected[0], 3.0);
    EXPECT_DOUBLE_EQ(bins.expected[83], 1.0);
    EXPECT_EQ(dice::BinFaces(dice::FaceCounts(std::vector<std::int32_t>(101, 2))).bins.Width(), 1);
}

// The fair line puts each outcome of 3d6 where the set total rule puts it, wrapping as the
// totals do: counted outcome by outcome, in bins over every 32-bit total and over a few.
TEST(Statistics, FairSetTotalsFollowTheSetTotalRuleAsItWraps) {
    const std::int32_t bonus = 2147483640;
    const dice::Bins everyTotal(-2147483648LL, 2147483647LL), few(2147483600LL, 2147483647LL);
    for (const bool bonusOnAll : {false, true}) {
        for (const dice::Bins& bins : {everyTotal, few}) {
            SCOPED_TRACE(std::to_string(bonusOnAll) + " " + std::to_string(bins.Width()));
            std::vector<double> expected(bins.Count(), 0);
            for (std::uint32_t a = 1; a <= 6; ++a)
                for (std::uint32_t b = 1; b <= 6; ++b)
                    for (std::uint32_t c = 1; c <= 6; ++c) {
                        const std::uint32_t part =
                            static_cast<std::uint32_t>(bonus) * (bonusOnAll ? 3u : 1u);
                        const auto total = static_cast<std::int32_t>(a + b + c + part);
                        if (bins.Holds(total))
                            expected[bins.Of(total)] += 2160.0 / 216;
                    }
            const std::vector<double> fair =
                dice::FairSetTotals(bins, 2160, 3, 6, bonus, {false, bonusOnAll});
            ASSERT_EQ(fair.size(), expected.size());
            for (std::size_t bin = 0; bin < fair.size(); ++bin)
                EXPECT_NEAR(fair[bin], expected[bin], 1e-9) << "bin " << bin;
        }
    }
    EXPECT_TRUE(dice::FairSetTotals(everyTotal, 10, 3, 6, 0, {true, false}).empty())
        << "not worked out with Drop Worst";
}

TEST(Statistics, SumDistributionMatchesCountingEveryOutcome) {
    for (std::int32_t dice = 1; dice <= 3; ++dice) {
        for (std::int32_t sides = 1; sides <= 6; ++sides) {
            SCOPED_TRACE(std::to_string(dice) + "d" + std::to_string(sides));
            std::vector<double> ways(static_cast<std::size_t>(dice * sides - dice + 1), 0);
            std::function<void(int, int)> roll = [&](int left, int total) {
                if (left == 0) {
                    ways[static_cast<std::size_t>(total - dice)] += 1;
                    return;
                }
                for (int face = 1; face <= sides; ++face)
                    roll(left - 1, total + face);
            };
            roll(dice, 0);
            const std::vector<double> exact = dice::SumDistribution(dice, sides);
            ASSERT_EQ(exact.size(), ways.size());
            const double outcomes = std::pow(sides, dice);
            for (std::size_t i = 0; i < ways.size(); ++i)
                EXPECT_NEAR(exact[i], ways[i] / outcomes, 1e-12) << "total " << i + dice;
        }
    }
    // 3d6: the familiar bell, 27 ways of 216 to roll 10.
    EXPECT_NEAR(dice::SumDistribution(3, 6)[10 - 3], 27.0 / 216, 1e-12);
    EXPECT_TRUE(dice::SumDistributionIsQuick(100, 200));
    EXPECT_FALSE(dice::SumDistributionIsQuick(100, 201));
    EXPECT_FALSE(dice::SumDistributionIsQuick(0, 6));
}

TEST(Statistics, SummaryOfTheSetTotals) {
    const std::vector<std::int32_t> totals{3, 10, 5};
    const dice::TotalsSummary summary = dice::Summarise(totals);
    EXPECT_EQ(summary.count, 3);
    EXPECT_DOUBLE_EQ(summary.mean, 6);
    EXPECT_NEAR(summary.standardDeviation, std::sqrt(13.0), 1e-12);
    EXPECT_EQ(summary.smallest, 3);
    EXPECT_EQ(summary.largest, 10);
    EXPECT_EQ(dice::Summarise({}).count, 0);

    // Totals near the largest integer, a few apart; and the whole range.
    const std::vector<std::int32_t> large{2147483645, 2147483647, 2147483646, 2147483646};
    const dice::TotalsSummary near = dice::Summarise(large);
    EXPECT_DOUBLE_EQ(near.mean, 2147483646);
    EXPECT_NEAR(near.standardDeviation, std::sqrt(2.0 / 3), 1e-9);
    const std::vector<std::int32_t> wide{2147483647, -2147483647 - 1};
    EXPECT_DOUBLE_EQ(dice::Summarise(wide).mean, -0.5);
    EXPECT_EQ(dice::Summarise(wide).smallest, -2147483647 - 1);

    // Handed over in stretches, as the set list's blocks are, the summary is the same.
    std::vector<std::int32_t> many(1000);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<std::int32_t>(i * i % 97) - 40;
    dice::TotalsSummariser stretches;
    for (std::size_t at = 0; at < many.size(); at += 300)
        stretches.Add(std::span(many).subspan(at, std::min<std::size_t>(300, many.size() - at)));
    const dice::TotalsSummary whole = dice::Summarise(many), parts = stretches.Summary();
    EXPECT_EQ(parts.count, whole.count);
    EXPECT_DOUBLE_EQ(parts.mean, whole.mean);
    EXPECT_NEAR(parts.standardDeviation, whole.standardDeviation, 1e-9);
    EXPECT_EQ(parts.smallest, whole.smallest);
    EXPECT_EQ(parts.largest, whole.largest);
}
