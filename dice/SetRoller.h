#pragma once
// Rolls the sets of one request: for each set, what its dice come to before the set total rule,
// and how often each face came up over all of them. The dice are drawn, summed and counted, never
// stored. A run of sets large enough to pay is shared among the pool's threads, each rolling its
// own stretch of dice from the generator jumped ahead to it, so the results are the same whatever
// the number of threads.

#include "dice/DieSequence.h"
#include "dice/FaceCounts.h"
#include "dice/WorkerPool.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace dice {

// One set's dice: their wrapped sum and the lowest of them.
struct SetDice {
    std::int32_t sum = 0;
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
};

class SetRoller {
public:
    // The fewest dice a run of sets must have to be shared among threads. Waking the threads and
    // waiting for them costs what one core takes to roll some number of dice (the benchmark
    // prints it as the pool's break-even); this bound lies several times above it, so that
    // sharing saves more than it costs.
    static constexpr std::uint64_t kSharedDice = std::uint64_t{1} << 18;

    // Rolls the sets of dice, counting into counts, which has dice.Sides() faces. A pool's
    // threads each need counters of their own; allocating them may throw RollError(kOutOfMemory).
    // Where the counters would cost more than the dice, the request stays on one thread.
    SetRoller(const DieSequence& dice, std::uint64_t sets, FaceCounts& counts, WorkerPool& pool);

    // Rolls sets first, first + 1, ... (counted from 0), one for each slot of sets.
    void Roll(std::uint64_t first, std::span<SetDice> sets);
    // Adds what the other threads counted to the request's counters; call once, after the last
    // roll.
    void MergeCounts();

private:
    // Rolls the request's dice [begin, end) as piece of Roll(first, sets).
    void RollPiece(unsigned piece, std::uint64_t begin, std::uint64_t end, std::uint64_t first,
                   std::span<SetDice> sets);

    DieSequence dice_;
    WorkerPool& pool_;
    unsigned threads_ = 1;
    std::vector<FaceCounts*> counts_; // one for each thread; the first is the request's
    std::vector<FaceCounts> workerCounts_;
    std::vector<SetDice> heads_; // a piece's part of a set that an earlier piece began
    std::vector<char> hasHead_;
};

} // namespace dice
