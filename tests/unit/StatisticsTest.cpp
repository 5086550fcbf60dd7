// The charts' statistics: Pearson's chi-square test of the face counts against values worked out
// by hand (for 1 and 2 degrees of freedom the tail has a closed form) and from the tables, its
// verdict in words, the binning of many faces, the exact distribution of a set's total against
// counting every outcome, the summary of the set totals, and the set chart's statistics from a
// pass over them.

#include "dice/FaceChartStatistics.h"
#include "dice/SetChartStatistics.h"
#include "dice/TotalDistribution.h"
#include "dice/TotalsSummary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

dice::FairnessTest FairnessOf(std::vector<std::int32_t> counts) {
    counts.insert(counts.begin(), 0); // slot 0 stands for no face
    return dice::TestFaceCounts(dice::BinFaces(dice::FaceCounts(std::move(counts))));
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

// What the window puts in words: the words themselves are tested with the chart.
TEST(Statistics, VerdictOfTheFaceCounts) {
    using dice::VerdictKind;
    const auto verdict = [](std::vector<std::int32_t> counts) {
        return dice::FaceCountsVerdict(FairnessOf(std::move(counts)));
    };
    EXPECT_EQ(verdict({10, 10, 10, 10, 10, 10}).kind, VerdictKind::Consistent);
    EXPECT_DOUBLE_EQ(verdict({10, 10, 10, 10, 10, 10}).pValue, 1);
    EXPECT_EQ(verdict({10, 20, 30}).kind, VerdictKind::Unlikely);
    EXPECT_NEAR(verdict({10, 20, 30}).pValue, 0.0067, 5e-5);
    EXPECT_EQ(verdict({5, 15}).kind, VerdictKind::Consistent) << "p = 0.025";
    EXPECT_EQ(verdict({1, 1, 1, 1, 1, 1}).kind, VerdictKind::TooFew);
    EXPECT_DOUBLE_EQ(verdict({1, 1, 1, 1, 1, 1}).leastExpected, 1);
    EXPECT_EQ(verdict({12}).kind, VerdictKind::OneOutcome);
    EXPECT_EQ(verdict({0, 0, 0}).kind, VerdictKind::NothingCounted);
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
            const std::vector<dice::TotalChance> distribution =
                dice::SetTotalDistribution(3, 6, bonus, {false, bonusOnAll});
            EXPECT_TRUE(
                std::is_sorted(distribution.begin(), distribution.end(),
                               [](const auto& a, const auto& b) { return a.total < b.total; }))
                << "in increasing order of the totals as they wrap";
            const std::vector<double> fair = dice::FairSetTotals(bins, 2160, distribution);
            ASSERT_EQ(fair.size(), expected.size());
            for (std::size_t bin = 0; bin < fair.size(); ++bin)
                EXPECT_NEAR(fair[bin], expected[bin], 1e-9) << "bin " << bin;
        }
    }
}

