#include "dice/Lanes.h"

#include "dice/SetDice.h"
#include "dice/VectorPath.h"

#include <cstddef>

namespace dice {
namespace {

#if ROLLSACK_VECTOR_LANES

constexpr int kWalks = 4;
// A byte counter holds 255: the counts move into times after at most this many rounds.
constexpr std::uint64_t kRoundsPerFlush = 255;

// A vector of width lanes of 32 bits: as seeds or draws, as pairs of lanes in 64 bits, as bytes.
template <int kWidth> struct Lanes {
    typedef std::uint32_t Words __attribute__((vector_size(kWidth * 4)));
    typedef std::uint64_t Pairs __attribute__((vector_size(kWidth * 4)));
    typedef std::uint8_t Bytes __attribute__((vector_size(kWidth * 4)));
};

// The vector helpers write through references: a vector handed by value would change the
// calling convention between the paths.

// The draw of 0..sides-1 of every seed: the high half of seed x sides, even and odd lanes apart.
template <int kWidth>
[[gnu::always_inline]] inline void DrawsOf(const typename Lanes<kWidth>::Words& seeds,
                                           const typename Lanes<kWidth>::Pairs& range,
                                           typename Lanes<kWidth>::Words& draws) {
    using Pairs = typename Lanes<kWidth>::Pairs;
    const Pairs low = Pairs{} + 0xffff'ffffu;
    const Pairs pairs = __builtin_bit_cast(Pairs, seeds);
    const Pairs even = (pairs & low) * range;
    const Pairs odd = (pairs >> 32) * range;
    draws = __builtin_bit_cast(typename Lanes<kWidth>::Words, (even >> 32) | (odd & ~low));
}

// Counts in bytes how often each face (draw 0..sides-1) came up in four walks' draws, each below
// 256: the four share each 32-bit lane, a byte each.
template <int kWidth>
[[gnu::always_inline]] inline void CountFaces(const typename Lanes<kWidth>::Words (&draws)[kWalks],
                                              std::uint32_t sides,
                                              typename Lanes<kWidth>::Bytes* counters) {
    using Bytes = typename Lanes<kWidth>::Bytes;
    const Bytes faces =
        __builtin_bit_cast(Bytes, draws[0] | draws[1] << 8 | draws[2] << 16 | draws[3] << 24);
    for (std::uint32_t face = 0; face < sides; ++face)
        counters[face] -= __builtin_bit_cast(Bytes, faces == static_cast<std::uint8_t>(face));
}

// Adds each of four walks' draws to times, one by one: dice of more faces than compare quickly.
template <int kWidth>
[[gnu::always_inline]] inline void CountEach(const typename Lanes<kWidth>::Words (&draws)[kWalks],
                                             std::uint32_t* times) {
    std::uint32_t each[kWalks * kWidth];
    __builtin_memcpy(each, draws, sizeof each);
    for (const std::uint32_t draw : each)
        ++times[draw + 1];
}

// Adds the byte counters to times, and clears them: the bytes of each counter summed in halves,
// then in words and pairs of words, then across the lanes.
template <int kWidth>
[[gnu::always_inline]] inline void Flush(typename Lanes<kWidth>::Bytes* counters,
                                         std::uint32_t sides, std::uint32_t* times) {
    using Pairs = typename Lanes<kWidth>::Pairs;
    for (std::uint32_t face = 0; face < sides; ++face) {
        Pairs sums = __builtin_bit_cast(Pairs, counters[face]);
        sums = (sums & 0x00ff'00ff'00ff'00ffu) + (sums >> 8 & 0x00ff'00ff'00ff'00ffu);
        sums = (sums & 0x0000'ffff'0000'ffffu) + (sums >> 16 & 0x0000'ffff'0000'ffffu);
        sums = (sums & 0xffff'ffffu) + (sums >> 32);
        std::uint64_t total = 0;
        for (int pair = 0; pair < kWidth / 2; ++pair)
            total += sums[pair];
        times[face + 1] += static_cast<std::uint32_t>(total);
        counters[face] = typename Lanes<kWidth>::Bytes{};
    }
}

// The seeds of every lane of the walks: lane i of walk k at the draw (k x width + i) x spacing + 1
// after random's seed. The first walk's lanes are found one jump apart, and each further walk
// is the one before it jumped as a whole.
template <int kWidth>
[[gnu::always_inline]] inline void StartWalks(const RandomSource& random, std::uint64_t spacing,
                                              typename Lanes<kWidth>::Words (&seeds)[kWalks]) {
    const RandomSource::Jump apart = RandomSource::JumpOf(spacing);
    RandomSource start = random;
    start.Advance(1);
    for (int lane = 0; lane < kWidth; ++lane) {
        seeds[0][lane] = start.Seed();
        start.Advance(apart);
    }
    const RandomSource::Jump walk = RandomSource::JumpOf(kWidth * spacing);
    for (int next = 1; next < kWalks; ++next)
        seeds[next] = seeds[next - 1] * walk.multiplier + walk.increment;
}

// Tallies count dice of at most kLaneSides sides, a draw to a lane. The round after the last
// whole one draws in every lane, but counts only the lanes of the dice left: the others draw a
// byte that is no face.
template <int kWidth>
[[gnu::always_inline]] inline void TallyWalks(RandomSource& random, std::uint64_t count,
                                              std::uint32_t sides, std::uint32_t* times) {
    using L = Lanes<kWidth>;
    using Words = typename L::Words;
    constexpr std::uint64_t kRound = kWalks * kWidth;
    constexpr RandomSource::Jump kNext = RandomSource::JumpOf(kRound);
    Words seeds[kWalks];
    StartWalks<kWidth>(random, 1, seeds);
    const typename L::Pairs range = typename L::Pairs{} + sides;
    typename L::Bytes counters[kLaneSides] = {};
    const std::uint64_t rounds = (count + kRound - 1) / kRound;
    for (std::uint64_t round = 0; round < rounds; ++round) {
        Words draws[kWalks];
        for (int walk = 0; walk < kWalks; ++walk) {
            DrawsOf<kWidth>(seeds[walk], range, draws[walk]);
            seeds[walk] = seeds[walk] * kNext.multiplier + kNext.increment;
        }
        if (round + 1 == rounds && count % kRound != 0) {
            Words lane{};
            for (int at = 0; at < kWidth; ++at)
                lane[at] = static_cast<std::uint32_t>(at);
            const auto left = static_cast<std::uint32_t>(count % kRound);
            for (int walk = 0; walk < kWalks; ++walk) {
                const Words index = lane + static_cast<std::uint32_t>(walk * kWidth);
                draws[walk] = index < left ? draws[walk] : Words{} + 0xffu;
            }
        }
        CountFaces<kWidth>(draws, sides, counters);
        if ((round + 1) % kRoundsPerFlush == 0)
            Flush<kWidth>(counters, sides, times);
    }
    Flush<kWidth>(counters, sides, times);
    random.Advance(count);
}

// Rolls rounds x walks x width sets, a set to a lane: lane i of walk k rolls its set's dice one
// after another, and every lane moves on to its next set together.
template <int kWidth>
[[gnu::always_inline]] inline void RollSetWalks(RandomSource& random, std::uint64_t rounds,
                                                std::uint64_t dicePerSet, std::uint32_t sides,
                                                LinearTotal rule, std::int32_t* totals,
                                                std::uint32_t* times, std::uint32_t& sum) {
    using L = Lanes<kWidth>;
    using Words = typename L::Words;
    constexpr std::uint64_t kRound = kWalks * kWidth; // sets a round
    constexpr RandomSource::Jump kStep = RandomSource::JumpOf(1);
    const RandomSource::Jump next = RandomSource::JumpOf(kRound * dicePerSet);
    Words firsts[kWalks]; // each lane's seed of its set's first die
    StartWalks<kWidth>(random, dicePerSet, firsts);
    const typename L::Pairs range = typename L::Pairs{} + sides;
    typename L::Bytes counters[kLaneSides] = {};
    std::uint64_t sinceFlush = 0;
    Words sums{};
    for (std::uint64_t round = 0; round < rounds; ++round) {
        Words seeds[kWalks], setSums[kWalks] = {}, lowest[kWalks];
        for (int walk = 0; walk < kWalks; ++walk) {
            seeds[walk] = firsts[walk];
            lowest[walk] = Words{} + ~0u;
        }
        for (std::uint64_t die = 0; die < dicePerSet; ++die) {
            Words draws[kWalks];
            for (int walk = 0; walk < kWalks; ++walk) {
                DrawsOf<kWidth>(seeds[walk], range, draws[walk]);
                seeds[walk] = seeds[walk] * kStep.multiplier + kStep.increment;
                setSums[walk] += draws[walk];
                lowest[walk] = draws[walk] < lowest[walk] ? draws[walk] : lowest[walk];
            }
            if (times == nullptr)
                continue;
            if (sides > kLaneSides) {
                CountEach<kWidth>(draws, times);
                continue;
            }
            CountFaces<kWidth>(draws, sides, counters);
            if (++sinceFlush == kRoundsPerFlush) {
                Flush<kWidth>(counters, sides, times);
                sinceFlush = 0;
            }
        }
        for (int walk = 0; walk < kWalks; ++walk) {
            // As LinearTotal::Of, of dice that are the draws plus one.
            Words total = setSums[walk] + static_cast<std::uint32_t>(dicePerSet) + rule.base;
            if (rule.lessLowest)
                total -= lowest[walk] + 1;
            sums += total;
            __builtin_memcpy(totals + (round * kRound + static_cast<std::uint64_t>(walk) * kWidth),
                             &total, sizeof total);
            firsts[walk] = firsts[walk] * next.multiplier + next.increment;
        }
    }
    if (times != nullptr && sides <= kLaneSides)
        Flush<kWidth>(counters, sides, times);
    for (int lane = 0; lane < kWidth; ++lane)
        sum += sums[lane];
    random.Advance(rounds * kRound * dicePerSet);
}

__attribute__((target("avx2"))) void TallyAvx2(RandomSource& random, std::uint64_t count,
                                               std::uint32_t sides, std::uint32_t* times) {
    TallyWalks<8>(random, count, sides, times);
}
__attribute__((target("avx512f,avx512bw"))) void
TallyAvx512(RandomSource& random, std::uint64_t count, std::uint32_t sides, std::uint32_t* times) {
    TallyWalks<16>(random, count, sides, times);
}
__attribute__((target("avx2"))) void RollSetsAvx2(RandomSource& random, std::uint64_t rounds,
                                                  std::uint64_t dicePerSet, std::uint32_t sides,
                                                  LinearTotal rule, std::int32_t* totals,
                                                  std::uint32_t* times, std::uint32_t& sum) {
    RollSetWalks<8>(random, rounds, dicePerSet, sides, rule, totals, times, sum);
}
__attribute__((target("avx512f,avx512bw"))) void
RollSetsAvx512(RandomSource& random, std::uint64_t rounds, std::uint64_t dicePerSet,
               std::uint32_t sides, LinearTotal rule, std::int32_t* totals, std::uint32_t* times,
               std::uint32_t& sum) {
    RollSetWalks<16>(random, rounds, dicePerSet, sides, rule, totals, times, sum);
}

#endif

// The lanes of the path taken: 0 where the scalar walk rolls the dice.
std::uint64_t LanesTaken() {
    switch (TakenPath()) {
    case VectorPath::Scalar:
        break;
    case VectorPath::Avx2:
        return 8;
    case VectorPath::Avx512:
        return 16;
    }
    return 0;
}

} // namespace

// Without the vector paths, only the checks use the arguments.
bool TallyInLanes([[maybe_unused]] RandomSource& random, [[maybe_unused]] std::uint64_t count,
                  std::int32_t sides, [[maybe_unused]] std::span<std::uint32_t> times) {
    const std::uint64_t lanes = LanesTaken();
    if (lanes == 0 || sides > kLaneSides)
        return false;
#if ROLLSACK_VECTOR_LANES
    const auto range = static_cast<std::uint32_t>(sides);
    if (lanes == 16)
        TallyAvx512(random, count, range, times.data());
    else
        TallyAvx2(random, count, range, times.data());
#endif
    return true;
}

bool RollSetsInLanes(RandomSource& random, std::uint64_t dicePerSet, std::int32_t sides,
                     LinearTotal rule, std::span<std::int32_t> totals,
                     std::span<std::uint32_t> times, std::uint32_t& sum) {
    const std::uint64_t lanes = LanesTaken();
    if (lanes == 0)
        return false;
    std::uint32_t* const counted = times.empty() ? nullptr : times.data();
    std::size_t done = 0;
#if ROLLSACK_VECTOR_LANES
    const std::uint64_t rounds = totals.size() / (kWalks * lanes);
    const auto range = static_cast<std::uint32_t>(sides);
    if (lanes == 16)
        RollSetsAvx512(random, rounds, dicePerSet, range, rule, totals.data(), counted, sum);
    else
        RollSetsAvx2(random, rounds, dicePerSet, range, rule, totals.data(), counted, sum);
    done = static_cast<std::size_t>(rounds * kWalks * lanes);
#endif
    // The sets after the last whole round, by the scalar walk.
    auto out = totals.begin() + static_cast<std::ptrdiff_t>(done);
    ForEachSet(
        random, totals.size() - done, dicePerSet, sides,
        [counted](int, std::uint64_t die) {
            if (counted != nullptr)
                ++counted[die];
        },
        [&](SetDice set) {
            const std::uint32_t total = rule.Of(static_cast<std::uint32_t>(set.sum),
                                                static_cast<std::uint32_t>(set.lowest));
            *out++ = static_cast<std::int32_t>(total);
            sum += total;
        });
    return true;
}

} // namespace dice
