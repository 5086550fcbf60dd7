#include "dice/SetSequence.h"

#include "dice/RollError.h"

#include <algorithm>
#include <vector>

namespace dice {
namespace {

// What a pass over every total hands on at a time, for each thread.
constexpr std::uint64_t kStretchSets = std::uint64_t{1} << 16;

} // namespace

std::int32_t SetSequence::Next(RandomSource& random) const {
    SetDice set;
    const std::uint64_t dice = DicePerSet();
    if (dice > 0)
        ForEachSet(
            random, 1, dice, dice_.Sides(), [](int, std::uint64_t) {},
            [&set](SetDice rolled) { set = rolled; });
    return TotalOf(set);
}

void SetSequence::Totals(std::uint64_t first, std::span<std::int32_t> totals) const {
    const std::uint64_t dice = DicePerSet();
    if (dice == 0) {
        std::fill(totals.begin(), totals.end(), TotalOf({}));
        return;
    }
    RandomSource random = Before(first);
    auto out = totals.begin();
    ForEachSet(
        random, totals.size(), dice, dice_.Sides(), [](int, std::uint64_t) {},
        [&](SetDice set) { *out++ = TotalOf(set); });
}

void SetSequence::ForEachTotals(std::uint64_t count, WorkerPool& pool, const Visit& visit) const {
    const unsigned threads = pool.Threads();
    const std::uint64_t stretch = std::min(count, kStretchSets);
    std::vector<std::int32_t> totals = OrOutOfMemory(
        [&] { return std::vector<std::int32_t>(static_cast<std::size_t>(stretch) * threads); });
    const std::span<std::int32_t> all(totals);
    // Each round rolls one stretch a thread, then visits them in order on this thread.
    for (std::uint64_t first = 0; first < count; first += stretch * threads) {
        const auto part = [&](unsigned piece) {
            const std::uint64_t begin = std::min(count, first + stretch * piece);
            const std::uint64_t end = std::min(count, begin + stretch);
            return all.subspan(static_cast<std::size_t>(stretch * piece),
                               static_cast<std::size_t>(end - begin));
        };
        const auto roll = [&](unsigned piece) { Totals(first + stretch * piece, part(piece)); };
        if (threads > 1 && count - first > stretch)
            pool.Run(roll);
        else
            roll(0);
        for (unsigned piece = 0; piece < threads; ++piece)
            if (!part(piece).empty())
                visit(part(piece));
    }
}

} // namespace dice
