#include "dice/SetRoller.h"

#include "dice/Dice.h"
#include "dice/FaceTable.h"
#include "dice/Int32.h"
#include "dice/Kernels.h"
#include "dice/RollError.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace dice {
namespace {

// A run of many sets is cut between sets where each thread gets at least this many: fewer make
// a run of few sets, whose parts take a slot each.
constexpr std::size_t kManySetsPerThread = 64;
// A run cut between sets is cut into this many pieces for each thread, which the threads take in
// turn as each is free: a thread that wakes late, or that the system gives its core to another
// program meanwhile, holds the others up by a piece at most.
constexpr std::size_t kPiecesPerThread = 4;
// Each piece begins at a multiple of this many sets: a whole round of every path's lanes.
constexpr std::size_t kPieceStart = kWidestRound;
static_assert(kManySetsPerThread % kPieceStart == 0,
              "a thread's least share of a run ends at a whole round");
// Each further thread needs a counter for every face, and merging them reads them all: the
// threads share a request only where its dice are at least this many times its faces, and its
// faces at most kMostSharedFaces.
constexpr std::uint64_t kSharedDicePerFace = 64;
constexpr std::uint64_t kMostSharedFaces = std::uint64_t{1} << 20;

// Draws count dice of sides from random, counting them; returns their sum and lowest. A part of
// enough dice for each side tallies them, and takes its sum and lowest from the tally; one of
// fewer counts each die as it comes.
SetDice RollPart(RandomSource& random, std::int32_t sides, std::uint64_t count,
                 FaceCounts& counts) {
    if (TalliesItsOwnDice(sides, count)) {
        std::array<std::uint32_t, kTallySides + 1> table{};
        const FaceTable tally = std::span(table).first(static_cast<std::size_t>(sides) + 1);
        TakenKernels().tally(random, count, sides, tally);
        AddTo(counts, tally);
        return DiceOf(tally);
    }
    SetDice part;
    ForEachSet(
        random, 1, count, sides,
        [&counts](int, std::uint64_t die) { counts.Count(static_cast<std::int32_t>(die)); },
        [&part](SetDice set) { part = set; });
    return part;
}

// Rolls a piece's sets one after another, by the kernels taken, into totals (a slot for each, or
// none); returns their wrapped sum. The piece counts few faces into a table of its own on its
// stack, and adds it to counts at the end: the counters of the threads lie side by side in memory,
// and a count stored into a cache line another core is writing waits for it.
std::uint32_t RollPiece(RandomSource& random, std::uint64_t perSet, std::int32_t sides,
                        LinearTotal rule, std::uint64_t sets, std::span<std::int32_t> totals,
                        FaceCounts& counts) {
    const Kernels& kernels = TakenKernels();
    if (sides > kTallySides)
        return kernels.rollSets(random, perSet, sides, rule, sets, totals, counts.Wrapping());
    std::array<std::uint32_t, kTallySides + 1> table{};
    const FaceTable own = std::span(table).first(static_cast<std::size_t>(sides) + 1);
    const std::uint32_t sum = kernels.rollSets(random, perSet, sides, rule, sets, totals, own);
    AddTo(counts, own);
    return sum;
}

// The slots of count sets from begin, of totals that has a slot for each set or none.
std::span<std::int32_t> SlotsOf(std::span<std::int32_t> totals, std::size_t begin,
                                std::size_t count) {
    return totals.empty() ? totals : totals.subspan(begin, count);
}

// A counter for each of faces, all 0, or RollError(kOutOfMemory).
FaceCounts MakeCounters(std::int32_t faces) {
    return OrOutOfMemory([faces] {
        return FaceCounts(std::vector<std::int32_t>(static_cast<std::size_t>(faces) + 1));
    });
}

} // namespace

SetRoller::SetRoller(const SetSequence& sets, std::uint64_t count, FaceCounts& counts,
                     WorkerPool& pool)
    : sets_(sets), pool_(pool) {
    const std::uint64_t allDice = count * sets.DicePerSet();
    const auto faces = static_cast<std::uint64_t>(sets.Dice().Sides());
    if (pool.Threads() > 1 && allDice >= kSharedDice && faces <= allDice / kSharedDicePerFace &&
        faces <= kMostSharedFaces)
        threads_ = pool.Threads();
    counts_.push_back(&counts);
    workerCounts_.reserve(threads_ - 1);
    for (unsigned thread = 1; thread < threads_; ++thread)
        counts_.push_back(&workerCounts_.emplace_back(MakeCounters(sets.Dice().Sides())));
    parts_ = OrOutOfMemory([&] { return std::vector<SetDice>(threads_ * kManySetsPerThread); });
    apartParts_.resize(threads_ * kPiecesPerThread);
    hasApartPart_.resize(threads_ * kPiecesPerThread);
    sums_.resize(threads_);
}

std::int32_t SetRoller::Roll(std::uint64_t first, std::size_t sets, std::span<std::int32_t> totals,
                             const std::function<void()>& lookUp) {
    CheckedSlots(totals, sets);
    if (sets_.DicePerSet() == 0)
        return RollWithoutDice(sets, totals);
    if (sets >= threads_ * kManySetsPerThread)
        return RollManySets(first, sets, totals);
    return RollFewSets(first, sets, totals, lookUp);
}

std::int32_t SetRoller::RollWithoutDice(std::size_t sets, std::span<std::int32_t> totals) const {
    const std::int32_t total = sets_.TotalOf({});
    std::fill(totals.begin(), totals.end(), total);
    return WrapMul(total, static_cast<std::int32_t>(sets));
}

