// The roll log file: exact bytes, the Ctrl-Z rule, locking and every failure's message.

#include "rolllog/RollLog.h"

#include "rolllog/LogError.h"
#include "tests/support/Failure.h"
#include "tests/support/FixedClock.h"
#include "tests/support/SystemCodes.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>

#ifndef _WIN32
#include "tests/support/ChildProcess.h"
#include "tests/support/FullDevice.h"

#include <sys/stat.h>
#endif

using rolllog::RollLog;

namespace {

// Checks the roll log through the bytes it leaves on disk and the text of its failures. A typical
// test writes a file, opens a RollLog on it with a chosen clock, writes set lines, closes the log
// and compares the whole file. Lines are buffered, so the file is compared only after the log has
// been closed or destroyed. Failures are caught as their message text, on opening as well as on
// writing. Where root's rights would hide a failure, a forked child drops them and reports back
// through its exit code.
class RollLogTest : public ::testing::Test {
protected:
    // The expected timestamps are fixed text, so every test needs the same time zone and formats,
    // whatever the machine is set to.
    void SetUp() override { UseUtc(); }
    // Declared before log_, whose initializer calls it; members are initialized in the order of
    // declaration.
    TempFolder folder_;
    // Only a path: the file does not exist until a test writes it, which the tests of a missing
    // log rely on.
    std::string log_ = folder_.File("dice.log");
};

} // namespace

TEST_F(RollLogTest, AppendsSetLinesWithTimestampAndCrLf) {
    WriteFile(log_, "earlier\r\n");
    RollLog log(log_, At(kMorning));
    // An 8 on a d6, and the -3 below, are written as given: the log formats its numbers and does
    // not check them against the die.
    log.WriteSetLine(1, 6, 8);
    log.WriteSetLine(2, 20, -3);
    // Written as a subtraction because 2147483648 does not fit an int. With three numbers of 11
    // characters the line comes to 62 bytes, CR and LF included.
    log.WriteSetLine(-2147483647 - 1, -2147483647 - 1, -2147483647 - 1); // the longest line
    log.Close();
    EXPECT_EQ(ReadFile(log_), "earlier\r\n"
                              "12/16/26 08:35:26 Set 1: 1d6=8\r\n"
                              "12/16/26 08:35:26 Set 2: 1d20=-3\r\n"
                              "12/16/26 08:35:26 Set -2147483648: 1d-2147483648=-2147483648\r\n");
}

// The time is dropped only when hour, minute and second are all zero. The rows one second, one
// minute and one hour past midnight each leave a single part nonzero, so a test of fewer parts
// would fail one of them.
TEST_F(RollLogTest, TimestampLeavesOutTheTimeAtMidnightOnly) {
    const struct {
        std::time_t when;
        const char* text;
    } rows[] = {
        {kMidnight, "12/16/26"},
        {kMidnight + 1, "12/16/26 00:00:01"},
        {kMidnight - 1, "12/15/26 23:59:59"},
        {kMidnight + 60, "12/16/26 00:01:00"}, // whole minutes of the first hour
        {kMidnight + 59 * 60, "12/16/26 00:59:00"},
        {kMidnight + 3600, "12/16/26 01:00:00"},      // and whole hours
        {kMidnight + 12 * 3600, "12/16/26 12:00:00"}, // noon is not midnight
    };
    for (const auto& row : rows)
        EXPECT_EQ(rolllog::TimestampText(row.when), row.text);
}

#ifdef _WIN32 // Windows only: the user's formats as Windows' settings spell them
TEST_F(RollLogTest, TimestampTakesTheUsersWindowsFormats) {
    rolllog::UseTimestampFormats(L"yyyy-MM-dd", L"H.mm.ss 'Uhr'");
    EXPECT_EQ(rolllog::TimestampText(kMorning), "2026-12-16 8.35.26 Uhr");
    // The midnight rule holds for the user's formats too: the literal 'Uhr' goes along with the
    // time.
    EXPECT_EQ(rolllog::TimestampText(kMidnight), "2026-12-16");
    rolllog::UseTimestampFormats(L"d/M/yy", L"h:mm");
    EXPECT_EQ(rolllog::TimestampText(kMorning), "16/12/26 8:35");
    UseUtc(); // the C locale's formats again, for the tests after
}
#endif

