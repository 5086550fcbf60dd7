#pragma once
// Rolls the sets of one request: each set's total, and how often each face came up over all of
// them. The dice are drawn, summed and counted, never stored. A run of sets large enough to pay
// is shared among the pool's threads, so the results are the same whatever the number of
// threads: a run of many sets is cut between sets into pieces, each rolled from the generator
// jumped ahead to it by whichever thread is free; a run of few large sets is rolled a stretch of
// dice at a time, each cut into equal pieces that the threads take the same way.

#include "dice/FaceCounts.h"
#include "dice/SetDice.h"
#include "dice/SetSequence.h"
#include "dice/WorkerPool.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace dice {

class SetRoller {
public:
    // The fewest dice a run of sets must have to be shared among threads. Waking the threads and
    // waiting for them costs what one core takes to roll some number of dice (the benchmark
    // prints it as the pool's break-even); this bound lies several times above it, so that
    // sharing saves more than it costs.
    static constexpr std::uint64_t kSharedDice = std::uint64_t{1} << 18;
    // The most dice rolled at a stretch: a set of more is rolled a stretch at a time, so that
    // whoever waits hears from the roller in between.
    static constexpr std::uint64_t kStretchDice = std::uint64_t{1} << 22;
    // Rolls sets of the sequence, counting into counts, which has as many faces as the dice have
    // sides. A pool's threads each need counters of their own; allocating them may throw
    // RollError(kOutOfMemory). Where the counters would cost more than the dice, the request
    // stays on one thread.
    SetRoller(const SetSequence& sets, std::uint64_t count, FaceCounts& counts, WorkerPool& pool);

    // Rolls sets sets from first (counted from 0), writing each total into its slot of totals,
    // which has one for each set, or none where only their sum is wanted: storing totals nobody
    // reads costs more than rolling sets of a die. Calls lookUp after each stretch of dice but the
    // last. Returns the totals' wrapped sum, added up by the threads that rolled them: reading
    // another core's totals costs more than rolling them.
    std::int32_t Roll(std::uint64_t first, std::size_t sets, std::span<std::int32_t> totals,
                      const std::function<void()>& lookUp = {});
    // Adds what the other threads counted to the request's counters; call once, after the last
    // roll.
    void MergeCounts();

private:
    // The three ways of a run: sets without dice all have the total of none; many sets are cut
    // between sets among the threads; a few sets are rolled a stretch of dice at a time, each
    // stretch cut into equal pieces among the threads.
    std::int32_t RollWithoutDice(std::size_t sets, std::span<std::int32_t> totals) const;
    std::int32_t RollManySets(std::uint64_t first, std::size_t sets,
                              std::span<std::int32_t> totals);
    std::int32_t RollFewSets(std::uint64_t first, std::size_t sets, std::span<std::int32_t> totals,
                             const std::function<void()>& lookUp);
    // Whole sets first.. into totals, their faces counted by thread; returns their wrapped sum.
    std::uint32_t RollSets(unsigned thread, std::uint64_t first, std::size_t sets,
                           std::span<std::int32_t> totals);
    // The request's dice [begin, end) combined into parts, parts[0] being set begin / dice.
    void RollStretches(std::uint64_t begin, std::uint64_t end, std::span<SetDice> parts);
    void RollStretch(unsigned thread, std::size_t piece, std::uint64_t begin, std::uint64_t end,
                     std::uint64_t firstSet, std::span<SetDice> parts);

    SetSequence sets_;
    WorkerPool& pool_;
    unsigned threads_ = 1;
    std::vector<FaceCounts*> counts_; // one for each thread; the first is the request's
    std::vector<FaceCounts> workerCounts_;
    std::vector<SetDice> parts_;      // the sets of a run of few, as their dice are rolled
    std::vector<SetDice> apartParts_; // by piece: its part of a set an earlier piece began
    std::vector<char> hasApartPart_;
    std::vector<std::uint32_t> sums_; // by thread
};

} // namespace dice
