// Faults of the roll log during requests: each gives its message, the window stays usable (the
// next request works), the log's earlier content stays as it was and every line handed to the
// file before the failure is in it.

#include "dice/RollRequest.h"
#include "tests/support/Failure.h"
#include "tests/support/FixedClock.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/SystemCodes.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#ifndef _WIN32
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using dice::Field;
using dice::Option;

namespace {

const std::string kEarlier = "earlier roll\r\n";

class LogFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseUtc();
        WriteFile(log_, kEarlier);
        window_.Check(Option::LogToFile);
        window_.Set(Field::LogFile, log_);
        window_.Set(Field::Dice, "1");
    }
    // The request's failure message, or "" when it succeeds.
    std::string Roll(int sets) {
        window_.Set(Field::Sets, std::to_string(sets));
        return FailureOf(
            [this] { dice::RollDiceRequest(window_, random_, report_, At(kMorning)); });
    }
    // How many set lines follow the earlier content, each whole and numbered in turn; -1 when
    // the earlier content changed or anything else is there.
    long SetLinesAfterEarlier() const {
        const std::string text = ReadFile(log_);
        if (text.compare(0, kEarlier.size(), kEarlier) != 0)
            return -1;
        long lines = 0;
        for (std::size_t at = kEarlier.size(); at < text.size(); at += LineBytes(lines)) {
            const std::string start = "12/16/26 08:35:26 Set " + std::to_string(++lines) + ": 1d6=";
            const std::size_t end = at + start.size() + 3;
            if (end > text.size() || text.compare(at, start.size(), start) != 0 ||
                text[end - 3] < '1' || text[end - 3] > '6' || text.compare(end - 2, 2, "\r\n"))
                return -1;
        }
        return lines;
    }
    // The bytes of set j's line: "12/16/26 08:35:26 Set j: 1d6=4\r\n".
    static std::size_t LineBytes(long j) { return 31 + std::to_string(j).size(); }
    static std::size_t LinesBytes(long sets) {
        std::size_t bytes = 0;
        for (long j = 1; j <= sets; ++j)
            bytes += LineBytes(j);
        return bytes;
    }

    TempFolder folder_;
    std::string log_ = folder_.File("dice.log");
    RecordingWindow window_;
    dice::RandomSource random_;
    dice::RollReport report_;
};

} // namespace

#ifndef _WIN32 // POSIX only: resource limits, set in a forked child
// Disk full on write (the buffer fills) and on the flush at the end, with a file size limit.
TEST_F(LogFaultTest, FileSizeLimitKeepsEveryWholeLineBeforeIt) {
    const int code = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        const rlimit limit{kEarlier.size() + LinesBytes(5), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string efbig = "I/O error " + std::to_string(EFBIG);
        if (Roll(9) != efbig) // fails on the flush at the end
            return 1;
        if (SetLinesAfterEarlier() != 5 || window_.totalText.empty())
            return 2;
        window_.Check(Option::LogToFile, false);
        if (!Roll(3).empty() || window_.setLines.size() != 3)
            return 3; // the window goes on
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &none);
        window_.Check(Option::LogToFile);
        const std::size_t expected = kEarlier.size() + LinesBytes(5) + LinesBytes(2);
        return Roll(2).empty() && ReadFile(log_).size() == expected ? 0 : 4;
    });
    EXPECT_EQ(code, 0) << "1: message, 2: file, 3: next request, 4: log after the limit";
}

// A limit inside a line: the file is cut back after the last whole line, so the next request's
// first line never runs on from part of one. Also when the limit is met by a later hand-over of
// the buffer (64 KiB) than the first: the lines of the earlier ones stay.
TEST_F(LogFaultTest, WriteStoppedInsideALineLeavesOnlyWholeLines) {
    const struct {
        long whole; // set lines that fit before the limit
        std::size_t into;
        int sets;
    } rows[] = {{5, 1, 9}, {5, 17, 9}, {5, LineBytes(6) - 1, 9}, {3000, 9, 4000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.whole) + " lines and " + std::to_string(row.into));
        WriteFile(log_, kEarlier);
        const std::size_t wholeBytes = kEarlier.size() + LinesBytes(row.whole);
        const int code = RunInChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{wholeBytes + row.into, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            if (Roll(row.sets) != "I/O error " + std::to_string(EFBIG))
                return 1;
            if (ReadFile(log_).size() != wholeBytes)
                return 2;
            const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &none);
            return Roll(2).empty() ? 0 : 3;
        });
        EXPECT_EQ(code, 0) << "1: message, 2: not the whole lines, 3: next request";
        // Set numbers start again with every request: the whole lines, then the next two.
        const std::string text = ReadFile(log_);
        EXPECT_EQ(text.size(), wholeBytes + LinesBytes(2));
        EXPECT_EQ(text.compare(0, kEarlier.size(), kEarlier), 0);
        EXPECT_EQ(text.substr(wholeBytes, 24), "12/16/26 08:35:26 Set 1:");
    }
}

