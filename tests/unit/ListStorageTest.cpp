// The result lists' storage: the roll list draws its lines again from the request's die
// sequence, the other lists keep numbers and make each line's text when it is shown, the block
// array grows without moving what it holds, and a list whose memory runs out keeps what it took.

#include "dice/Dice.h"
#include "dice/ResultLines.h"
#include "dice/RollError.h"
#include "tests/support/Failure.h"
#include "ui/BlockArray.h"
#include "ui/ResultListModels.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

#ifndef _WIN32
#include "tests/support/ChildProcess.h"
#include "tests/support/Sanitizers.h"

#include <fstream>
#include <sys/resource.h>
#endif

namespace {

QString Line(const ui::ResultListModel& model, int row) {
    return model.index(row).data().toString();
}

} // namespace

// The roll list's lines are the dice rolled one after another from where the request began, in
// whatever order they are read.
TEST(ListStorage, RollListDrawsItsLinesAgain) {
    const struct {
        std::int32_t sides;
        std::size_t dicePerSet;
    } rows[] = {{6, 2}, {100000, 3}, {2147483647, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sides);
        dice::RandomSource random;
        random.Advance(5); // a request that does not start the run
        ui::RollListModel rolls(7);
        rolls.Start(dice::DieSequence(random, row.sides, row.dicePerSet));
        EXPECT_EQ(rolls.Append(4), 4u);
        EXPECT_EQ(rolls.Append(4), 3u) << "the bound takes three of four";
        EXPECT_EQ(rolls.Append(1), 0u);
        EXPECT_EQ(rolls.rowCount(), 0) << "nothing shown until published";
        rolls.Publish();
        QStringList expected;
        for (std::size_t die = 0; die < 7; ++die)
            expected << QString::fromStdString(
                dice::RollLineText(static_cast<std::int32_t>(die / row.dicePerSet + 1), row.sides,
                                   dice::RollDice(random, 1, row.sides, 0)));
        for (const int line : {0, 1, 2, 3, 4, 5, 6, 3, 6, 0, 5, 5})
            EXPECT_EQ(Line(rolls, line), expected[line]) << "row " << line;
        rolls.Clear();
        EXPECT_EQ(rolls.rowCount(), 0);
    }
}

// The roll list holds as many lines as a view has rows, and refuses the next one.
TEST(ListStorage, RollListTakesAViewsRows) {
    ui::RollListModel rolls;
    rolls.Start(dice::DieSequence({}, 6, 1000));
    EXPECT_EQ(rolls.Append(ui::kMaxRows - 1), ui::kMaxRows - 1);
    EXPECT_EQ(rolls.Append(2), 1u);
    EXPECT_EQ(rolls.Append(1), 0u);
    rolls.Publish();
    ASSERT_EQ(rolls.rowCount(), 2147483647);
    const QString last = Line(rolls, 2147483646), before = Line(rolls, 2147483645);
    EXPECT_TRUE(last.startsWith(QStringLiteral("Set 2147484: 1d6="))) << last.toStdString();
    EXPECT_EQ(Line(rolls, 2147483646), last) << "a row read after the one before it";
    EXPECT_EQ(Line(rolls, 2147483645), before);
}

namespace {

// Set k's total, its dice rolled one by one and sorted, as the set total rule reads.
std::int32_t ReferenceTotal(dice::RandomSource start, std::int32_t n, std::int32_t sides,
                            std::int32_t bonus, dice::SetOptions options, std::size_t k) {
    const std::size_t perSet = n > 0 ? static_cast<std::size_t>(n) : 0;
    start.Advance(k * perSet);
    std::vector<std::int32_t> values(perSet + 1); // slot 0 stays out
    for (std::size_t die = 1; die <= perSet; ++die)
        values[die] = dice::RollDice(start, 1, sides, 0);
    std::sort(values.begin() + 1, values.end());
    std::uint32_t sum = 0;
    for (std::size_t die = options.DropWorst ? 2 : 1; die <= perSet; ++die)
        sum += static_cast<std::uint32_t>(values[die]);
    const std::int32_t counted = options.DropWorst ? n - 1 : n;
    const auto bonusPart = static_cast<std::uint32_t>(bonus) *
                           (options.BonusOnAll ? static_cast<std::uint32_t>(counted) : 1u);
    if (options.DropWorst && n < 2)
        return static_cast<std::int32_t>(bonusPart);
    return static_cast<std::int32_t>(sum + bonusPart);
}

dice::SetSequence Sets(dice::RandomSource start, std::int32_t n, std::int32_t sides,
                       std::int32_t bonus, dice::SetOptions options) {
    const std::uint64_t perSet = n > 0 ? static_cast<std::uint64_t>(n) : 0;
    return dice::SetSequence(dice::DieSequence(start, sides, perSet), n, bonus, options);
}

} // namespace

