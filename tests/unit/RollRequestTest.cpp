// The roll request through a recording window: lines, totals, order and the state after every
// kind of failure.

#include "dice/RollRequest.h"

#include "dice/Dice.h"
#include "dice/Kernels.h"
#include "dice/SetRoller.h"
#include "tests/support/DieAfterDie.h"
#include "tests/support/Failure.h"
#include "tests/support/FixedClock.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "tests/support/VectorPaths.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

#ifndef _WIN32
#include "tests/support/ChildProcess.h"
#include "tests/support/FullDevice.h"

#include <optional>
#include <sys/resource.h>
#endif

using dice::Field;
using dice::Option;
using Lines = TextLines;

namespace {

Lines Faces(std::initializer_list<int> counts) {
    Lines lines;
    int face = 1;
    for (int count : counts)
        lines.push_back("Roll of " + std::to_string(face++) + ": " + std::to_string(count));
    return lines;
}

// The texts of the four number fields, the window's defaults where a row names none.
struct FieldTexts {
    const char* dice = "3";
    const char* sides = "6";
    const char* sets = "1";
    const char* bonus = "0";
};

class RollRequestTest : public ::testing::Test {
protected:
    void SetUp() override { UseUtc(); }
    void Roll() { dice::RollDiceRequest(window_, random_, report_, At(kMorning)); }
    // The message of the failure the request ends with, "" when it ends normally.
    std::string RollFails() {
        return FailureOf([this] { Roll(); });
    }
    void Type(const FieldTexts& texts) {
        window_.Set(Field::Dice, texts.dice);
        window_.Set(Field::Sides, texts.sides);
        window_.Set(Field::Sets, texts.sets);
        window_.Set(Field::Bonus, texts.bonus);
    }
    void LogTo(const std::string& name) {
        window_.Check(Option::LogToFile);
        window_.Set(Field::LogFile, name);
    }

    RecordingWindow window_;
    dice::RandomSource random_;
    dice::RollReport report_;
    TempFolder folder_;
};

// The requests large enough to reach the kernels are rolled on each path the build has: the
// scalar walk and each width of vector lanes.
class RollRequestOnEachPath : public OnEachVectorPath<RollRequestTest> {};

} // namespace

TEST_F(RollRequestTest, DefaultRequestFromAFreshStart) {
    Roll();
    EXPECT_EQ(window_.rollLines, (Lines{"Set 1: 1d6=1", "Set 1: 1d6=1", "Set 1: 1d6=6"}));
    EXPECT_EQ(window_.setLines, (Lines{"Set 1: 8"}));
    EXPECT_EQ(window_.faceLines, Faces({2, 0, 0, 0, 0, 1}));
    EXPECT_EQ(window_.totalText, "8");

    Roll();
    EXPECT_EQ(window_.rollLines, (Lines{"Set 1: 1d6=2", "Set 1: 1d6=2", "Set 1: 1d6=5"}));
    EXPECT_EQ(window_.setLines, (Lines{"Set 1: 9"}));
    EXPECT_EQ(window_.faceLines, Faces({0, 2, 0, 0, 1, 0})) << "counts never carry over";
    EXPECT_EQ(window_.totalText, "9");
}

TEST_F(RollRequestTest, AccumulateKeepsTheRunningTotal) {
    Roll();
    window_.Check(Option::Accumulate);
    Roll();
    EXPECT_EQ(window_.totalText, "17");
    EXPECT_EQ(window_.setLines, (Lines{"Set 1: 9"})) << "the lists show the last request only";
}

TEST_F(RollRequestTest, StepsRunInOrder) {
    LogTo(folder_.File("dice.log"));
    WriteFile(folder_.File("dice.log"), "");
    Roll();
    EXPECT_EQ(window_.operations,
              (std::vector<std::string>{"read Dice", "read Sides", "read Sets", "read Bonus",
                                        "clear Roll", "clear Face", "clear Set", "read LogFile",
                                        "total text 8"}));
}

