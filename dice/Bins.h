#pragma once
// The bins of a chart: a range of values cut into at most kMaxBins bins of equal width, so that
// a chart of a million faces or of every 32-bit total still has bars a person can see.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace dice {

// The values first..last in at most kMaxBins bins of equal width (the last one may be
// narrower), in order; no values, no bins. Every chart bar is one of these.
inline constexpr std::int32_t kMaxBins = 100;
class Bins {
public:
    Bins() = default;
    Bins(std::int64_t first, std::int64_t last) : first_(first), last_(last) {
        const std::int64_t values = last - first + 1;
        width_ = (values + kMaxBins - 1) / kMaxBins;
        count_ = static_cast<std::size_t>((values + width_ - 1) / width_);
    }

    std::size_t Count() const { return count_; }
    std::int64_t Width() const { return width_; }
    // The bin that holds value, which must lie within first..last.
    std::size_t Of(std::int64_t value) const {
        const auto offset = static_cast<std::uint64_t>(value - first_);
        // Most charts have a bin for each value, and then no division.
        return static_cast<std::size_t>(width_ == 1 ? offset
                                                    : offset / static_cast<std::uint64_t>(width_));
    }
    bool Holds(std::int64_t value) const { return count_ > 0 && value >= first_ && value <= last_; }
    // The first and last value of bin.
    std::int64_t First() const { return first_; }
    std::int64_t Last() const { return last_; }
    std::int64_t First(std::size_t bin) const {
        return first_ + static_cast<std::int64_t>(bin) * width_;
    }
    std::int64_t Last(std::size_t bin) const { return std::min(First(bin) + width_ - 1, last_); }

private:
    std::int64_t first_ = 0;
    std::int64_t last_ = -1;
    std::int64_t width_ = 1;
    std::size_t count_ = 0;
};

} // namespace dice