// Every outcome of n dice of s sides counted, its total by the rule as written: sorted, the
// lowest left out with Drop Worst, the bonus once or for every die that counts.
TEST(Statistics, SetTotalDistributionMatchesCountingEveryOutcome) {
    for (const bool dropWorst : {false, true})
        for (const bool bonusOnAll : {false, true})
            for (std::int32_t n = 1; n <= 4; ++n)
                for (std::int32_t sides = 1; sides <= 6; ++sides) {
                    SCOPED_TRACE(std::to_string(n) + "d" + std::to_string(sides) +
                                 (dropWorst ? " drop worst" : "") +
                                 (bonusOnAll ? " bonus on all" : ""));
                    const std::int32_t bonus = -2;
                    std::map<std::int32_t, double> ways;
                    std::vector<std::int32_t> roll(static_cast<std::size_t>(n), 1);
                    for (;;) {
                        std::vector<std::int32_t> sorted = roll;
                        std::sort(sorted.begin(), sorted.end());
                        const std::size_t counted = dropWorst ? sorted.size() - 1 : sorted.size();
                        std::int32_t total = bonus * (bonusOnAll ? std::int32_t(counted) : 1);
                        for (std::size_t die = sorted.size() - counted; die < sorted.size(); ++die)
                            total += sorted[die];
                        ways[total] += 1;
                        std::size_t die = 0; // the next outcome, as an odometer
                        while (die < roll.size() && ++roll[die] > sides)
                            roll[die++] = 1;
                        if (die == roll.size())
                            break;
                    }
                    const std::vector<dice::TotalChance> exact =
                        dice::SetTotalDistribution(n, sides, bonus, {dropWorst, bonusOnAll});
                    ASSERT_EQ(exact.size(), ways.size());
                    const double outcomes = std::pow(sides, n);
                    auto expected = ways.begin();
                    for (const dice::TotalChance& outcome : exact) {
                        EXPECT_EQ(outcome.total, expected->first);
                        EXPECT_NEAR(outcome.chance, expected->second / outcomes, 1e-12)
                            << "total " << outcome.total;
                        ++expected;
                    }
                }
    // 4d6, drop the lowest: the ability scores of tabletop games.
    const std::vector<dice::TotalChance> ability =
        dice::SetTotalDistribution(4, 6, 0, {true, false});
    ASSERT_EQ(ability.size(), 16u);
    EXPECT_EQ(ability.front().total, 3);
    EXPECT_NEAR(ability.front().chance, 1.0 / 1296, 1e-15);
    EXPECT_EQ(ability.back().total, 18);
    EXPECT_NEAR(ability.back().chance, 21.0 / 1296, 1e-15);
}

TEST(Statistics, SetTotalDistributionIsWorkedOutOnlyWhereItIsQuick) {
    const dice::SetOptions plain{}, dropWorst{true, false};
    EXPECT_TRUE(dice::SetTotalDistributionIsQuick(100, 200, plain));
    EXPECT_FALSE(dice::SetTotalDistributionIsQuick(100, 201, plain));
    EXPECT_FALSE(dice::SetTotalDistributionIsQuick(0, 6, plain));
    EXPECT_TRUE(dice::SetTotalDistributionIsQuick(20, 100, dropWorst));
    EXPECT_FALSE(dice::SetTotalDistributionIsQuick(100, 200, dropWorst));
    EXPECT_TRUE(dice::SetTotalDistribution(100, 200, 0, dropWorst).empty());
}