TEST_F(RollRequestTest, DropWorstAndBonusOnAllOverTwoSets) {
    Roll();
    Roll(); // the dice of the first two requests: 1 1 6, 2 2 5
    window_.Set(Field::Sets, "2");
    window_.Set(Field::Dice, "4");
    window_.Set(Field::Bonus, "1");
    window_.Check(Option::DropWorst);
    window_.Check(Option::BonusOnAll);
    Roll();
    EXPECT_EQ(window_.rollLines,
              (Lines{"Set 1: 1d6=2", "Set 1: 1d6=1", "Set 1: 1d6=3", "Set 1: 1d6=3", "Set 2: 1d6=1",
                     "Set 2: 1d6=3", "Set 2: 1d6=1", "Set 2: 1d6=6"}))
        << "the dropped dice stay listed";
    EXPECT_EQ(window_.setLines, (Lines{"Set 1: 11", "Set 2: 13"}));
    EXPECT_EQ(window_.faceLines, Faces({3, 1, 3, 0, 0, 1}));
    EXPECT_EQ(window_.totalText, "24");
    // What it read, for those that show the request after it.
    EXPECT_TRUE(report_.read);
    EXPECT_EQ(report_.fields.dice, 4);
    EXPECT_EQ(report_.fields.sides, 6);
    EXPECT_EQ(report_.fields.sets, 2);
    EXPECT_EQ(report_.fields.bonus, 1);
    EXPECT_TRUE(report_.options.DropWorst && report_.options.BonusOnAll);
    EXPECT_EQ(report_.setsDone, 2);
}

