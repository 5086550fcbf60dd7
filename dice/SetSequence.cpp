/*
 * Recomputes set totals from the generator's position, so nothing is read back from storage. A
 * pass over many sets rolls one stretch at a time into each piece's own slice of a shared buffer,
 * then calls the visitor, which must take what it needs before the next stretch overwrites the
 * slice.
 */
#include "dice/SetSequence.h"

#include "dice/Kernels.h"
#include "dice/RollError.h"

#include <algorithm>
#include <vector>

namespace dice {

std::int32_t SetSequence::RollSet(RandomSource& random) const {
    SetDice set;
    const std::uint64_t dice = DicePerSet();
    // ForEachSet needs at least one die; without dice the default SetDice goes to the rule.
    if (dice > 0)
        ForEachSet(
            random, 1, dice, dice_.Sides(), [](int, std::uint64_t) {},
            [&set](SetDice rolled) { set = rolled; });
    return TotalOf(set);
}

void SetSequence::Totals(std::uint64_t first, std::span<std::int32_t> totals) const {
    const std::uint64_t dice = DicePerSet();
    // Linear() holds only for sets with dice, so this case never reaches the kernels.
    if (dice == 0) {
        std::fill(totals.begin(), totals.end(), TotalOf({}));
        return;
    }
    RandomSource random = Before(first);
    TakenKernels().rollSets(random, dice, dice_.Sides(), Linear(), totals.size(), totals, {});
}

void SetSequence::ForEachTotals(std::uint64_t count, WorkerPool& pool, const Visit& visit,
                                const std::function<void()>& lookUp) const {
    const unsigned pieces = count >= kStretchSets ? pool.Threads() : 1;
    const std::uint64_t stretch = std::min(count, kStretchSets);
    std::vector<std::int32_t> totals = OrOutOfMemory(
        [&] { return std::vector<std::int32_t>(static_cast<std::size_t>(stretch) * pieces); });
    const auto roll = [&](unsigned piece) {
        const auto mine = std::span(totals).subspan(static_cast<std::size_t>(stretch * piece),
                                                    static_cast<std::size_t>(stretch));
        // The next piece begins at this same expression, so no set is skipped or repeated: 200000
        // sets in 3 pieces end piece 0 at 66666, visited as 65536 and then 1130.
        const std::uint64_t end = count * (piece + 1) / pieces;
        for (std::uint64_t first = count * piece / pieces; first < end; first += stretch) {
            const auto part = mine.first(static_cast<std::size_t>(std::min(stretch, end - first)));
            Totals(first, part);
            visit(piece, part);
            if (piece == 0 && lookUp) // the calling thread's piece
                lookUp();
        }
    };
    if (pieces > 1)
        pool.Run(roll);
    else
        roll(0);
}

} // namespace dice