TEST_F(RollLogTest, TimestampFollowsTheClockLineByLine) {
    WriteFile(log_, "");
    std::time_t now = kMidnight - 1;
    // Each reading moves the clock on by a second, so the text also counts the readings. One taken
    // on opening would put midnight on the first line, and two for a line would give the second
    // 00:00:01 instead of the bare date.
    RollLog log(log_, [&now] { return now++; });
    log.WriteSetLine(1, 6, 1);
    log.WriteSetLine(2, 6, 2);
    log.Close();
    EXPECT_EQ(ReadFile(log_), "12/15/26 23:59:59 Set 1: 1d6=1\r\n12/16/26 Set 2: 1d6=2\r\n");
}

TEST_F(RollLogTest, CutsBeforeTheFirstCtrlZOfTheLast128Bytes) {
    const struct {
        const char* name;
        // The texts are split after \x1a because a hex escape takes in every hex digit that
        // follows: "\x1acd" would be one escape, not Ctrl-Z and "cd". The last two rows mark the
        // window's edge: of 228 bytes the last 128 start at offset 100, on the Ctrl-Z, while of
        // 129 they start at offset 1, just past it.
        std::string before;
        std::string kept;
    } rows[] = {
        {"empty file", "", ""},
        {"no Ctrl-Z", "abc\r\n", "abc\r\n"},
        {"Ctrl-Z at end", "abc\r\n\x1a", "abc\r\n"},
        {"first of several",
         "ab\x1a"
         "cd\x1a"
         "ef",
         "ab"},
        {"whole short file",
         "\x1a"
         "abc",
         ""},
        {"just inside the window", std::string(100, 'a') + "\x1a" + std::string(127, 'b'),
         std::string(100, 'a')},
        {"before the window kept", "\x1a" + std::string(128, 'b'), "\x1a" + std::string(128, 'b')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFile(log_, row.before);
        RollLog(log_, At(kMorning)).Close(); // no line written: the cut happens all the same
        EXPECT_EQ(ReadFile(log_), row.kept);
        // Opening again shows that new lines follow straight on from the cut, and that a Ctrl-Z
        // outside the window survives a second opening as well.
        RollLog log(log_, At(kMorning));
        log.WriteSetLine(1, 6, 3);
        log.Close();
        EXPECT_EQ(ReadFile(log_), row.kept + "12/16/26 08:35:26 Set 1: 1d6=3\r\n");
    }
}

TEST_F(RollLogTest, OpenFailuresNameTheCauseAndCreateNothing) {
    std::filesystem::create_directory(folder_.File("folder"));
    WriteFile(folder_.File("plain"), "");
    // A missing folder must read differently from a missing file, although POSIX reports ENOENT
    // for both, so the error code alone cannot choose the message.
    const struct {
        std::string name;
        const char* message;
    } rows[] = {
        {log_, "File not found"},
        {"", "File not found"},
        {folder_.File("missing/dice.log"), "Invalid filename"},
        {folder_.File("plain/dice.log"), "Invalid filename"},
        {folder_.File("folder"), "File access denied"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FailureOf([&] { RollLog(row.name, At(kMorning)); }), row.message) << row.name;
        EXPECT_FALSE(std::filesystem::exists(log_));
        EXPECT_FALSE(std::filesystem::exists(folder_.File("missing")));
    }
}

TEST_F(RollLogTest, SecondWriterIsKeptOutWhileOpen) {
    WriteFile(log_, "");
    {
        RollLog first(log_, At(kMorning));
        // Both logs are in one process, so the lock has to work between two openings there and not
        // just between processes. The refused opening must also leave the first log able to write
        // its line.
        EXPECT_EQ(FailureOf([&] { RollLog(log_, At(kMorning)); }), LockedMessage());
        first.WriteSetLine(1, 6, 3);
    }
    RollLog again(log_, At(kMorning)); // the lock went with the close
    again.Close();
    EXPECT_EQ(ReadFile(log_), "12/16/26 08:35:26 Set 1: 1d6=3\r\n");
}

#ifndef _WIN32 // POSIX only: the full device
TEST_F(RollLogTest, WriteFailureIsReportedWhenTheBufferIsHandedOver) {
    const FullDevice turn;
    {
        RollLog log(FullDevice::kPath, At(kMorning));
        log.WriteSetLine(1, 6, 8); // buffered
        // The log goes out of scope after this failure. Its destructor must let no exception out,
        // or the whole test program would end.
        EXPECT_EQ(FailureOf([&] { log.Flush(); }), "I/O error " + std::to_string(ENOSPC));
    }
    RollLog big(FullDevice::kPath, At(kMorning));
    // Without a Flush, the failure has to come from WriteSetLine once the buffer fills. The loop
    // offers over 3 MB of lines, at least 32 bytes each, and the exception ends it early.
    EXPECT_EQ(FailureOf([&] {
                  for (int set = 1; set < 100000; ++set)
                      big.WriteSetLine(set, 6, 3);
              }),
              "I/O error " + std::to_string(ENOSPC));
}

#endif

TEST_F(RollLogTest, DestroyingAnOpenLogKeepsItsLines) {
    WriteFile(log_, "old\r\n");
    {
        RollLog log(log_, At(kMorning));
        // No Close or Flush follows, so writing out the buffered line is left to the destructor.
        log.WriteSetLine(1, 6, 8);
    }
    EXPECT_EQ(ReadFile(log_), "old\r\n12/16/26 08:35:26 Set 1: 1d6=8\r\n");
}

// The messages stand for the codes they were written for: Windows' own, and POSIX's codes for
// the same conditions.
TEST(IoFailure, ByErrorCode) {
    // Codes without a wording of their own become "I/O error" and the number. EACCES does so on
    // Windows because the table there is keyed by system codes, where access denied is 5, not by
    // errno values.
    const struct {
        int code;
        const char* message;
    } rows[] = {
#ifdef _WIN32
        {2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
        {5, "File access denied"}, {32, "I/O error 32"},    {112, "I/O error 112"},
        {EACCES, "I/O error 13"},
#else
        {ENOENT, "File not found"},      {ENOTDIR, "Invalid filename"},
        {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},  {EPERM, "File access denied"},
        {EROFS, "File access denied"},   {EISDIR, "File access denied"},
        {ENOSPC, "I/O error 28"},        {EIO, "I/O error 5"},
#endif
    };
    for (const auto& row : rows)
        EXPECT_STREQ(rolllog::IoFailure(row.code).what(), row.message) << row.code;
}

#ifdef _WIN32
// Windows keeps a read-only file's attribute, whoever asks.
TEST_F(RollLogTest, ReadOnlyFileIsAccessDenied) {
    WriteFile(log_, "keep\r\n");
    std::filesystem::permissions(log_, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(FailureOf([&] { RollLog(log_, At(kMorning)); }), "File access denied");
    EXPECT_EQ(ReadFile(log_), "keep\r\n");
}

// The log's default name, in the prefix's drive C under Wine: not created when missing.
TEST_F(RollLogTest, DefaultNameOnDriveC) {
    const std::string name = "c:\\dice.log";
    // This path lies outside the temporary folder, so a file left by an earlier run would make the
    // opening below succeed. The test removes it again at the end.
    std::filesystem::remove(name);
    EXPECT_EQ(FailureOf([&] { RollLog(name, At(kMorning)); }), "File not found");
    EXPECT_FALSE(std::filesystem::exists(name));
    WriteFile(name, "");
    RollLog log(name, At(kMorning));
    log.WriteSetLine(1, 6, 8);
    log.Close();
    EXPECT_EQ(ReadFile(name), "12/16/26 08:35:26 Set 1: 1d6=8\r\n");
    std::filesystem::remove(name);
}
#else
// Root may write any file, so a read-only log is tried by a child that gives up root.
TEST_F(RollLogTest, ReadOnlyFileIsAccessDeniedForAnOrdinaryUser) {
    WriteFile(log_, "keep\r\n");
    ::chmod(log_.c_str(), 0444);
    ::chmod(folder_.Path().c_str(), 0755);
    const int code = RunInChild([&] {
        // Has its own exit code because a child still running as root could open the file, which
        // would look like a wrong message. Expectations failing in the child would not reach the
        // parent's results, hence the codes.
        if (!DropRoot())
            return 2;
        return FailureOf([&] { RollLog(log_, At(kMorning)); }) == "File access denied" ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "1: wrong message, 2: could not drop root";
    EXPECT_EQ(ReadFile(log_), "keep\r\n");
}
#endif
