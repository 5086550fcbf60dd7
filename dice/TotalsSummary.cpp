/*
 * Gathers the count, extremes, sum and sum of squares of a run of totals, the sums taken over
 * distances from the first total. Add feeds in a stretch, Merge joins two partial results by
 * moving one onto the other's origin, and Summary derives mean and deviation from the sums.
 */
#include "dice/TotalsSummary.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dice {

void TotalsSummariser::Add(std::span<const std::int32_t> totals) {
    if (totals.empty())
        return;
    // The first total seeds the extremes, which would otherwise start from 0, and fixes the
    // origin; later stretches must keep it, as the stored sums are relative to it.
    if (count_ == 0)
        shift_ = smallest_ = largest_ = totals.front();
    // Four sums of squares, so that the additions do not wait on each other.
    std::array<double, 4> squares{};
    std::int32_t smallest = smallest_, largest = largest_;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const std::int32_t total = totals[i];
        smallest = std::min(smallest, total);
        largest = std::max(largest, total);
        const std::int64_t distance = total - shift_;
        sum += distance;
        squares[i % 4] += static_cast<double>(distance) * static_cast<double>(distance);
    }
    smallest_ = smallest;
    largest_ = largest;
    sum_ += sum;
    squares_ += (squares[0] + squares[1]) + (squares[2] + squares[3]);
    count_ += static_cast<std::int64_t>(totals.size());
}

void TotalsSummariser::Merge(const TotalsSummariser& other) {
    if (other.count_ == 0)
        return;
    if (count_ == 0) {
        *this = other;
        return;
    }
    // The other's distances are from its own first total: moved by step to this one's,
    // sum (d + step)^2 = squares + 2 step sum + count step^2.
    const std::int64_t step = other.shift_ - shift_;
    const auto stepped = static_cast<double>(step);
    // Totals 10, 12 merged with 15, 16: step is 5, sum_ becomes 2 + 1 + 10 = 13, squares_ 4 + 1 +
    // 10 + 50 = 65.
    sum_ += other.sum_ + other.count_ * step;
    squares_ += other.squares_ + 2 * stepped * static_cast<double>(other.sum_) +
                static_cast<double>(other.count_) * stepped * stepped;
    smallest_ = std::min(smallest_, other.smallest_);
    largest_ = std::max(largest_, other.largest_);
    count_ += other.count_;
}

TotalsSummary TotalsSummariser::Summary() const {
    TotalsSummary summary;
    if (count_ == 0)
        return summary;
    const auto n = static_cast<double>(count_);
    const double meanDistance = static_cast<double>(sum_) / n;
    summary.count = count_;
    summary.mean = static_cast<double>(shift_) + meanDistance;
    summary.smallest = smallest_;
    summary.largest = largest_;
    // Dividing by n - 1 needs two totals; rounding may leave the difference just below zero, hence
    // the floor before the root.
    if (count_ > 1)
        summary.standardDeviation = std::sqrt(
            std::max(0.0, (squares_ - meanDistance * static_cast<double>(sum_)) / (n - 1)));
    return summary;
}

} // namespace dice
