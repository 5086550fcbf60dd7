#pragma once
// The sets of one request. Set k's dice are the draws k * n .. k * n + n - 1 of the request's
// die sequence, so its total follows from where the generator stood at the start of the request,
// as every die does: the set list shows a line by rolling its set again rather than keeping its
// total, and a pass over every total can be shared among threads.

#include "dice/Dice.h"
#include "dice/DieSequence.h"
#include "dice/SetDice.h"
#include "dice/WorkerPool.h"

#include <cstdint>
#include <functional>
#include <span>

namespace dice {

class SetSequence {
public:
    SetSequence() = default;
    // n is the request's dice count as entered (0 or less: sets without dice), dice its die
    // sequence, with max(n, 0) dice per set.
    SetSequence(const DieSequence& dice, std::int32_t n, std::int32_t bonus, SetOptions options)
        : dice_(dice), n_(n), bonus_(bonus), options_(options) {}

    const DieSequence& Dice() const { return dice_; }
    std::uint64_t DicePerSet() const { return dice_.DicePerSet(); }

    // The set total rule, with the request's dice count, bonus and options.
    std::int32_t TotalOf(SetDice set) const {
        return SetTotal(n_, set.sum, set.lowest, bonus_, options_);
    }
    // The same rule for sets of at least one die, as the kernels take it.
    LinearTotal Linear() const { return LinearTotal::For(n_, bonus_, options_); }
    // The generator just before set k (counted from 0).
    RandomSource Before(std::uint64_t k) const { return dice_.Before(k * DicePerSet()); }
    // Rolls the set whose dice start at random, moving random past them; returns its total.
    std::int32_t RollSet(RandomSource& random) const;
    // Set k's total.
    std::int32_t Total(std::uint64_t k) const {
        RandomSource random = Before(k);
        return RollSet(random);
    }
    // The totals of sets first, first + 1, ..., one for each slot of totals.
    void Totals(std::uint64_t first, std::span<std::int32_t> totals) const;
    // Hands visit(piece, stretch) the totals of sets 0 .. count - 1, a stretch at a time. The
    // sets are cut into pool.Threads() pieces of consecutive sets, each rolled and visited on a
    // thread of its own, in order within the piece: piece 0 holds the first sets, and so on.
    // What visit gathers stays with its thread's piece until the pass is over, so that no core
    // reads another's totals. lookUp, where given, is called on the calling thread after each
    // stretch of its piece: a long pass lets its caller look up meanwhile.
    using Visit = std::function<void(unsigned piece, std::span<const std::int32_t> totals)>;
    // The most totals a pass hands visit at a time, for each thread.
    static constexpr std::uint64_t kStretchSets = std::uint64_t{1} << 16;
    void ForEachTotals(std::uint64_t count, WorkerPool& pool, const Visit& visit,
                       const std::function<void()>& lookUp = {}) const;

private:
    DieSequence dice_;
    std::int32_t n_ = 0;
    std::int32_t bonus_ = 0;
    SetOptions options_;
};

} // namespace dice
