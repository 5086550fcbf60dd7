// Rolling in lanes draws the dice of the scalar walk on every vector path: the same faces, as
// often, the same set totals, and the generator left where the dice end. Counts around a round of
// the walks and past the byte counters' flush; every sides whose faces are compared as bytes, and,
// for sets, some of more, counted die by die.

#include "dice/Lanes.h"

#include "dice/Dice.h"
#include "dice/SetDice.h"
#include "dice/SetSequence.h"
#include "tests/support/VectorPaths.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class LanesTest : public OnEachVectorPath {};

TEST_P(LanesTest, TalliesTheDiceOfTheScalarWalk) {
    // A round is 32 draws with AVX2 and 64 with AVX-512; the byte counters flush every 255.
    const std::uint64_t counts[] = {0, 1, 31, 32, 33, 63, 64, 65, 127, 3 * 255 * 64 + 17};
    for (const std::uint32_t seed : {0u, 0x9e3779b9u})
        for (std::int32_t sides = 1; sides <= dice::kLaneSides; ++sides)
            for (const std::uint64_t count : counts) {
                SCOPED_TRACE(std::to_string(count) + " d" + std::to_string(sides) + " from seed " +
                             std::to_string(seed));
                dice::RandomSource lanes(seed), plain(seed);
                std::vector<std::uint32_t> times(static_cast<std::size_t>(sides) + 1),
                    expected(times.size());
                ASSERT_TRUE(dice::TallyInLanes(lanes, count, sides, times));
                plain.ForEachDraw(count, sides, [&expected](int, std::uint64_t draw) {
                    ++expected[static_cast<std::size_t>(draw) + 1];
                });
                EXPECT_EQ(times, expected);
                EXPECT_EQ(lanes.Seed(), plain.Seed());
            }
}

TEST_P(LanesTest, LeavesDiceOfMoreSidesToTheScalarTally) {
    dice::RandomSource random;
    std::vector<std::uint32_t> times(dice::kLaneSides + 2);
    EXPECT_FALSE(dice::TallyInLanes(random, 1000, dice::kLaneSides + 1, times));
    EXPECT_EQ(random.Seed(), 0u) << "nothing drawn";
}

namespace {

// Rolls sets of n dice of sides in lanes and by the scalar walk with SetSequence's rule, and
// expects the same totals, face counts (where counted), sum and generator.
void ExpectSetsOfTheScalarWalk(std::uint64_t sets, std::int32_t n, std::int32_t sides,
                               dice::SetOptions options, std::int32_t bonus, bool counted) {
    SCOPED_TRACE(std::to_string(sets) + " sets of " + std::to_string(n) + "d" +
                 std::to_string(sides) + (options.DropWorst ? " DW" : "") +
                 (options.BonusOnAll ? " BoA" : "") + " bonus " + std::to_string(bonus) +
                 (counted ? "" : " uncounted"));
    const dice::SetSequence sequence(dice::DieSequence({}, sides, static_cast<std::uint64_t>(n)), n,
                                     bonus, options);
    dice::RandomSource lanes(12345), plain(12345);
    std::vector<std::int32_t> totals(sets), expected;
    std::vector<std::uint32_t> times(counted ? static_cast<std::size_t>(sides) + 1 : 0),
        expectedTimes(times.size());
    std::uint32_t sum = 7, expectedSum = 7;
    ASSERT_TRUE(dice::RollSetsInLanes(lanes, static_cast<std::uint64_t>(n), sides,
                                      sequence.Linear(), totals, times, sum));
    dice::ForEachSet(
        plain, sets, static_cast<std::uint64_t>(n), sides,
        [&](int, std::uint64_t die) {
            if (counted)
                ++expectedTimes[static_cast<std::size_t>(die)];
        },
        [&](dice::SetDice set) {
            expected.push_back(sequence.TotalOf(set));
            expectedSum += static_cast<std::uint32_t>(expected.back());
        });
    EXPECT_EQ(totals, expected);
    EXPECT_EQ(times, expectedTimes);
    EXPECT_EQ(sum, expectedSum);
    EXPECT_EQ(lanes.Seed(), plain.Seed());
}

} // namespace

// Sets a lane each against SetSequence's rule die after die, for every option, a bonus that makes
// the totals wrap, and sets of one die to more than the lanes' rounds take at once; their faces
// counted (in bytes or die by die), or not counted, as the set chart's passes roll them.
TEST_P(LanesTest, RollsTheSetsOfTheScalarWalk) {
    const dice::SetOptions everyOption[] = {
        {}, {.DropWorst = true}, {.BonusOnAll = true}, {.DropWorst = true, .BonusOnAll = true}};
    for (const bool counted : {true, false})
        for (const std::int32_t sides : {1, 2, 6, dice::kLaneSides, dice::kLaneSides + 1, 1000})
            for (const std::int32_t n : {1, 2, 3, 4, 17})
                for (const std::uint64_t sets : {0, 1, 63, 64, 65, 197, n == 1 ? 255 * 64 + 1 : 2})
                    for (const dice::SetOptions options : everyOption)
                        for (const std::int32_t bonus : {0, 2147483640})
                            ExpectSetsOfTheScalarWalk(sets, n, sides, options, bonus, counted);
}

INSTANTIATE_TEST_SUITE_P(Paths, LanesTest, ::testing::ValuesIn(kVectorPaths), PathName);

TEST(Lanes, TheScalarPathTalliesNothingInLanes) {
    const dice::ForcedPath scalar(dice::VectorPath::Scalar);
    dice::RandomSource random;
    std::vector<std::uint32_t> times(7);
    EXPECT_FALSE(dice::TallyInLanes(random, 1000, 6, times));
    EXPECT_EQ(random.Seed(), 0u);
}
