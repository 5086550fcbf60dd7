// The scalar walk's kernels: RandomSource::ForEachDraw's four lanes, on every processor. Its
// rolls of sets count faces one of three ways, chosen once a roll by the dice's sides and how
// many a set has.

#include "dice/Kernels.h"
#include "dice/SetDice.h"

#include <algorithm>
#include <array>

namespace dice {
namespace {

// Four tallies that take turns, one for each lane of ForEachDraw, so that no increment waits on
// the one before.
class Tally {
public:
    explicit Tally(std::int32_t sides) : sides_(sides) {
        for (auto& lane : lanes_)
            std::fill_n(lane.begin(), sides + 1, 0u);
    }
    void operator()(int lane, std::uint64_t die) { ++lanes_[static_cast<std::size_t>(lane)][die]; }
    // Adds the four tallies to counts.
    void AddTo(FaceTable counts) const {
        for (std::size_t face = 1; face <= static_cast<std::size_t>(sides_); ++face)
            counts[face] += lanes_[0][face] + lanes_[1][face] + lanes_[2][face] + lanes_[3][face];
    }

private:
    std::int32_t sides_;
    using Lane = std::array<std::uint32_t, kTallySides + 1>; // by die, 1..sides
    std::array<Lane, 4> lanes_;
};

void TallyDice(RandomSource& random, std::uint64_t count, std::int32_t sides, FaceTable counts) {
    CheckFaceTable(counts, sides, false);
    if (sides > kTallySides) {
        ForEachDie(random, count, sides, [counts](int, std::uint64_t die) { ++counts[die]; });
        return;
    }
    Tally tally(sides);
    ForEachDie(random, count, sides, tally);
    tally.AddTo(counts);
}

std::uint32_t RollSets(RandomSource& random, std::uint64_t dicePerSet, std::int32_t sides,
                       LinearTotal rule, std::uint64_t sets, std::span<std::int32_t> totals,
                       FaceTable counts) {
    CheckFaceTable(counts, sides, true);
    std::int32_t* out = CheckedSlots(totals, sets);
    std::uint32_t sum = 0;
    const auto put = [&](SetDice set) {
        const std::uint32_t total =
            rule.Of(static_cast<std::uint32_t>(set.sum), static_cast<std::uint32_t>(set.lowest));
        sum += total;
        if (out != nullptr)
            *out++ = static_cast<std::int32_t>(total);
    };
    const auto uncounted = [](int, std::uint64_t) {};
    if (counts.empty()) {
        ForEachSet(random, sets, dicePerSet, sides, uncounted, put);
    } else if (TalliesItsOwnDice(sides, dicePerSet)) {
        std::array<std::uint32_t, kTallySides + 1> table;
        const FaceTable own = std::span(table).first(static_cast<std::size_t>(sides) + 1);
        for (std::uint64_t set = 0; set < sets; ++set) {
            std::fill(own.begin(), own.end(), 0u);
            TallyDice(random, dicePerSet, sides, own);
            put(DiceOf(own));
            ForEachFace(own, [counts](std::int32_t face, std::uint32_t count) {
                counts[static_cast<std::size_t>(face)] += count;
            });
        }
    } else if (sides <= kTallySides) { // a tally shared over the sets
        Tally tally(sides);
        ForEachSet(random, sets, dicePerSet, sides, tally, put);
        tally.AddTo(counts);
    } else { // too many sides for a tally
        ForEachSet(
            random, sets, dicePerSet, sides, [counts](int, std::uint64_t die) { ++counts[die]; },
            put);
    }
    return sum;
}

} // namespace

const Kernels kScalarKernels{VectorPath::Scalar, 1, &TallyDice, &RollSets};

} // namespace dice
