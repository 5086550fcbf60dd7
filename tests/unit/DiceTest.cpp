// The fixed-seed generator, rolling and the set total rule.

#include "dice/Dice.h"

#include "dice/RandomSource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using dice::RandomSource;

namespace {

// Each call makes its own generator at the starting seed of 0, so two calls roll from the same
// draws and differ only by the number of sides. Every die is a RollDice call of one die without
// bonus, which leaves the draw plus one.
std::vector<std::int32_t> Roll(int count, std::int32_t sides) {
    RandomSource random;
    std::vector<std::int32_t> dice;
    for (int i = 0; i < count; ++i)
        dice.push_back(dice::RollDice(random, 1, sides, 0));
    return dice;
}

} // namespace

TEST(Dice, FreshStartRollsTheSameSequenceEveryRun) {
    // The three sequences share their draws. The second seed, 134775814, is about 0.0314 of 2^32:
    // times 6 or 20 that stays below 1 and gives a 1, times 100 it is 3.1 and gives a 4.
    EXPECT_EQ(Roll(12, 6), (std::vector<std::int32_t>{1, 1, 6, 2, 2, 5, 2, 1, 3, 3, 1, 3}));
    EXPECT_EQ(Roll(6, 20), (std::vector<std::int32_t>{1, 1, 18, 5, 6, 14}));
    EXPECT_EQ(Roll(6, 100), (std::vector<std::int32_t>{1, 4, 87, 21, 28, 68}));
    EXPECT_EQ(Roll(5, 1), (std::vector<std::int32_t>{1, 1, 1, 1, 1}));
}

TEST(Dice, DrawAdvancesTheSeedBeforeUsingIt) {
    RandomSource random;
    EXPECT_EQ(random.Draw(2147483647), 0);
    // The second draw is what tells the order: a generator that used its seed before advancing
    // would draw from seed 1 here and return 0 again.
    EXPECT_EQ(random.Seed(), 1u);
    // Seed 134775814 now: floor(134775814 * 2147483647 / 2^32).
    EXPECT_EQ(random.Draw(2147483647), 67387906);
    EXPECT_EQ(random.Seed(), 134775814u);
}

// Bulk rolling works four seeds at a time; every length must still match draw after draw, with
// the lanes taking turns.
TEST(Dice, ForEachDieMatchesDrawAfterDraw) {
    // Lengths below, at and just past a group of four; 1001 is 250 groups and one die left over.
    for (const std::size_t length : {0, 1, 3, 4, 5, 8, 1001}) {
        for (const std::int32_t sides : {1, 6, 2147483647}) {
            RandomSource rolled, drawn;
            drawn.Draw(7); // start both off seed 0
            rolled.Draw(7);
            std::vector<std::int32_t> dice, expected;
            std::vector<int> lanes, expectedLanes;
            dice::ForEachDie(rolled, length, sides, [&](int lane, std::uint64_t die) {
                lanes.push_back(lane);
                dice.push_back(static_cast<std::int32_t>(die));
            });
            for (std::size_t i = 0; i < length; ++i) {
                expected.push_back(drawn.Draw(sides) + 1);
                // Whole groups take lanes 0 to 3 in turn and the leftover dice all come in lane 0:
                // of 5 dice the lanes are 0, 1, 2, 3, 0, and of 3 dice 0, 0, 0.
                expectedLanes.push_back(i < length / 4 * 4 ? static_cast<int>(i % 4) : 0);
            }
            EXPECT_EQ(dice, expected) << length << " dice of " << sides;
            EXPECT_EQ(lanes, expectedLanes);
            EXPECT_EQ(rolled.Seed(), drawn.Seed());
        }
    }
}

// Jumping k steps ahead lands where k steps of seed * 134775813 + 1 do, for a table of k up to
// the generator's whole period, walked once.
TEST(Dice, AdvanceMovesTheSeedAsThatManyDraws) {
    const std::uint64_t period = std::uint64_t{1} << 32;
    std::vector<std::uint64_t> steps = {
        0, 1, 2, 3, 4, 1000, 65537, 1234567, period / 2 - 1, period / 2, period - 1};
    std::uint64_t random = 0x9E3779B97F4A7C15u; // a few more, spread over the period
    for (int i = 0; i < 8; ++i) {
        random = random * 6364136223846793005u + 1442695040888963407u;
        // The upper half of the 64-bit value is below 2^32, so no added step count reaches the
        // period.
        steps.push_back(random >> 32);
    }
    // The walk below only goes forward, so the counts must ascend; a smaller one after a larger
    // would be compared with a seed already past it.
    std::sort(steps.begin(), steps.end());
    std::uint32_t stepped = 0; // the seed at start
    std::uint64_t taken = 0;
    for (const std::uint64_t k : steps) {
        for (; taken < k; ++taken)
            stepped = stepped * 134775813u + 1u;
        // A fresh generator for each count makes Advance cover all k steps in one jump from seed
        // 0, while stepped carries on from the count before.
        RandomSource skipped;
        skipped.Advance(k);
        EXPECT_EQ(skipped.Seed(), stepped) << k << " steps";
    }
    // The whole period brings every seed back.
    RandomSource around;
    around.Advance(period);
    EXPECT_EQ(around.Seed(), 0u);
}

