// The result lists' storage: the roll list draws its lines again from the request's die
// sequence, the other lists keep numbers and make each line's text when it is shown, the block
// array grows without moving what it holds, and a list whose memory runs out keeps what it took.

#include "dice/Dice.h"
#include "dice/ResultLines.h"
#include "dice/RollError.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Failure.h"
#include "tests/support/Sanitizers.h"
#include "ui/BlockArray.h"
#include "ui/ResultListModels.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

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
        random.Skip(5); // a request that does not start the run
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

TEST(ListStorage, SetAndFaceListsMakeTheirLines) {
    ui::SetListModel sets(1);
    sets.Append(1, -7);
    EXPECT_THROW(sets.Append(2, 1), dice::RollError);
    sets.Publish();
    EXPECT_EQ(Line(sets, 0), QStringLiteral("Set 1: -7"));

    ui::FaceListModel faces;
    faces.Show(dice::FaceCounts({0, 3, 0}));
    faces.Publish();
    EXPECT_EQ(faces.rowCount(), 2);
    EXPECT_EQ(Line(faces, 1), QStringLiteral("Roll of 2: 0"));
}

// Appending runs on into a new block where the last one fills up.
TEST(ListStorage, BlockArrayAppendsAcrossBlocks) {
    ui::BlockArray<std::uint8_t> dice;
    const std::size_t perBlock = ui::BlockArray<std::uint8_t>::kPerBlock;
    std::vector<std::int32_t> values(perBlock - 1, 3);
    values.push_back(6);
    dice.append(std::span<const std::int32_t>(values));
    values.assign(perBlock + 2, 4);
    values.back() = 5;
    dice.append(std::span<const std::int32_t>(values));
    EXPECT_EQ(dice.size(), 2 * perBlock + 2);
    EXPECT_EQ(dice[perBlock - 1], std::uint8_t{6});
    EXPECT_EQ(dice[perBlock], std::uint8_t{4});
    EXPECT_EQ(dice[2 * perBlock + 1], std::uint8_t{5});
}

// Memory running out while set totals are kept: the list refuses the line that needs a block it
// cannot have and keeps every line before. In a child whose address space is cut off a little
// above what it uses.
TEST(ListStorage, SetListTakesWhatMemoryAllows) {
    SKIP_UNDER_SANITIZER();
    const int code = RunInChild([&] {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (8u << 20);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        ui::SetListModel sets;
        std::int32_t set = 1;
        while (set < (1 << 30) && FailureOf([&] { sets.Append(set, set % 17); }).empty())
            ++set;
        const std::size_t taken = static_cast<std::size_t>(set) - 1;
        if (set == (1 << 30) || sets.Lines() != taken)
            return 1;
        if (taken % ui::BlockArray<std::int32_t>::kPerBlock != 0)
            return 2; // whole blocks, then the one that could not be had
        sets.Publish();
        const QString last = Line(sets, static_cast<int>(taken - 1));
        return last == QString::fromStdString(dice::SetLineText(set - 1, (set - 1) % 17)) ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "1: took all or miscounted, 2: not whole blocks, 3: last line";
}