std::int32_t SetRoller::RollManySets(std::uint64_t first, std::size_t sets,
                                     std::span<std::int32_t> totals) {
    if (threads_ == 1 || sets * sets_.DicePerSet() < kSharedDice)
        return static_cast<std::int32_t>(RollSets(0, first, sets, totals));
    const std::size_t pieces = std::min(sets / kPieceStart, threads_ * kPiecesPerThread);
    // Piece p begins at its share of the sets, down to a multiple of kPieceStart; pieces hold at
    // least that many sets, so none is empty.
    const auto begins = [&](std::size_t piece) {
        return piece == pieces ? sets : sets * piece / pieces / kPieceStart * kPieceStart;
    };
    std::atomic<std::size_t> next{0};
    std::fill(sums_.begin(), sums_.end(), 0u);
    // Whoever is free takes the next piece: shared, so that a worker still waiting for a core
    // when the pieces are all taken holds nobody up.
    pool_.RunShared([&](unsigned thread) {
        for (std::size_t piece; (piece = next.fetch_add(1, std::memory_order_relaxed)) < pieces;) {
            const std::size_t begin = begins(piece), end = begins(piece + 1);
            sums_[thread] +=
                RollSets(thread, first + begin, end - begin, SlotsOf(totals, begin, end - begin));
        }
    });
    std::uint32_t sum = 0;
    for (const std::uint32_t part : sums_)
        sum += part;
    return static_cast<std::int32_t>(sum);
}

std::int32_t SetRoller::RollFewSets(std::uint64_t first, std::size_t sets,
                                    std::span<std::int32_t> totals,
                                    const std::function<void()>& lookUp) {
    const std::uint64_t perSet = sets_.DicePerSet();
    const std::span<SetDice> parts = std::span(parts_).first(sets);
    std::fill(parts.begin(), parts.end(), SetDice{});
    const std::uint64_t begin = first * perSet, end = begin + sets * perSet;
    for (std::uint64_t at = begin; at < end; at += kStretchDice) {
        if (at != begin && lookUp)
            lookUp();
        const std::uint64_t stretchEnd = std::min(end, at + kStretchDice);
        RollStretches(at, stretchEnd, parts.subspan(static_cast<std::size_t>(at / perSet - first)));
    }
    std::uint32_t sum = 0;
    for (std::size_t set = 0; set < sets; ++set) {
        const std::int32_t total = sets_.TotalOf(parts[set]);
        sum += static_cast<std::uint32_t>(total);
        if (!totals.empty())
            totals[set] = total;
    }
    return static_cast<std::int32_t>(sum);
}

std::uint32_t SetRoller::RollSets(unsigned thread, std::uint64_t first, std::size_t sets,
                                  std::span<std::int32_t> totals) {
    RandomSource random = sets_.Before(first);
    return RollPiece(random, sets_.DicePerSet(), sets_.Dice().Sides(), sets_.Linear(), sets, totals,
                     *counts_[thread]);
}

void SetRoller::RollStretches(std::uint64_t begin, std::uint64_t end, std::span<SetDice> parts) {
    const std::uint64_t perSet = sets_.DicePerSet();
    const std::uint64_t dice = end - begin;
    const std::uint64_t firstSet = begin / perSet;
    if (threads_ == 1 || dice < kSharedDice) {
        RollStretch(0, 0, begin, end, firstSet, parts);
        return;
    }
    // Equal pieces of dice, whatever the sets: a few large sets share out as well as many small
    // ones. Whoever is free takes the next, as with many sets.
    const std::size_t pieces = apartParts_.size();
    const auto begins = [&](std::size_t piece) { return begin + dice * piece / pieces; };
    std::atomic<std::size_t> next{0};
    pool_.RunShared([&](unsigned thread) {
        for (std::size_t piece; (piece = next.fetch_add(1, std::memory_order_relaxed)) < pieces;)
            RollStretch(thread, piece, begins(piece), begins(piece + 1), firstSet, parts);
    });
    for (std::size_t piece = 1; piece < pieces; ++piece)
        if (hasApartPart_[piece]) {
            SetDice& part = parts[begins(piece) / perSet - firstSet];
            part = Combine(part, apartParts_[piece]);
        }
}

void SetRoller::RollStretch(unsigned thread, std::size_t piece, std::uint64_t begin,
                            std::uint64_t end, std::uint64_t firstSet, std::span<SetDice> parts) {
    const std::uint64_t perSet = sets_.DicePerSet();
    FaceCounts& counts = *counts_[thread];
    RandomSource random = sets_.Dice().Before(begin);
    const auto setEnd = [perSet](std::uint64_t die) { return (die / perSet + 1) * perSet; };
    std::uint64_t die = begin;
    // A later piece that begins inside a set keeps its part apart: the piece before it
    // holds that set's slot.
    hasApartPart_[piece] = piece > 0 && die < end && die % perSet != 0;
    if (hasApartPart_[piece]) {
        const std::uint64_t partEnd = std::min(end, setEnd(die));
        apartParts_[piece] = RollPart(random, sets_.Dice().Sides(), partEnd - die, counts);
        die = partEnd;
    }
    while (die < end) {
        const std::uint64_t partEnd = std::min(end, setEnd(die));
        SetDice& part = parts[static_cast<std::size_t>(die / perSet - firstSet)];
        part = Combine(part, RollPart(random, sets_.Dice().Sides(), partEnd - die, counts));
        die = partEnd;
    }
}

void SetRoller::MergeCounts() {
    for (const FaceCounts& counts : workerCounts_)
        counts_[0]->Add(counts);
}

} // namespace dice