// The set totals' test: known p-values, bins grouped until each expects 5 sets, tails counted.
TEST(Statistics, ChiSquareOfTheSetTotals) {
    // Two totals, 60 and 40 rolled where fair dice give 50 each: chi-square 4, p = 0.0455.
    const dice::Bins two(0, 1);
    const std::vector<dice::TotalChance> coin{{0, 0.5}, {1, 0.5}};
    const dice::FairnessTest even = dice::TestSetTotals(two, {60, 40}, coin);
    EXPECT_EQ(even.counted, 100);
    EXPECT_NEAR(even.statistic, 4.0, 1e-12);
    EXPECT_EQ(even.degreesOfFreedom, 1);
    EXPECT_NEAR(even.pValue, 0.0455003, 1e-6);
    EXPECT_EQ(dice::SetTotalsVerdict(even, coin.size()).kind, dice::VerdictKind::Consistent);

    // 3d6, 216 sets: totals 3 and 4 expect 1 and 3 sets, so they join 5 (6 sets) in one group;
    // a histogram of exactly the fair counts fits perfectly, over 12 groups.
    const std::vector<dice::TotalChance> bell = dice::SetTotalDistribution(3, 6, 0, {});
    const dice::Bins totals(3, 18);
    std::vector<std::int64_t> fair;
    for (const dice::TotalChance& outcome : bell)
        fair.push_back(std::llround(outcome.chance * 216));
    const dice::FairnessTest perfect = dice::TestSetTotals(totals, fair, bell);
    EXPECT_NEAR(perfect.statistic, 0, 1e-9);
    EXPECT_EQ(perfect.degreesOfFreedom, 11);
    EXPECT_GE(perfect.leastExpected, 5);
    // Loaded dice: every set a high total.
    std::vector<std::int64_t> loaded(16, 0);
    loaded[15] = 108;
    loaded[14] = 108;
    const dice::FairnessTest biased = dice::TestSetTotals(totals, loaded, bell);
    EXPECT_LT(biased.pValue, 1e-6);
    EXPECT_EQ(dice::SetTotalsVerdict(biased, bell.size()).kind, dice::VerdictKind::Unlikely);

    // Rolled totals 10 and 11 only: the rest of the bell counts in the first and last group.
    const dice::FairnessTest middle = dice::TestSetTotals(dice::Bins(10, 11), {108, 108}, bell);
    EXPECT_EQ(middle.degreesOfFreedom, 1);
    EXPECT_NEAR(middle.statistic, 0, 1e-9) << "each group expects half of the sets";

    const dice::FairnessTest one =
        dice::TestSetTotals(totals, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, bell);
    EXPECT_EQ(dice::SetTotalsVerdict(one, bell.size()).kind, dice::VerdictKind::TooFew);
    EXPECT_EQ(dice::SetTotalsVerdict({}, bell.size()).kind, dice::VerdictKind::NothingCounted);
    EXPECT_EQ(
        dice::SetTotalsVerdict(dice::TestSetTotals(dice::Bins(3, 3), {50}, {{3, 1.0}}), 1).kind,
        dice::VerdictKind::OneOutcome);
}

