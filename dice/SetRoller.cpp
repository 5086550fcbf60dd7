#include "dice/SetRoller.h"

#include "dice/Dice.h"
#include "dice/Int32.h"
#include "dice/RollError.h"

#include <algorithm>
#include <array>

namespace dice {
namespace {

constexpr SetDice Combine(SetDice a, SetDice b) {
    return {WrapAdd(a.sum, b.sum), std::min(a.lowest, b.lowest)};
}

// Dice of at most kTallySides sides, in runs of at least kTallyDicePerSide for each side, are
// tallied by face as they are drawn, in four tallies that take turns so that no increment waits
// on the one before; the sum and the lowest die follow from the tally.
constexpr std::int32_t kTallySides = 256;
constexpr std::uint64_t kTallyDicePerSide = 8;

SetDice TallyPart(RandomSource& random, std::int32_t sides, std::uint64_t count,
                  FaceCounts& counts) {
    std::array<std::array<std::uint32_t, kTallySides + 1>, 4> tally; // NOLINT: by die, 1..sides
    for (auto& lane : tally)
        std::fill_n(lane.begin(), sides + 1, 0u);
    ForEachDie(random, count, sides, [&tally](int lane, std::uint64_t die) {
        ++tally[static_cast<std::size_t>(lane)][die];
    });

    SetDice part;
    std::uint32_t sum = 0;
    for (std::int32_t face = sides; face >= 1; --face) {
        const auto slot = static_cast<std::size_t>(face);
        const std::uint32_t times =
            tally[0][slot] + tally[1][slot] + tally[2][slot] + tally[3][slot];
        if (times == 0)
            continue;
        counts.Count(face, static_cast<std::int32_t>(times));
        sum += times * static_cast<std::uint32_t>(face);
        part.lowest = face;
    }
    part.sum = static_cast<std::int32_t>(sum);
    return part;
}

// Draws count dice of sides from random, counting them; returns their sum and lowest.
SetDice RollPart(RandomSource& random, std::int32_t sides, std::uint64_t count,
                 FaceCounts& counts) {
    if (sides <= kTallySides && count >= kTallyDicePerSide * static_cast<std::uint64_t>(sides))
        return TallyPart(random, sides, count, counts);
    std::uint32_t sum = 0;
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    ForEachDie(random, count, sides, [&](int, std::uint64_t rolled) {
        const auto die = static_cast<std::int32_t>(rolled);
        counts.Count(die);
        sum += static_cast<std::uint32_t>(die);
        lowest = std::min(lowest, die);
    });
    return {static_cast<std::int32_t>(sum), lowest};
}

// A counter for each of faces, all 0, or RollError(kOutOfMemory).
FaceCounts MakeCounters(std::int32_t faces) {
    return OrOutOfMemory([faces] {
        return FaceCounts(std::vector<std::int32_t>(static_cast<std::size_t>(faces) + 1));
    });
}

} // namespace

SetRoller::SetRoller(const DieSequence& dice, std::uint64_t sets, FaceCounts& counts,
                     WorkerPool& pool)
    : dice_(dice), pool_(pool) {
    // Each further thread needs a counter for every face, and merging them reads them all: worth
    // it only where the dice far outnumber the faces.
    const std::uint64_t allDice = sets * dice.DicePerSet();
    const auto faces = static_cast<std::uint64_t>(dice.Sides());
    if (pool.Threads() > 1 && allDice >= kSharedDice && faces <= allDice / 64 &&
        faces <= (std::uint64_t{1} << 20))
        threads_ = pool.Threads();
    counts_.push_back(&counts);
    workerCounts_.reserve(threads_ - 1);
    for (unsigned thread = 1; thread < threads_; ++thread)
        counts_.push_back(&workerCounts_.emplace_back(MakeCounters(dice.Sides())));
    heads_.resize(threads_);
    hasHead_.resize(threads_);
}

void SetRoller::Roll(std::uint64_t first, std::span<SetDice> sets) {
    const std::uint64_t perSet = dice_.DicePerSet();
    const std::uint64_t begin = first * perSet;
    const std::uint64_t dice = sets.size() * perSet;
    if (threads_ == 1 || dice < kSharedDice) {
        RollPiece(0, begin, begin + dice, first, sets);
        return;
    }
    // Equal stretches of dice, whatever the sets: a few large sets share out as well as many
    // small ones.
    pool_.Run([&](unsigned piece) {
        RollPiece(piece, begin + dice * piece / threads_, begin + dice * (piece + 1) / threads_,
                  first, sets);
    });
    for (unsigned piece = 1; piece < threads_; ++piece)
        if (hasHead_[piece]) {
            const std::uint64_t set = (begin + dice * piece / threads_) / perSet;
            sets[set - first] = Combine(sets[set - first], heads_[piece]);
        }
}

void SetRoller::RollPiece(unsigned piece, std::uint64_t begin, std::uint64_t end,
                          std::uint64_t first, std::span<SetDice> sets) {
    const std::uint64_t perSet = dice_.DicePerSet();
    FaceCounts& counts = *counts_[piece];
    RandomSource random = dice_.Before(begin);
    const auto setEnd = [perSet](std::uint64_t die) { return (die / perSet + 1) * perSet; };
    std::uint64_t die = begin;
    // A piece that begins inside a set keeps its part apart: the piece before writes that set.
    hasHead_[piece] = die < end && die % perSet != 0;
    if (hasHead_[piece]) {
        const std::uint64_t partEnd = std::min(end, setEnd(die));
        heads_[piece] = RollPart(random, dice_.Sides(), partEnd - die, counts);
        die = partEnd;
    }
    while (die < end) {
        const std::uint64_t partEnd = std::min(end, setEnd(die));
        sets[die / perSet - first] = RollPart(random, dice_.Sides(), partEnd - die, counts);
        die = partEnd;
    }
}

void SetRoller::MergeCounts() {
    for (const FaceCounts& counts : workerCounts_)
        counts_[0]->Add(counts);
}

} // namespace dice