// The set list rolls a line's set again where its sets have few dice, and keeps the totals of
// larger ones; either way its lines, read in any order, and a pass over every total, are the
// totals of rolling die after die, whatever the options and where the totals wrap.
TEST(ListStorage, SetLinesRolledAgainAreTheKeptOnes) {
    const struct {
        const char* name;
        std::int32_t bonus;
        dice::SetOptions options;
    } rows[] = {{"plain", 0, {}},
                {"drop worst", 1, {true, false}},
                {"bonus on all", -5, {false, true}},
                {"both, negative bonus", -2, {true, true}},
                {"wrapping totals", 2147483640, {true, true}}};
    const std::int32_t kept = static_cast<std::int32_t>(ui::SetListModel::kRolledAgainDice) + 1;
    dice::WorkerPool pool(3);
    dice::RandomSource start;
    start.Advance(11);
    for (const auto& row : rows)
        for (const std::int32_t n : {-1, 0, 1, 3, kept - 1, kept}) {
            SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(n) + " dice");
            const dice::SetSequence sequence = Sets(start, n, 6, row.bonus, row.options);
            // Over more than one stretch of each of the pool's threads.
            const std::size_t count = n == kept ? 1000 : 3 * dice::SetSequence::kStretchSets + 17;
            ui::SetListModel sets(ui::kMaxRows, pool);
            sets.Start(sequence);
            EXPECT_EQ(sets.KeepsTotals(), n == kept);
            std::vector<std::int32_t> totals(count);
            sequence.Totals(0, totals);
            ASSERT_EQ(sets.Reserve(count), count);
            sets.Append(count / 2, std::span<const std::int32_t>(totals).first(count / 2));
            sets.Append(count - count / 2,
                        std::span<const std::int32_t>(totals).subspan(count / 2));
            sets.Publish();
            for (const std::size_t k : {std::size_t{0}, std::size_t{1}, count - 1, std::size_t{2},
                                        count / 2, std::size_t{1}, count / 2 + 1})
                ASSERT_EQ(Line(sets, static_cast<int>(k)),
                          QString::fromStdString(dice::SetLineText(
                              static_cast<std::int32_t>(k + 1),
                              ReferenceTotal(start, n, 6, row.bonus, row.options, k))))
                    << "row " << k;
            // Each piece's stretches in order, the pieces in order of their sets.
            std::vector<std::vector<std::int32_t>> pieces(sets.Pieces());
            std::mutex visiting;
            sets.ForEachTotals([&](unsigned piece, std::span<const std::int32_t> stretch) {
                const std::lock_guard lock(visiting);
                pieces.at(piece).insert(pieces.at(piece).end(), stretch.begin(), stretch.end());
            });
            std::vector<std::int32_t> visited;
            for (const auto& piece : pieces)
                visited.insert(visited.end(), piece.begin(), piece.end());
            EXPECT_EQ(visited, totals) << "every total, in order";
            for (std::size_t k = 0; k < count; k += 997)
                ASSERT_EQ(totals[k], ReferenceTotal(start, n, 6, row.bonus, row.options, k));
        }
}

TEST(ListStorage, SetAndFaceListsMakeTheirLines) {
    for (const std::int32_t n : {3, 100}) {
        ui::SetListModel sets(1);
        sets.Start(Sets({}, n, 6, -400, {}));
        EXPECT_EQ(sets.Reserve(2), 1u) << "the bound takes one of two";
        const std::int32_t total = -400 + (n == 3 ? 8 : 0);
        if (n == 3)
            sets.Append(1, std::span(&total, 1));
        else
            sets.Append(1, std::span<const std::int32_t>({-7}));
        EXPECT_EQ(sets.Reserve(1), 0u);
        sets.Publish();
        EXPECT_EQ(Line(sets, 0),
                  n == 3 ? QStringLiteral("Set 1: -392") : QStringLiteral("Set 1: -7"));
        sets.Clear();
        EXPECT_EQ(sets.rowCount(), 0);
    }

    ui::FaceListModel faces;
    faces.Show(dice::FaceCounts({0, 3, 0}));
    faces.Publish();
    EXPECT_EQ(faces.rowCount(), 2);
    EXPECT_EQ(Line(faces, 1), QStringLiteral("Roll of 2: 0"));
}

// Appending runs on into a new block where the last one fills up.
TEST(ListStorage, BlockArrayAppendsAcrossBlocks) {
    ui::BlockArray totals;
    const std::size_t perBlock = ui::BlockArray::kPerBlock;
    std::vector<std::int32_t> values(perBlock - 1, 3);
    values.push_back(-6);
    totals.append(std::span<const std::int32_t>(values));
    values.assign(perBlock + 2, 4);
    values.back() = 2147483647;
    totals.append(std::span<const std::int32_t>(values));
    EXPECT_EQ(totals.size(), 2 * perBlock + 2);
    EXPECT_EQ(totals[perBlock - 1], -6);
    EXPECT_EQ(totals[perBlock], 4);
    EXPECT_EQ(totals[2 * perBlock + 1], 2147483647);
}

#ifndef _WIN32 // POSIX only: an address space limit, set in a forked child
// Memory running out while set totals are kept: the list has no room for the line that needs a
// block it cannot have and keeps every line before. In a child whose address space is cut off a
// little above what it uses.
TEST(ListStorage, SetListTakesWhatMemoryAllows) {
    SKIP_UNDER_SANITIZER();
    const int code = RunInChild([&] {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (8u << 20);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        dice::WorkerPool one(1); // no thread to start under the limit
        ui::SetListModel sets(ui::kMaxRows, one);
        sets.Start(Sets({}, 100, 6, 0, {})); // sets whose totals are kept
        std::int32_t set = 1;
        for (; set < (1 << 30) && sets.Reserve(1) == 1; ++set) {
            const std::int32_t total = set % 17;
            sets.Append(1, std::span(&total, 1));
        }
        const std::size_t taken = static_cast<std::size_t>(set) - 1;
        if (set == (1 << 30) || sets.Lines() != taken)
            return 1;
        if (taken % ui::BlockArray::kPerBlock != 0)
            return 2; // whole blocks, then the one that could not be had
        sets.Publish();
        const QString last = Line(sets, static_cast<int>(taken - 1));
        return last == QString::fromStdString(dice::SetLineText(set - 1, (set - 1) % 17)) ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "1: took all or miscounted, 2: not whole blocks, 3: last line";
}
#endif