// A group closes once it expects at least 5 sets: a bin that expects exactly 5 is a group of its
// own, one that expects a little less joins the next.
TEST(Statistics, SetTotalGroupsAtTheirBoundary) {
    const std::vector<dice::TotalChance> coin{{0, 0.5}, {1, 0.5}};
    const std::vector<dice::TotalChance> twoCoins{{0, 0.25}, {1, 0.5}, {2, 0.25}};
    const struct {
        const char* name;
        const std::vector<dice::TotalChance>& distribution;
        std::vector<std::int64_t> sets;
        std::int32_t degreesOfFreedom;
    } rows[] = {
        {"two bins expecting exactly 5", coin, {5, 5}, 1},
        {"two bins expecting 4.5", coin, {5, 4}, 0},
        {"5, 10 and 5 expected", twoCoins, {5, 10, 5}, 2},
        {"4.75, 9.5 and 4.75 expected", twoCoins, {5, 9, 5}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const dice::Bins bins(0, static_cast<std::int64_t>(row.sets.size()) - 1);
        const dice::FairnessTest test = dice::TestSetTotals(bins, row.sets, row.distribution);
        EXPECT_EQ(test.degreesOfFreedom, row.degreesOfFreedom);
    }
}

// Each bar's chances: of exactly its totals, and of at least its first, tails included.
TEST(Statistics, ChancesOfEachBar) {
    const std::vector<dice::TotalChance> ability =
        dice::SetTotalDistribution(4, 6, 0, {true, false});
    const std::vector<dice::BinChance> chances = dice::ChancesOf(dice::Bins(16, 18), ability);
    ASSERT_EQ(chances.size(), 3u);
    EXPECT_NEAR(chances[2].exactly, 21.0 / 1296, 1e-15);
    EXPECT_NEAR(chances[2].atLeast, 21.0 / 1296, 1e-15);
    EXPECT_NEAR(chances[0].atLeast, (21.0 + 54 + 94) / 1296, 1e-15) << "16, 17 or 18";
    EXPECT_NEAR(dice::ChancesOf(dice::Bins(5, 17), ability)[0].atLeast, 1 - 1.0 / 1296 - 4.0 / 1296,
                1e-15)
        << "everything but 3 and 4";
    EXPECT_TRUE(dice::ChancesOf(dice::Bins(1, 2), {}).empty());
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

    // Summarised in pieces apart and taken together, as threads do; one piece far from the
    // others, and an empty one.
    many[700] = 2147483600;
    dice::TotalsSummariser first, empty, second;
    first.Add(std::span(many).first(650));
    second.Add(std::span(many).subspan(650));
    first.Merge(empty);
    empty.Merge(first);
    empty.Merge(second);
    const dice::TotalsSummary all = dice::Summarise(many), merged = empty.Summary();
    EXPECT_EQ(merged.count, all.count);
    EXPECT_DOUBLE_EQ(merged.mean, all.mean);
    EXPECT_NEAR(merged.standardDeviation, all.standardDeviation, 1e-6);
    EXPECT_EQ(merged.smallest, all.smallest);
    EXPECT_EQ(merged.largest, 2147483600);
}

// The set chart's statistics from a pass in pieces of several stretches, as the set list hands
// them: 216 sets of 3d6 with every total as often as fair dice give it. Without the request, or
// where its distribution is too slow or has no dice, there is no line and no test.
TEST(Statistics, SetChartFromAPassInPieces) {
    std::vector<std::int32_t> totals;
    for (std::int32_t a = 1; a <= 6; ++a)
        for (std::int32_t b = 1; b <= 6; ++b)
            for (std::int32_t c = 1; c <= 6; ++c)
                totals.push_back(a + b + c);
    const dice::TotalsPass pass{
        2, [&totals](const dice::SetSequence::Visit& visit) {
            for (std::size_t at = 0; at < totals.size(); at += 50)
                visit(at < 108 ? 0 : 1,
                      std::span(totals).subspan(at, std::min<std::size_t>(50, totals.size() - at)));
        }};
    const auto roll = [](std::int32_t dice, std::int32_t sides) {
        dice::RollReport report;
        report.read = true;
        report.fields = {.dice = dice, .sides = sides, .sets = 216};
        return report;
    };

    const dice::SetChartStatistics fair = dice::WorkOutSetChart(pass, roll(3, 6));
    EXPECT_EQ(fair.summary.count, 216);
    EXPECT_DOUBLE_EQ(fair.summary.mean, 10.5);
    ASSERT_EQ(fair.histogram.TotalBins().Count(), 16u);
    EXPECT_EQ(fair.histogram.Sets().front(), 1) << "total 3";
    EXPECT_EQ(fair.histogram.Sets()[7], 27) << "total 10";
    ASSERT_EQ(fair.fair.size(), 16u);
    EXPECT_NEAR(fair.fair[7], 27, 1e-9);
    ASSERT_EQ(fair.chances.size(), 16u);
    EXPECT_NEAR(fair.chances.front().atLeast, 1, 1e-12);
    EXPECT_NEAR(fair.test.statistic, 0, 1e-9);
    EXPECT_EQ(fair.verdict.kind, dice::VerdictKind::Consistent);
    EXPECT_FALSE(fair.distributionTooSlow);

    const struct {
        const char* name;
        dice::RollReport roll;
        bool tooSlow;
    } rows[] = {
        {"the request not known", {}, false},
        {"too slow to work out", roll(100, 201), true},
        {"no dice", roll(0, 6), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const dice::SetChartStatistics chart = dice::WorkOutSetChart(pass, row.roll);
        EXPECT_EQ(chart.summary.count, 216) << "the totals are summarised all the same";
        EXPECT_EQ(chart.histogram.Sets()[7], 27);
        EXPECT_TRUE(chart.fair.empty());
        EXPECT_TRUE(chart.chances.empty());
        EXPECT_EQ(chart.test.degreesOfFreedom, 0);
        EXPECT_EQ(chart.distributionTooSlow, row.tooSlow);
    }
}
