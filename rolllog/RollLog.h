#pragma once
// The roll log: a plain-text record of set totals, appended to an existing file.
//
// Each line is "<timestamp> Set <j>: 1d<sides>=<total>" ending in CR LF, the timestamp in the
// user's date and time formats (Timestamp.h).
// Opening cuts the file before the first Ctrl-Z byte found in its last 128 bytes. The file only
// ever grows by whole lines: a write the system stops part-way is cut back after the last whole
// line it took, so a failed request never leaves part of a record for the next to run into.

#include "rolllog/LogError.h"
#include "rolllog/PlatformFile.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rolllog {

// The clock the timestamps come from; tests pass a fixed one.
using Clock = std::function<std::time_t()>;
std::time_t SystemClock();

class RollLog {
public:
    // Opens the named existing file for appending; it is not created when missing.
    RollLog(const std::string& name, Clock clock);
    RollLog(const RollLog&) = delete;
    RollLog& operator=(const RollLog&) = delete;
    // A log that is still open hands what it has buffered to the file and closes, so that lines
    // written before a failure elsewhere are kept; a log that has failed is only closed.
    ~RollLog();

    void WriteSetLine(std::int32_t set, std::int32_t sides, std::int32_t total);
    // What a batch of lines came to: how many were written, and, where the file refused the
    // buffer a line filled, the failure. It is handed back, not thrown, so that the caller can
    // first settle what came before it, and then throws it; the log takes no further line.
    struct [[nodiscard]] Written {
        std::size_t lines = 0;
        std::optional<LogError> failure;
    };
    // Writes the lines of sets firstSet, firstSet + 1, ..., one for each of totals, exactly as
    // that many WriteSetLine calls would: all of them, or those before the line that failed.
    Written WriteSetLines(std::int32_t firstSet, std::int32_t sides,
                          std::span<const std::int32_t> totals);
    void Flush();
    void Close();

private:
    void CutAtCtrlZ();
    void BufferSetLine(std::int32_t set, std::int32_t sides, std::int32_t total);
    int HandOver() noexcept;
    const std::string& Timestamp();

    PlatformFile file_;
    Clock clock_;
    std::vector<char> buffer_;  // whole lines only
    std::int64_t wholeEnd_ = 0; // where the file ends: after the last line handed over
    std::time_t stampTime_ = -1;
    std::string stampText_;
    bool usable_ = true;
};

} // namespace rolllog