TEST_F(RollRequestTest, DegenerateCountsRollNoDice) {
    const struct {
        const char* name;
        FieldTexts fields;
        Lines setLines;
        Lines faces;
        const char* total;
    } rows[] = {
        {"no sets", {.sets = "0", .bonus = "5"}, {}, Faces({0, 0, 0, 0, 0, 0}), "0"},
        {"negative sets", {.sides = "4", .sets = "-4", .bonus = "5"}, {}, Faces({0, 0, 0, 0}), "0"},
        {"no dice",
         {.dice = "0", .sides = "2", .sets = "2", .bonus = "5"},
         {"Set 1: 5", "Set 2: 5"},
         Faces({0, 0}),
         "10"},
        {"minus one dice",
         {.dice = "-1", .sides = "3", .bonus = "5"},
         {"Set 1: 5"},
         Faces({0, 0, 0}),
         "5"},
        {"one side",
         {.sides = "1", .sets = "2", .bonus = "5"},
         {"Set 1: 8", "Set 2: 8"},
         Faces({6}),
         "16"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Type(row.fields);
        window_.rollLines = {"stale"};
        Roll();
        EXPECT_EQ(window_.setLines, row.setLines);
        EXPECT_EQ(window_.faceLines, row.faces);
        EXPECT_EQ(window_.totalText, row.total);
        if (std::string(row.fields.sides) != "1") {
            EXPECT_TRUE(window_.rollLines.empty());
        }
    }
}

TEST_F(RollRequestTest, RunningTotalWrapsPastTheLargestInteger) {
    window_.Check(Option::Accumulate);
    window_.runningTotal = 2147483647 - 6;
    window_.Set(Field::Bonus, "-1");
    Roll(); // 1 + 1 + 6 - 1
    EXPECT_EQ(window_.totalText, "-2147483648");
}

TEST_F(RollRequestTest, FieldErrorsNameTheFirstFailingFieldAndChangeNothing) {
    const struct {
        FieldTexts fields;
        const char* message;
    } rows[] = {
        {{.dice = "x", .sides = "y", .sets = "z", .bonus = "w"},
         "'x' is not a valid integer value"},
        {{.sides = " y", .sets = "z", .bonus = "w"}, "' y' is not a valid integer value"},
        {{.sets = "", .bonus = "w"}, "'' is not a valid integer value"},
        {{.bonus = "1 "}, "'1 ' is not a valid integer value"},
    };
    window_.rollLines = {"earlier"};
    window_.runningTotal = 5;
    window_.totalText = "5";
    for (const auto& row : rows) {
        Type(row.fields);
        report_.read = true;
        EXPECT_EQ(RollFails(), row.message);
        EXPECT_FALSE(report_.read) << "nothing read stands";
    }
    EXPECT_EQ(window_.rollLines, Lines{"earlier"});
    EXPECT_EQ(window_.runningTotal, 5);
    EXPECT_EQ(window_.totalText, "5");
    EXPECT_EQ(random_.Seed(), 0u);
}

TEST_F(RollRequestTest, ArraySizesOutOfRangeChangeNothing) {
    const struct {
        const char* dice;
        const char* sides;
    } rows[] = {
        {"3", "-2"},         {"-2", "6"},        {"2147483647", "6"},
        {"3", "2147483647"}, {"3", "536870911"}, {"536870911", "6"},
        {"3", "0"},          {"3", "-1"},        {"-2147483648", "6"},
    };
    window_.setLines = {"earlier"};
    for (const auto& row : rows) {
        window_.Set(Field::Dice, row.dice);
        window_.Set(Field::Sides, row.sides);
        EXPECT_EQ(RollFails(), "Range check error") << row.dice << "d" << row.sides;
    }
    EXPECT_EQ(window_.setLines, Lines{"earlier"});
}

TEST_F(RollRequestTest, LargestDiceCountIsAccepted) {
    window_.Set(Field::Dice, std::to_string(dice::kLargestCount));
    window_.Set(Field::Sets, "0");
    Roll();
    EXPECT_EQ(window_.faceLines, Faces({0, 0, 0, 0, 0, 0}));
}

TEST_F(RollRequestTest, RefusedLineKeepsEverythingBefore) {
    window_.Set(Field::Sets, "2");
    window_.totalText = "earlier";
    window_.rollLinesLeft = 4; // three dice, then one die of the second set
    EXPECT_EQ(RollFails(), "Unable to insert a line");
    EXPECT_EQ(window_.rollLines,
              (Lines{"Set 1: 1d6=1", "Set 1: 1d6=1", "Set 1: 1d6=6", "Set 2: 1d6=2"}));
    EXPECT_EQ(window_.setLines, Lines{"Set 1: 8"});
    EXPECT_EQ(window_.runningTotal, 8);
    EXPECT_EQ(window_.totalText, "earlier");
    EXPECT_TRUE(report_.read);
    EXPECT_EQ(report_.setsDone, 1);

    window_.rollLinesLeft.reset();
    window_.Set(Field::Sets, "1");
    Roll();
    EXPECT_EQ(window_.rollLines, (Lines{"Set 1: 1d6=5", "Set 1: 1d6=2", "Set 1: 1d6=1"}))
        << "the die the full list refused was drawn";
}

// A list refusing a line (out of room or memory) keeps the lines before, and the generator
// stands where appending die by die, then each set's line, leaves it. The roll list taking part
// of a set's dice stops past the die refused; the set list refusing a set's line comes after
// that set's dice, which stand in the roll list. The dice from a fresh start are
// 1 1 6 | 2 2 5 | 2 1 3.
TEST_F(RollRequestTest, StorageFailingMidSetKeepsTheGeneratorInStep) {
    const struct {
        const char* name;
        std::optional<std::size_t> rollLinesLeft = {}, setLinesLeft = {};
        std::size_t listed;
        Lines sets = {};
        Lines next;
    } rows[] = {
        {.name = "roll list: one die of the second set",
         .rollLinesLeft = 4,
         .listed = 4,
         .sets = {"Set 1: 8"},
         .next = {"Set 1: 1d6=5", "Set 1: 1d6=2", "Set 1: 1d6=1"}},
        {.name = "roll list: the first set's dice",
         .rollLinesLeft = 3,
         .listed = 3,
         .sets = {"Set 1: 8"},
         .next = {"Set 1: 1d6=2", "Set 1: 1d6=5", "Set 1: 1d6=2"}},
        {.name = "roll list: one die",
         .rollLinesLeft = 1,
         .listed = 1,
         .next = {"Set 1: 1d6=6", "Set 1: 1d6=2", "Set 1: 1d6=2"}},
        {.name = "roll list: none",
         .rollLinesLeft = 0,
         .listed = 0,
         .next = {"Set 1: 1d6=1", "Set 1: 1d6=6", "Set 1: 1d6=2"}},
        {.name = "set list: the second set's line",
         .setLinesLeft = 1,
         .listed = 6,
         .sets = {"Set 1: 8"},
         .next = {"Set 1: 1d6=2", "Set 1: 1d6=1", "Set 1: 1d6=3"}},
        {.name = "set list: none",
         .setLinesLeft = 0,
         .listed = 3,
         .next = {"Set 1: 1d6=2", "Set 1: 1d6=2", "Set 1: 1d6=5"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        random_ = {};
        window_.Set(Field::Sets, "2");
        window_.rollLinesLeft = row.rollLinesLeft;
        window_.setLinesLeft = row.setLinesLeft;
        EXPECT_EQ(RollFails(), "Unable to insert a line");
        EXPECT_EQ(window_.rollLines.size(), row.listed);
        EXPECT_EQ(window_.setLines, row.sets);
        EXPECT_EQ(window_.faceLines, Lines{}) << "nothing counted is shown";

        window_.rollLinesLeft.reset();
        window_.setLinesLeft.reset();
        window_.Set(Field::Sets, "1");
        Roll();
        EXPECT_EQ(window_.rollLines, row.next);
    }
}

TEST_F(RollRequestTest, LogGetsOneLinePerSetAcrossRequests) {
    const std::string log = folder_.File("dice.log");
    WriteFile(log, "old\r\n\x1a junk");
    LogTo(log);
    window_.Set(Field::Dice, "3");
    window_.Set(Field::Sets, "2");
    Roll();
    window_.Set(Field::Sets, "1");
    Roll();
    EXPECT_EQ(ReadFile(log), "old\r\n"
                             "12/16/26 08:35:26 Set 1: 1d6=8\r\n"
                             "12/16/26 08:35:26 Set 2: 1d6=9\r\n"
                             "12/16/26 08:35:26 Set 1: 1d6=6\r\n");
}

TEST_F(RollRequestTest, NoSetsStillOpensAndClosesTheLog) {
    const std::string log = folder_.File("dice.log");
    WriteFile(log, "old\x1a");
    LogTo(log);
    window_.Set(Field::Sets, "0");
    Roll();
    EXPECT_EQ(ReadFile(log), "old");
}

TEST_F(RollRequestTest, LogFieldIsNotReadWithoutLogToFile) {
    window_.Set(Field::LogFile, folder_.File("missing.log"));
    Roll();
    EXPECT_FALSE(window_.Read(Field::LogFile));
}

TEST_F(RollRequestTest, LogOpenFailureLeavesEmptiedListsAndTheOldTotal) {
    const struct {
        bool accumulate;
        std::int32_t runningTotal;
    } rows[] = {{false, 0}, {true, 12}};
    for (const auto& row : rows) {
        window_.Check(Option::Accumulate, row.accumulate);
        window_.runningTotal = 12;
        window_.totalText = "12";
        window_.setLines = {"earlier"};
        LogTo(folder_.File("missing.log"));
        EXPECT_EQ(RollFails(), "File not found");
        EXPECT_TRUE(window_.setLines.empty());
        EXPECT_EQ(window_.runningTotal, row.runningTotal);
        EXPECT_EQ(window_.totalText, "12");
        EXPECT_FALSE(std::filesystem::exists(folder_.File("missing.log")));
    }
    EXPECT_EQ(random_.Seed(), 0u);
}

// The set lines a list rolls again from the request's set sequence are those the request hands
// it, for every option and wherever it ends: normally, stopped, or at a failure of any kind. A
// list that rolls its lines again is handed no totals, and the request, unless it logs, stores
// none: its lines, running total, faces, log and generator are those of a list that keeps them.
TEST_P(RollRequestOnEachPath, SetLinesRolledAgainAreTheOnesHandedOver) {
    const std::string log = folder_.File("dice.log");
    const struct {
        const char* name;
        const char* dice;
        const char* bonus;
        std::set<Option> options = {};
        std::optional<std::size_t> rollLinesLeft = {}, setLinesLeft = {};
        const char* logFile = ""; // "" for no log
        int stopAfter = -1;       // the window asks to stop after this many reports; -1 never
        const char* failure = "";
    } rows[] = {
        {.name = "plain", .dice = "3", .bonus = "0"},
        {.name = "drop worst, bonus on all",
         .dice = "4",
         .bonus = "1",
         .options = {Option::DropWorst, Option::BonusOnAll}},
        {.name = "negative bonus", .dice = "2", .bonus = "-7", .options = {Option::BonusOnAll}},
        {.name = "totals that wrap",
         .dice = "5",
         .bonus = "2147483640",
         .options = {Option::DropWorst, Option::BonusOnAll}},
        {.name = "no dice",
         .dice = "0",
         .bonus = "9",
         .options = {Option::DropWorst, Option::BonusOnAll}},
        {.name = "the roll list full mid-set",
         .dice = "3",
         .bonus = "1",
         .options = {Option::DropWorst},
         .rollLinesLeft = 200000,
         .failure = "Unable to insert a line"},
        {.name = "the set list full",
         .dice = "2",
         .bonus = "1",
         .options = {Option::BonusOnAll},
         .setLinesLeft = 70001,
         .failure = "Unable to insert a line"},
        {.name = "logged", .dice = "1", .bonus = "3", .logFile = "log"},
#ifndef _WIN32 // POSIX only: the full device
        {.name = "the log full mid-request",
         .dice = "1",
         .bonus = "-2",
         .options = {Option::BonusOnAll},
         .logFile = FullDevice::kPath,
         .failure = "I/O error 28"},
#endif
        // Told after each run of sets of one die, it asks to stop at the first.
        {.name = "stopped",
         .dice = "1",
         .bonus = "0",
         .options = {Option::BonusOnAll},
         .logFile = "log",
         .stopAfter = 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
#ifndef _WIN32
        std::optional<FullDevice> fullDeviceTurn;
        if (std::string(row.logFile) == FullDevice::kPath)
            fullDeviceTurn.emplace();
#endif
        // What a list that keeps the totals was left with.
        std::optional<RecordingWindow> keeping;
        std::string keptLog;
        std::uint32_t keptSeed = 0;
        for (const bool keeps : {true, false}) {
            SCOPED_TRACE(keeps ? "the list keeps the totals" : "the list rolls its lines again");
            RecordingWindow window;
            window.keepsSetTotals = keeps;
            dice::RandomSource random;
            random.Advance(17);
            window.Set(Field::Sets,
                       std::to_string(row.stopAfter > 0 ? 2 * dice::kRunSets + 1 : 300000));
            window.Set(Field::Dice, row.dice);
            window.Set(Field::Bonus, row.bonus);
            for (const Option option : row.options)
                window.Check(option);
            window.rollLinesLeft = row.rollLinesLeft;
            window.setLinesLeft = row.setLinesLeft;
            if (*row.logFile != '\0') {
                WriteFile(log, "");
                window.Check(Option::LogToFile);
                window.Set(Field::LogFile, std::string(row.logFile) == "log" ? log : row.logFile);
            }
            int reports = 0;
            window.goOn = [&](std::int32_t, std::int32_t) { return ++reports != row.stopAfter; };
            dice::RollReport report;
            EXPECT_EQ(
                FailureOf([&] { dice::RollDiceRequest(window, random, report, At(kMorning)); }),
                row.failure);
            ASSERT_FALSE(window.setLines.empty());
            EXPECT_EQ(window.SetLinesRolledAgain(), window.setLines);
            EXPECT_EQ(report.stopped, row.stopAfter > 0);
            const std::string logged = *row.logFile == '\0' ? "" : ReadFile(log);
            if (keeps) {
                keeping.emplace(window);
                keptLog = logged;
                keptSeed = random.Seed();
                continue;
            }
            EXPECT_EQ(window.setLines, keeping->setLines);
            EXPECT_EQ(window.rollLines, keeping->rollLines);
            EXPECT_EQ(window.faceLines, keeping->faceLines);
            EXPECT_EQ(window.runningTotal, keeping->runningTotal);
            EXPECT_EQ(window.totalText, keeping->totalText);
            EXPECT_EQ(logged, keptLog);
            EXPECT_EQ(random.Seed(), keptSeed);
        }
    }
}

// A window that asks the request to stop ends it after the run of sets it is in, as if those
// were all the sets asked for: every list, the log and the total hold them, the generator
// stands after their dice, and the next request goes on from there.
TEST_P(RollRequestOnEachPath, StopAskedEndsTheRequestAfterWholeSets) {
    const std::string log = folder_.File("dice.log");
    WriteFile(log, "");
    LogTo(log);
    // Four runs of sets of one die: the window is told after each but the last.
    const auto sets = static_cast<std::int32_t>(3 * dice::kRunSets + 1000);
    window_.Set(Field::Sets, std::to_string(sets));
    window_.Set(Field::Dice, "1");
    std::vector<std::int32_t> toldDone;
    window_.goOn = [&](std::int32_t done, std::int32_t asked) {
        EXPECT_EQ(asked, sets);
        toldDone.push_back(done);
        return toldDone.size() < 2;
    };
    EXPECT_EQ(RollFails(), "");
    ASSERT_EQ(toldDone.size(), 2u);
    EXPECT_LT(toldDone[0], toldDone[1]) << "told as the sets are done";
    const auto done = static_cast<std::size_t>(toldDone[1]);
    EXPECT_TRUE(report_.stopped);
    EXPECT_EQ(window_.operations.back(), "total text " + window_.totalText + ", stopped");
    EXPECT_EQ(report_.setsDone, toldDone[1]);
    EXPECT_EQ(window_.setLines.size(), done);
    EXPECT_EQ(window_.rollLines.size(), done);

    dice::RandomSource expected;
    std::vector<int> faces(7);
    std::int32_t total = 0;
    std::string lines;
    for (std::size_t set = 1; set <= done; ++set) {
        const std::int32_t die = dice::RollDice(expected, 1, 6, 0);
        ++faces[static_cast<std::size_t>(die)];
        total += die;
        lines += "12/16/26 08:35:26 Set " + std::to_string(set) + ": 1d6=" + std::to_string(die) +
                 "\r\n";
    }
    // Compared whole, not diffed: the log is some thirty megabytes.
    const std::string written = ReadFile(log);
    EXPECT_EQ(written.size(), lines.size());
    EXPECT_TRUE(written == lines)
        << "the log holds the sets done, whole; they part at "
        << std::mismatch(written.begin(), written.end(), lines.begin(), lines.end()).first -
               written.begin();
    EXPECT_EQ(window_.faceLines,
              Faces({faces[1], faces[2], faces[3], faces[4], faces[5], faces[6]}));
    EXPECT_EQ(window_.totalText, std::to_string(total));
    EXPECT_EQ(random_.Seed(), expected.Seed());

    window_.goOn = {};
    window_.Set(Field::Sets, "1");
    Roll();
    EXPECT_FALSE(report_.stopped);
    EXPECT_EQ(window_.setLines,
              Lines{"Set 1: " + std::to_string(dice::RollDice(expected, 1, 6, 0))});
}

// A set too large to roll at once is rolled a stretch at a time, and the window is told between
// stretches. A stop asked there ends the request after that set: it is committed whole, as a
// run of sets would be, and the generator stands past its dice.
TEST_P(RollRequestOnEachPath, StopAskedInsideALargeSetKeepsThatSet) {
    const std::uint64_t dice = dice::SetRoller::kStretchDice + 1; // two stretches
    window_.Set(Field::Sets, "2");
    window_.Set(Field::Dice, std::to_string(dice));
    std::vector<std::int32_t> toldDone;
    window_.goOn = [&](std::int32_t done, std::int32_t) {
        toldDone.push_back(done);
        return false;
    };
    const dice::RandomSource start = random_;
    EXPECT_EQ(RollFails(), "");
    ASSERT_FALSE(toldDone.empty());
    EXPECT_EQ(toldDone.front(), 0) << "first told inside the first set";
    EXPECT_TRUE(report_.stopped);
    EXPECT_EQ(report_.setsDone, 1);
    ASSERT_EQ(window_.setLines.size(), 1u);
    EXPECT_EQ(window_.SetLinesRolledAgain(), window_.setLines);
    EXPECT_EQ(window_.rollLines.size(), dice);
    EXPECT_EQ(window_.totalText, window_.setLines[0].substr(std::string("Set 1: ").size()));
    EXPECT_EQ(random_.Seed(), dice::DieSequence(start, 6, dice).Before(dice).Seed())
        << "the generator stands past the set's dice";
}

#ifndef _WIN32 // POSIX only: the full device
TEST_P(RollRequestOnEachPath, LogWriteFailureMidRequestKeepsTheFailingSetListed) {
    const FullDevice turn;
    LogTo(FullDevice::kPath);
    window_.Set(Field::Dice, "1");
    window_.Set(Field::Sets, "100000");
    window_.totalText = "earlier";
    EXPECT_EQ(RollFails(), "I/O error " + std::to_string(ENOSPC));
    const std::size_t sets = window_.setLines.size();
    ASSERT_GT(sets, 1u);
    ASSERT_LT(sets, 100000u);
    std::int32_t before = 0;
    for (std::size_t set = 0; set + 1 < sets; ++set)
        before += std::stoi(
            std::string(window_.setLines[set].substr(window_.setLines[set].find(": ") + 2)));
    EXPECT_EQ(window_.runningTotal, before);
    EXPECT_EQ(report_.setsDone, static_cast<std::int32_t>(sets - 1))
        << "the failing set is not done";
    EXPECT_EQ(window_.totalText, "earlier");
    EXPECT_EQ(window_.faceLines.size(), 0u);
}

TEST_F(RollRequestTest, LogFlushFailureAtTheEndComesAfterEverythingIsShown) {
    const FullDevice turn;
    LogTo(FullDevice::kPath);
    EXPECT_EQ(RollFails(), "I/O error " + std::to_string(ENOSPC));
    EXPECT_EQ(window_.setLines, Lines{"Set 1: 8"});
    EXPECT_EQ(window_.faceLines.size(), 6u);
    EXPECT_EQ(window_.totalText, "8");
}

#endif

TEST_F(RollRequestTest, FailureAfterOpeningKeepsWrittenLinesAndReleasesTheLog) {
    const std::string log = folder_.File("dice.log");
    WriteFile(log, "");
    LogTo(log);
    window_.Set(Field::Dice, "1");
    window_.Set(Field::Sets, "3");
    window_.setLinesLeft = 2; // die, set, die, set, die, then the third set's line
    EXPECT_EQ(RollFails(), "Unable to insert a line");
    EXPECT_EQ(ReadFile(log), "12/16/26 08:35:26 Set 1: 1d6=1\r\n"
                             "12/16/26 08:35:26 Set 2: 1d6=1\r\n");
    window_.setLinesLeft.reset();
    window_.Set(Field::Sets, "1");
    Roll(); // the log is free again
    EXPECT_EQ(ReadFile(log).size(), 3 * std::string("12/16/26 08:35:26 Set 1: 1d6=1\r\n").size());
}

#ifndef _WIN32 // POSIX only: an address-space limit, set in a forked child
// The arrays are cut off from memory in a child process whose address space is limited.
TEST_F(RollRequestTest, StorageThatCannotBeHadIsOutOfMemory) {
    SKIP_UNDER_SANITIZER();
    const int code = RunInChild([&] {
        const rlimit limit{512u << 20, 512u << 20};
        ::setrlimit(RLIMIT_AS, &limit);
        window_.Set(Field::Dice, std::to_string(dice::kLargestCount)); // 2 GiB of dice slots
        window_.setLines = {"earlier"};
        if (RollFails() != "Out of memory" || window_.setLines.size() != 1)
            return 1;
        window_.Set(Field::Dice, "3");
        return RollFails().empty() && window_.totalText == "8" ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "1: not refused as out of memory, 2: next request";
}
#endif

namespace {

// What a request leaves behind, everything that must not depend on the threads.
struct Outcome {
    std::string failure;
    Lines rollLines, setLines, setLinesRolledAgain, faceLines;
    std::string totalText, log;
    std::int32_t runningTotal = 0;
    std::uint32_t seed = 0;
    std::vector<std::int32_t> toldDone; // the sets done, as the window was told between runs
    bool operator==(const Outcome&) const = default;
};

struct LargeRequest {
    const char* name;
    std::uint64_t sets, dice;
    std::int32_t sides;
    std::optional<std::size_t> rollLinesLeft = {}, setLinesLeft = {};
};

// Rolls request twice after the default roll (so that it starts off seed 0), with pool.
Outcome RollWith(const LargeRequest& request, dice::WorkerPool& pool, const std::string& log) {
    RecordingWindow window;
    dice::RandomSource random;
    dice::RollReport report;
    dice::RollDiceRequest(window, random, report, At(kMorning), pool);
    WriteFile(log, "");
    window.Check(Option::LogToFile);
    window.Check(Option::DropWorst);
    window.Check(Option::BonusOnAll);
    window.Set(Field::LogFile, log);
    window.Set(Field::Sets, std::to_string(request.sets));
    window.Set(Field::Dice, std::to_string(request.dice));
    window.Set(Field::Sides, std::to_string(request.sides));
    window.Set(Field::Bonus, "-3");
    window.rollLinesLeft = request.rollLinesLeft;
    window.setLinesLeft = request.setLinesLeft;
    Outcome outcome;
    window.goOn = [&](std::int32_t done, std::int32_t) {
        outcome.toldDone.push_back(done);
        return true;
    };
    outcome.failure =
        FailureOf([&] { dice::RollDiceRequest(window, random, report, At(kMorning), pool); });
    outcome.setLinesRolledAgain = window.SetLinesRolledAgain();
    outcome.rollLines = std::move(window.rollLines);
    outcome.setLines = std::move(window.setLines);
    outcome.faceLines = std::move(window.faceLines);
    outcome.totalText = window.totalText;
    outcome.runningTotal = window.runningTotal;
    outcome.log = ReadFile(log);
    outcome.seed = random.Seed();
    return outcome;
}

} // namespace

// Requests large enough to be shared among threads leave the same lines, totals, log and
// generator with 1, 2, 3 and 8 of them, and, where nothing fails, the set totals, faces and log
// lines of rolling die after die: on every path, so every way a path rolls is among them.
TEST_P(RollRequestOnEachPath, ThreadsChangeNothing) {
    // Each but the last is one run of sets with enough dice to be shared.
    constexpr std::uint64_t shared = dice::SetRoller::kSharedDice;
    constexpr std::uint64_t run = dice::kRunSets;
    constexpr std::uint64_t tallied = dice::kTallyDicePerSide * 6; // d6
    const LargeRequest requests[] = {
        {.name = "few sets, each more than a thread's share",
         .sets = 3,
         .dice = shared / 2 + 1,
         .sides = 6},
        {.name = "many small sets", .sets = run / 4, .dice = 3, .sides = 20},
        // Many sets, cut between sets: each tallying its own dice, and of dice too many-sided to
        // tally.
        {.name = "many sets that tally their own dice", .sets = 6000, .dice = tallied, .sides = 6},
        {.name = "many sets of dice counted one by one",
         .sets = 3000,
         .dice = 100,
         .sides = dice::kTallySides + 1},
        {.name = "many sets of the most sides tallied",
         .sets = 3000,
         .dice = 100,
         .sides = dice::kTallySides},
        {.name = "dice of one side", .sets = 700, .dice = 1000, .sides = 1},
        // The most sides whose faces lanes count in bytes.
        {.name = "few sets of the most sides counted in bytes",
         .sets = 3,
         .dice = shared / 2 + 1,
         .sides = dice::kLaneSides},
        {.name = "one set", .sets = 1, .dice = 2 * shared, .sides = 1000},
        {.name = "the roll list full mid-set",
         .sets = 5,
         .dice = shared / 4 + 1,
         .sides = 6,
         .rollLinesLeft = 3 * (shared / 4 + 1) + 1234},
        {.name = "the set list full",
         .sets = run / 4,
         .dice = 3,
         .sides = 6,
         .setLinesLeft = 100001},
        // Over several runs, the last cut short: sets are numbered within the request.
        {.name = "sets over several runs", .sets = 3 * run + 5, .dice = 1, .sides = 6},
    };
    const std::string log = folder_.File("dice.log");
    for (const LargeRequest& request : requests) {
        SCOPED_TRACE(request.name);
        dice::WorkerPool one(1);
        const Outcome expected = RollWith(request, one, log);
        for (const unsigned threads : {2u, 3u, 8u}) {
            dice::WorkerPool pool(threads);
            EXPECT_TRUE(RollWith(request, pool, log) == expected) << threads << " threads";
        }
        EXPECT_EQ(expected.setLinesRolledAgain, expected.setLines)
            << "each set line rolled again from the generator is the one committed";
        EXPECT_GE(expected.toldDone.size(), (request.sets - 1) / dice::kRunSets)
            << "a run holds at most " << dice::kRunSets << " sets";
        if (!expected.failure.empty()) {
            EXPECT_EQ(expected.failure, "Unable to insert a line");
            continue;
        }
        // Die after die from where the default roll left the generator.
        dice::RandomSource start;
        start.Advance(3);
        const DieAfterDie rolled =
            RollDieAfterDie(start, request.sets, static_cast<std::int32_t>(request.dice),
                            request.sides, -3, {.DropWorst = true, .BonusOnAll = true});
        std::size_t logAt = 0;
        for (std::size_t set = 1; set <= request.sets; ++set) {
            const std::string total = std::to_string(rolled.totals[set - 1]);
            ASSERT_EQ(expected.setLines[set - 1], "Set " + std::to_string(set) + ": " + total);
            // The set's log line, where the lines before it end.
            const std::string logLine = "12/16/26 08:35:26 Set " + std::to_string(set) + ": 1d" +
                                        std::to_string(request.sides) + "=" + total + "\r\n";
            ASSERT_EQ(expected.log.compare(logAt, logLine.size(), logLine), 0)
                << "the log line of set " << set;
            logAt += logLine.size();
        }
        EXPECT_EQ(logAt, expected.log.size());
        for (std::size_t face = 1; face < rolled.counts.size(); ++face)
            ASSERT_EQ(expected.faceLines[face - 1], "Roll of " + std::to_string(face) + ": " +
                                                        std::to_string(rolled.counts[face]));
        EXPECT_EQ(expected.seed, rolled.seed);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, RollRequestOnEachPath, ::testing::ValuesIn(kEveryPath), PathName);