TEST_F(LogFaultTest, FileSizeLimitMidRequestStopsAtTheFailingSet) {
    const int code = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kEarlier.size() + LinesBytes(100) + 9, RLIM_INFINITY}; // in a line
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Enough sets to fill the 64 KiB buffer: the failure comes from a set's line.
        if (Roll(1'000'000) != "I/O error " + std::to_string(EFBIG))
            return 1;
        if (window_.setLines.size() >= 1'000'000 || window_.totalText != "0")
            return 2;
        return SetLinesAfterEarlier() == 100 ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "1: message, 2: partial state, 3: file";
}

TEST_F(LogFaultTest, TooManyOpenFiles) {
    const int code = RunInChild([&] {
        // The undefined-behaviour checker needs handles to check a type's first virtual call,
        // so the request and a log failure run once before the handles run out.
        window_.Set(Field::LogFile, folder_.File("missing.log"));
        if (Roll(1) != "File not found")
            return 3;
        window_.Set(Field::LogFile, log_);
        const rlimit limit{32, 32};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        std::vector<int> taken;
        for (int handle; (handle = ::open("/dev/null", O_RDONLY)) >= 0;)
            taken.push_back(handle);
        const std::string message = Roll(1);
        if (message != "Too many open files") {
            std::fprintf(stderr, "%s\n", message.c_str());
            return 1;
        }
        for (const int handle : taken)
            ::close(handle);
        return Roll(1).empty() && SetLinesAfterEarlier() == 1 ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "1: message, 2: next request, 3: first request";
}

#endif

TEST_F(LogFaultTest, FileRemovedOrReplacedByAFolderBetweenRequests) {
    ASSERT_EQ(Roll(2), "");
    std::filesystem::remove(log_);
    EXPECT_EQ(Roll(1), "File not found");
    EXPECT_FALSE(std::filesystem::exists(log_)) << "the log is never created";
    std::filesystem::create_directory(log_);
    EXPECT_EQ(Roll(1), "File access denied");
    std::filesystem::remove(log_);
    WriteFile(log_, kEarlier);
    EXPECT_EQ(Roll(3), "");
    EXPECT_EQ(SetLinesAfterEarlier(), 3);
}

TEST_F(LogFaultTest, SecondWriterHoldingTheLock) {
    const std::string busy = LockedMessage();
    {
        rolllog::RollLog other(log_, At(kMorning));
        EXPECT_EQ(Roll(1), busy);
        EXPECT_EQ(window_.totalText, "0") << "nothing shown past the open";
    }
    EXPECT_EQ(Roll(2), "");
    EXPECT_EQ(SetLinesAfterEarlier(), 2);
}

#ifndef _WIN32 // POSIX only: permissions by chmod, tried by a forked child that gives up root
// Root bypasses permissions, so these run in a child that gives up root. A folder the user may
// not write to still lets them append to a log in it; one they may not enter does not.
TEST_F(LogFaultTest, PermissionsForAnOrdinaryUser) {
    const std::string readOnly = folder_.File("read-only.log");
    WriteFile(readOnly, kEarlier);
    ::chmod(readOnly.c_str(), 0444);
    const std::filesystem::path locked = folder_.Path() / "locked";
    const std::filesystem::path closed = folder_.Path() / "closed";
    for (const auto& folder : {locked, closed}) {
        std::filesystem::create_directory(folder);
        WriteFile((folder / "dice.log").string(), kEarlier);
        ::chmod((folder / "dice.log").c_str(), 0666);
    }
    ::chmod(locked.c_str(), 0555);
    ::chmod(closed.c_str(), 0666);
    ::chmod(folder_.Path().c_str(), 0755);
    const int code = RunInChild([&] {
        if (!DropRoot())
            return 9;
        window_.Set(Field::LogFile, readOnly);
        if (Roll(1) != "File access denied")
            return 1;
        window_.Set(Field::LogFile, (closed / "dice.log").string());
        if (Roll(1) != "File access denied")
            return 2;
        window_.Set(Field::LogFile, (locked / "dice.log").string());
        return Roll(2).empty() ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "1: read-only file, 2: closed folder, 3: locked folder, 9: root";
    EXPECT_EQ(ReadFile(readOnly), kEarlier);
    EXPECT_EQ(ReadFile((locked / "dice.log").string()).size(), kEarlier.size() + LinesBytes(2));
}
#endif
