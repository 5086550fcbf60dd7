// Every entry of the kernel table draws the dice of rolling die after die (tests/support/
// DieAfterDie.h): the same faces, as often, the same set totals, and the generator left where the
// dice end. The counts come from each path's own round: around one round and a partial one, and
// past two flushes of the byte counters. Every number of sides whose faces are compared as bytes
// (each a kernel of its own), and some of more, counted die by die. Unforced, the engine takes
// the widest path the processor has.

#include "dice/Kernels.h"

#include "dice/SetSequence.h"
#include "tests/support/DieAfterDie.h"
#include "tests/support/VectorPaths.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Draws of a round, and of the rounds that flush the byte counters twice.
constexpr std::uint64_t kRoundsPerFlush = 255;
std::vector<std::uint64_t> CountsAround(std::uint64_t round) {
    return {0,
            1,
            round - 1,
            round,
            round + 1,
            2 * round + 3,
            2 * kRoundsPerFlush * round + round / 2 + 1};
}

} // namespace

class KernelsTest : public OnEachVectorPath<> {};

TEST_P(KernelsTest, TallyTheDiceOfDieAfterDie) {
    // Each number of sides the lanes compare is a kernel of its own.
    std::vector<std::int32_t> everySides;
    for (std::int32_t sides = 1; sides <= dice::kLaneSides + 1; ++sides)
        everySides.push_back(sides);
    everySides.insert(everySides.end(), {dice::kTallySides, dice::kTallySides + 1});
    for (const std::uint32_t seed : {0u, 0x9e3779b9u})
        for (const std::int32_t sides : everySides)
            for (const std::uint64_t count : CountsAround(Kernels().Round())) {
                SCOPED_TRACE(std::to_string(count) + " d" + std::to_string(sides) + " from seed " +
                             std::to_string(seed));
                dice::RandomSource random(seed);
                std::vector<std::uint32_t> counts(static_cast<std::size_t>(sides) + 1);
                Kernels().tally(random, count, sides, counts);
                // As many sets of one die, which are the dice one after another.
                const DieAfterDie expected =
                    RollDieAfterDie(dice::RandomSource(seed), count, 1, sides, 0, {});
                EXPECT_EQ(counts, expected.counts);
                EXPECT_EQ(random.Seed(), expected.seed);
            }
}

// Sets of n dice for every option and a bonus that makes the totals wrap: their totals by the
// kernels' rule (LinearTotal::For) and die after die, their faces counted (in bytes or die by
// die) or not counted, as the set chart's passes roll them; stored, or only summed.
TEST_P(KernelsTest, RollTheSetsOfDieAfterDie) {
    const dice::SetOptions everyOption[] = {
        {}, {.DropWorst = true}, {.BonusOnAll = true}, {.DropWorst = true, .BonusOnAll = true}};
    const std::uint64_t round = Kernels().Round();
    for (const bool counted : {true, false})
        for (const std::int32_t sides : {1, 2, 6, dice::kLaneSides, dice::kLaneSides + 1, 1000})
            for (const std::int32_t n : {1, 2, 3, 4, 17}) {
                // Sets of one die pass the byte counters' flushes as the dice of a tally do.
                const std::vector<std::uint64_t> setCounts =
                    n == 1 ? CountsAround(round)
                           : std::vector<std::uint64_t>{1, round - 1, round, 2 * round + 3};
                for (const std::uint64_t sets : setCounts)
                    for (const dice::SetOptions options : everyOption)
                        for (const std::int32_t bonus : {0, 2147483640}) {
                            SCOPED_TRACE(std::to_string(sets) + " sets of " + std::to_string(n) +
                                         "d" + std::to_string(sides) +
                                         (options.DropWorst ? " DW" : "") +
                                         (options.BonusOnAll ? " BoA" : "") + " bonus " +
                                         std::to_string(bonus) + (counted ? "" : " uncounted"));
                            dice::RandomSource random(12345);
                            std::vector<std::int32_t> totals(sets);
                            std::vector<std::uint32_t> counts(
                                counted ? static_cast<std::size_t>(sides) + 1 : 0);
                            const std::uint32_t sum = Kernels().rollSets(
                                random, static_cast<std::uint64_t>(n), sides,
                                dice::LinearTotal::For(n, bonus, options), sets, totals, counts);
                            DieAfterDie expected = RollDieAfterDie(dice::RandomSource(12345), sets,
                                                                   n, sides, bonus, options);
                            if (!counted)
                                expected.counts.clear();
                            std::uint32_t expectedSum = 0;
                            for (const std::int32_t total : expected.totals)
                                expectedSum += static_cast<std::uint32_t>(total);
                            ASSERT_EQ(totals, expected.totals);
                            ASSERT_EQ(counts, expected.counts);
                            ASSERT_EQ(sum, expectedSum);
                            ASSERT_EQ(random.Seed(), expected.seed);
                            // Only their sum wanted: the same sum, faces and generator.
                            dice::RandomSource unstored(12345);
                            std::fill(counts.begin(), counts.end(), 0u);
                            ASSERT_EQ(Kernels().rollSets(unstored, static_cast<std::uint64_t>(n),
                                                         sides,
                                                         dice::LinearTotal::For(n, bonus, options),
                                                         sets, {}, counts),
                                      expectedSum);
                            ASSERT_EQ(counts, expected.counts);
                            ASSERT_EQ(unstored.Seed(), expected.seed);
                        }
            }
}

TEST_P(KernelsTest, RefuseFaceTablesOfTheWrongSize) {
    dice::RandomSource random;
    std::vector<std::uint32_t> counts(6);
    std::vector<std::int32_t> totals(3);
    EXPECT_THROW(Kernels().tally(random, 10, 6, counts), std::logic_error);
    EXPECT_THROW(Kernels().tally(random, 10, 6, {}), std::logic_error);
    EXPECT_THROW(Kernels().rollSets(random, 2, 6, {}, 3, totals, counts), std::logic_error);
    counts.resize(7);
    EXPECT_THROW(Kernels().rollSets(random, 2, 6, {}, 4, totals, counts), std::logic_error)
        << "a slot for each set, or none";
    EXPECT_EQ(random.Seed(), 0u) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Paths, KernelsTest, ::testing::ValuesIn(kEveryPath), PathName);

// The widest path, asked of the processor here rather than of the table.
TEST(Kernels, UnforcedTheEngineTakesTheWidestPath) {
    dice::VectorPath widest = dice::VectorPath::Scalar;
#if ROLLSACK_VECTOR_LANES
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        widest = dice::VectorPath::Avx512;
    else if (__builtin_cpu_supports("avx2"))
        widest = dice::VectorPath::Avx2;
#endif
    EXPECT_EQ(dice::TakenPath(), widest);
    EXPECT_EQ(dice::KernelTable().front()->path, dice::VectorPath::Scalar);
    for (const dice::Kernels* kernels : dice::KernelTable())
        EXPECT_EQ(dice::CanTake(kernels->path), kernels->width <= dice::TakenKernels().width)
            << dice::NameOf(kernels->path);
}