TEST(Dice, RollDiceSumsCountDicePlusBonus) {
    RandomSource random;
    EXPECT_EQ(dice::RollDice(random, 3, 6, 10), 1 + 1 + 6 + 10);
    const std::uint32_t seed = random.Seed();
    // A count of 0 or less returns the bonus alone. The seed kept above shows that nothing was
    // drawn, which the wrapping case below also relies on.
    EXPECT_EQ(dice::RollDice(random, 0, 6, -4), -4);
    EXPECT_EQ(dice::RollDice(random, -3, 6, 7), 7);
    EXPECT_EQ(random.Seed(), seed) << "no dice, no draws";
    // This is the fourth draw from the start, a 2: 2147483647 + 2 wraps to -2147483647.
    EXPECT_EQ(dice::RollDice(random, 1, 6, 2147483647), -2147483648 + 1) << "wraps";
}

TEST(Dice, SetTotalRule) {
    struct Row {
        const char* name;
        std::vector<std::int32_t> dice;
        // The count as entered, which can be negative while dice is empty; the bonus is multiplied
        // by it, or by one less with Drop Worst.
        std::int32_t n;
        std::int32_t bonus;
        dice::SetOptions options;
        std::int32_t total;
    };
    constexpr dice::SetOptions plain{}, dropWorst{.DropWorst = true},
        bonusOnAll{.BonusOnAll = true}, both{.DropWorst = true, .BonusOnAll = true};
    // With both options, 2, 1, 3, 3 and bonus 1 give 9 - 1 + 3 * 1 = 11. The multiplier is not
    // held at zero: a count of -1 with both options gives -2 * 3 = -6.
    const Row rows[] = {
        {"plain", {2, 1, 3, 3}, 4, 1, plain, 10},
        {"bonus on all", {2, 1, 3, 3}, 4, 1, bonusOnAll, 13},
        {"drop worst", {2, 1, 3, 3}, 4, 1, dropWorst, 9},
        {"both", {2, 1, 3, 3}, 4, 1, both, 11},
        {"one of two lowest dropped", {1, 3, 1, 6}, 4, 1, both, 13},
        {"negative bonus", {1, 3, 1, 6}, 4, -2, plain, 9},
        {"one die dropped", {5}, 1, 3, dropWorst, 3},
        {"two dice, the lower dropped", {5, 2}, 2, 1, dropWorst, 6},
        {"two dice, both", {2, 5}, 2, 3, both, 8},
        {"one die dropped, bonus on all", {5}, 1, 3, both, 0},
        {"no dice", {}, 0, 3, plain, 3},
        {"no dice, bonus on all", {}, 0, 3, bonusOnAll, 0},
        {"no dice, both", {}, 0, 3, both, -3},
        {"minus one dice, both", {}, -1, 3, both, -6},
        {"minus one dice, bonus on all", {}, -1, 3, bonusOnAll, -3},
        {"wraps", {2147483647 - 1, 2}, 2, 0, plain, -2147483647 - 1},
        {"bonus product wraps", {1, 1}, 2, 1073741824, bonusOnAll, -2147483647 - 1 + 2},
        {"adding the bonus wraps", {2147483000, 600}, 2, 100, plain, -2147483596},
        {"adding the bonus wraps, drop worst",
         {2147483000, 600, 600},
         3,
         100,
         dropWorst,
         -2147483596},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int32_t sum = 0;
        // Added unsigned because signed overflow is undefined in C++; the sum may wrap before the
        // lowest die is taken off, as in the last row, and the total still comes out right.
        for (std::int32_t die : row.dice)
            sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                            static_cast<std::uint32_t>(die));
        // An empty set has no element for min_element to point at, so its lowest die is given as
        // 0.
        const std::int32_t lowest =
            row.dice.empty() ? 0 : *std::min_element(row.dice.begin(), row.dice.end());
        EXPECT_EQ(dice::SetTotal(row.n, sum, lowest, row.bonus, row.options), row.total);
    }
}
