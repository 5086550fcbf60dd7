// The result lists' storage: the models keep numbers and make each line's text when it is
// shown, the block array grows without moving what it holds, and a list whose memory runs out
// keeps what it took.

#include "dice/RollError.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Sanitizers.h"
#include "ui/BlockArray.h"
#include "ui/ResultListModels.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

namespace {

using Dice = std::vector<std::int32_t>;

QString Line(const ui::ResultListModel& model, int row) {
    return model.index(row).data().toString();
}

} // namespace

// The models keep numbers and derive each line's set and text when it is shown.
TEST(ListStorage, ModelsMakeTheirLines) {
    ui::RollListModel rolls(3); // three one-byte dice at most
    EXPECT_EQ(rolls.Append(1, 6, Dice{4}), 1u);
    EXPECT_EQ(rolls.Append(2, 6, Dice{5}), 1u);
    EXPECT_EQ(rolls.Append(3, 6, Dice{1, 2}), 1u); // the bound takes one of two
    EXPECT_EQ(rolls.Lines(), 3u);
    EXPECT_EQ(rolls.rowCount(), 0); // nothing shown until published
    rolls.Publish();
    EXPECT_EQ(Line(rolls, 1), QStringLiteral("Set 2: 1d6=5"));
    EXPECT_EQ(Line(rolls, 2), QStringLiteral("Set 3: 1d6=1"));
    rolls.Clear();
    EXPECT_EQ(rolls.Append(1, 300, Dice{299, 1}), 1u); // two bytes a die now
    EXPECT_EQ(rolls.Append(2, 300, Dice{1}), 0u);
    ui::RollListModel wide;
    for (int set = 1; set <= 3; ++set)
        wide.Append(set, 100000, Dice{70000, 1});
    wide.Publish();
    EXPECT_EQ(Line(wide, 4), QStringLiteral("Set 3: 1d100000=70000"));

    ui::SetListModel sets(4);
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

// Memory running out while a set is stored: the list takes the dice before the block it could
// not have, and says how many. In a child whose address space is cut off a little above what it
// uses (memory the process already holds may serve the first sets).
TEST(ListStorage, ListTakesWhatMemoryAllows) {
    SKIP_UNDER_ASAN();
    const std::vector<std::int32_t> dice(std::size_t{16} << 20, 5); // 16 blocks a set
    const int code = RunInChild([&] {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (8u << 20);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        ui::RollListModel rolls;
        std::size_t held = 0, taken = 0;
        for (int set = 1; set <= 60 && taken == held; ++set) {
            held += dice.size();
            taken += rolls.Append(set, 6, dice);
        }
        if (taken == held || rolls.Lines() != taken)
            return 1;
        if (taken % ui::BlockArray<std::uint8_t>::kPerBlock != 0)
            return 2; // whole blocks, then the one that could not be had
        rolls.Publish();
        return Line(rolls, static_cast<int>(taken - 1)).endsWith(QStringLiteral(": 1d6=5")) ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "1: took all or miscounted, 2: not whole blocks, 3: last line";
}
