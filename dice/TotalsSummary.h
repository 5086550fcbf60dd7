#pragma once
// A summary of set totals for the set chart: how many, their mean and standard deviation, the
// smallest and the largest, gathered in one pass that threads can share.

#include <cstdint>
#include <span>

namespace dice {

struct TotalsSummary {
    std::int64_t count = 0;
    double mean = 0;
    double standardDeviation = 0;
    std::int32_t smallest = 0;
    std::int32_t largest = 0;
};

// Summarises totals handed over a stretch at a time, in order, in one pass. The sums are of each
// total's distance from the first, which keeps the variance exact where the totals are large and
// close together, and the loop free of divisions.
class TotalsSummariser {
public:
    void Add(std::span<const std::int32_t> totals);
    // Takes in what another summariser was handed, as if it had been handed here after
    // everything before: a pass shared among threads summarises each thread's piece apart.
    void Merge(const TotalsSummariser& other);
    TotalsSummary Summary() const;

private:
    std::int64_t count_ = 0;
    std::int64_t shift_ = 0;
    std::int64_t sum_ = 0; // at most 2^31 distances below 2^32 each
    double squares_ = 0;
    std::int32_t smallest_ = 0;
    std::int32_t largest_ = 0;
};

inline TotalsSummary Summarise(std::span<const std::int32_t> totals) {
    TotalsSummariser summariser;
    summariser.Add(totals);
    return summariser.Summary();
}

} // namespace dice
