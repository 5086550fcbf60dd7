#include "rolllog/RollLog.h"

#include "rolllog/SetDiceText.h"
#include "rolllog/Timestamp.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace rolllog {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::int64_t kCtrlZWindow = 128;
constexpr char kCtrlZ = 26;

void AppendText(std::vector<char>& buffer, std::string_view text) {
    buffer.insert(buffer.end(), text.begin(), text.end());
}

} // namespace

std::time_t SystemClock() {
    return std::time(nullptr);
}

RollLog::RollLog(const std::string& name, Clock clock)
    : file_(PlatformFile::OpenExisting(name)), clock_(std::move(clock)) {
    CutAtCtrlZ();
    buffer_.reserve(kBufferSize + 256);
}

RollLog::~RollLog() {
    // Still usable here means the request failed elsewhere; nothing can report a failure now, so
    // the buffered lines are handed over as far as they go and file_ closes on its own.
    if (usable_)
        HandOver();
}

void RollLog::CutAtCtrlZ() {
    const std::int64_t size = file_.Size();
    const std::int64_t start = std::max<std::int64_t>(0, size - kCtrlZWindow);
    std::array<char, kCtrlZWindow> tail{};
    const auto length = static_cast<std::size_t>(size - start);
    file_.ReadAt(start, tail.data(), length);
    const auto* found = std::find(tail.data(), tail.data() + length, kCtrlZ);
    const std::int64_t end = start + (found - tail.data());
    if (end < size)
        file_.Truncate(end);
    file_.SeekTo(end);
    wholeEnd_ = end;
}

const std::string& RollLog::Timestamp() {
    // Lines come much faster than the clock moves: the text is made once per second.
    const std::time_t now = clock_();
    if (now != stampTime_) {
        stampText_ = TimestampText(now);
        stampTime_ = now;
    }
    return stampText_;
}

void RollLog::BufferSetLine(std::int32_t set, std::int32_t sides, std::int32_t total) {
    AppendText(buffer_, Timestamp());
    buffer_.push_back(' ');
    const std::size_t start = buffer_.size();
    buffer_.resize(start + kSetDiceTextSize);
    const char* end = WriteSetDiceText(buffer_.data() + start, set, sides, total);
    buffer_.resize(static_cast<std::size_t>(end - buffer_.data()));
    AppendText(buffer_, "\r\n");
}

void RollLog::WriteSetLine(std::int32_t set, std::int32_t sides, std::int32_t total) {
    if (Written written = WriteSetLines(set, sides, std::span(&total, 1)); written.failure)
        throw *written.failure;
}

RollLog::Written RollLog::WriteSetLines(std::int32_t firstSet, std::int32_t sides,
                                        std::span<const std::int32_t> totals) {
    for (std::size_t line = 0; line < totals.size(); ++line) {
        BufferSetLine(static_cast<std::int32_t>(firstSet + static_cast<std::int64_t>(line)), sides,
                      totals[line]);
        // A full buffer goes to the file before the next line, as a flush would.
        if (buffer_.size() >= kBufferSize) {
            usable_ = false;
            if (const int failure = HandOver(); failure != 0)
                return {line, IoFailure(failure)};
            usable_ = true;
        }
    }
    return {totals.size(), std::nullopt};
}

// Hands the buffered lines to the file; returns 0, or the system's error code. What was in the
// file before the request is never cut into.
int RollLog::HandOver() noexcept {
    int error = 0;
    const std::size_t written = file_.WriteSome(buffer_.data(), buffer_.size(), error);
    if (error != 0) {
        const auto lastLineEnd = std::string_view(buffer_.data(), written).rfind('\n');
        const std::size_t whole = lastLineEnd == std::string_view::npos ? 0 : lastLineEnd + 1;
        file_.TryTruncate(wholeEnd_ + static_cast<std::int64_t>(whole));
        return error;
    }
    wholeEnd_ += static_cast<std::int64_t>(written);
    buffer_.clear();
    return 0;
}

// After a failure the log takes no further operation, not even from the destructor: usable_
// is only set again once the operation has succeeded.
void RollLog::Flush() {
    usable_ = false;
    if (const int error = HandOver(); error != 0)
        throw IoFailure(error);
    usable_ = true;
}

void RollLog::Close() {
    Flush();
    usable_ = false;
    file_.Close();
}

} // namespace rolllog
