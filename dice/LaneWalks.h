#pragma once
// The vector paths' kernels, written once for every width. Each path's file includes this inside
// a region compiled for its instruction set (KernelsAvx2.cpp, KernelsAvx512.cpp), so every
// function here is compiled for it, and a vector handed from one to another is handed as that
// instruction set hands vectors. So this file includes nothing: the file that includes it has
// included Kernels.h and <cstdint> before opening the region, and no header's code is compiled
// for an instruction set the processor may lack. Its functions are the including file's own (an
// unnamed namespace), so the paths' copies never meet.

namespace dice {
namespace {

// A byte counter holds 255: the counts move into the face table after at most this many rounds.
constexpr std::uint64_t kRoundsPerFlush = 255;
// The draw that a lane without a die of its own in a partial round counts as: no face's.
constexpr std::uint32_t kNoFace = 0xff;
static_assert(kNoFace >= static_cast<std::uint32_t>(kLaneSides), "no face lies above every face");

// The sides of the dice, fixed when the kernels are compiled, so that the counters of the faces
// stay in registers and the loops over the faces unroll: one type for each number of sides that
// the lanes count by comparing (WithFixedSides).
template <std::uint32_t kSides> struct FixedSides {
    constexpr operator std::uint32_t() const { return kSides; }
};

// Calls use with FixedSides<sides>, for sides from 1 to kLaneSides.
template <std::uint32_t kSides = 1, typename Use>
auto WithFixedSides(std::uint32_t sides, Use&& use) {
    if constexpr (kSides < static_cast<std::uint32_t>(kLaneSides))
        if (sides != kSides)
            return WithFixedSides<kSides + 1>(sides, use);
    return use(FixedSides<kSides>{});
}

// A vector of kWidth lanes of 32 bits: as seeds or draws, as pairs of lanes in 64 bits, as bytes.
template <int kWidth> struct Lanes {
    typedef std::uint32_t Words __attribute__((vector_size(kWidth * 4)));
    typedef std::uint64_t Pairs __attribute__((vector_size(kWidth * 4)));
    typedef std::uint8_t Bytes __attribute__((vector_size(kWidth * 4)));
    // As the compiler's own instructions take them.
    typedef int Ints __attribute__((vector_size(kWidth * 4)));
    typedef long long Longs __attribute__((vector_size(kWidth * 4)));
};

// The products of the low halves of each pair of lanes, 32 x 32 bits into 64: one instruction
// (vpmuludq), where the compiler makes a product of 64-bit lanes of three, with shifts and adds
// between, not knowing that the high halves are 0. GCC and Clang name the instruction
// differently.
template <int kWidth>
typename Lanes<kWidth>::Pairs LowProducts(typename Lanes<kWidth>::Pairs a,
                                          typename Lanes<kWidth>::Pairs b) {
    static_assert(kWidth == 8 || kWidth == 16, "the paths have 8 lanes (AVX2) or 16 (AVX-512)");
    using Pairs = typename Lanes<kWidth>::Pairs;
    using Ints = typename Lanes<kWidth>::Ints;
    if constexpr (kWidth == 16)
#ifdef __clang__
        return __builtin_bit_cast(Pairs, __builtin_ia32_pmuludq512(__builtin_bit_cast(Ints, a),
                                                                   __builtin_bit_cast(Ints, b)));
#else
        return __builtin_bit_cast(
            Pairs, __builtin_ia32_pmuludq512_mask(
                       __builtin_bit_cast(Ints, a), __builtin_bit_cast(Ints, b),
                       typename Lanes<kWidth>::Longs{}, static_cast<unsigned char>(0xff)));
#endif
    else
        return __builtin_bit_cast(Pairs, __builtin_ia32_pmuludq256(__builtin_bit_cast(Ints, a),
                                                                   __builtin_bit_cast(Ints, b)));
}

// The draw of 0..sides-1 of every seed: the high half of seed x sides, even and odd lanes apart.
template <int kWidth>
typename Lanes<kWidth>::Words DrawsOf(typename Lanes<kWidth>::Words seeds,
                                      typename Lanes<kWidth>::Pairs range) {
    using Pairs = typename Lanes<kWidth>::Pairs;
    const Pairs low = Pairs{} + 0xffff'ffffu;
    const Pairs pairs = __builtin_bit_cast(Pairs, seeds);
    const Pairs even = LowProducts<kWidth>(pairs, range);
    const Pairs odd = LowProducts<kWidth>(pairs >> 32, range);
    return __builtin_bit_cast(typename Lanes<kWidth>::Words, (even >> 32) | (odd & ~low));
}

// The seeds of every lane of the walks: lane i of walk k at the draw (k x width + i) x spacing + 1
// after random's seed. The first walk's lanes are found one jump apart, and each further walk
// is the one before it jumped as a whole.
template <int kWidth>
void StartWalks(const RandomSource& random, std::uint64_t spacing,
                typename Lanes<kWidth>::Words (&seeds)[kWalks]) {
    const RandomSource::Jump apart = RandomSource::JumpOf(spacing);
    RandomSource start = random;
    start.Advance(1);
    for (int lane = 0; lane < kWidth; ++lane) {
        seeds[0][lane] = start.Seed();
        start.Advance(apart);
    }
    const RandomSource::Jump jump = RandomSource::JumpOf(kWidth * spacing);
    for (std::uint64_t walk = 1; walk < kWalks; ++walk)
        seeds[walk] = seeds[walk - 1] * jump.multiplier + jump.increment;
}

// Draws one round: every walk's draw of its seeds, each seed moved on by jump.
template <int kWidth>
void DrawRound(typename Lanes<kWidth>::Words (&seeds)[kWalks], typename Lanes<kWidth>::Pairs range,
               RandomSource::Jump jump, typename Lanes<kWidth>::Words (&draws)[kWalks]) {
    for (std::uint64_t walk = 0; walk < kWalks; ++walk) {
        draws[walk] = DrawsOf<kWidth>(seeds[walk], range);
        seeds[walk] = seeds[walk] * jump.multiplier + jump.increment;
    }
}

// Which lanes hold one of the first left draws of a round (or sets of a batch), walk by walk: all
// bits set in those lanes, none in the rest.
template <int kWidth>
void LanesHolding(std::uint64_t left, typename Lanes<kWidth>::Words (&in)[kWalks]) {
    using Words = typename Lanes<kWidth>::Words;
    Words lane{};
    for (int at = 0; at < kWidth; ++at)
        lane[at] = static_cast<std::uint32_t>(at);
    for (std::uint64_t walk = 0; walk < kWalks; ++walk)
        in[walk] = __builtin_bit_cast(Words, lane + static_cast<std::uint32_t>(walk * kWidth) <
                                                 static_cast<std::uint32_t>(left));
}

// The one way a partial round ends: its lanes outside the round draw no face.
template <int kWidth>
void NoFaceOutside(const typename Lanes<kWidth>::Words (&in)[kWalks],
                   typename Lanes<kWidth>::Words (&draws)[kWalks]) {
    for (std::uint64_t walk = 0; walk < kWalks; ++walk)
        draws[walk] = (draws[walk] & in[walk]) | (~in[walk] & kNoFace);
}

// Counts in bytes how often each face but the last (draw 0..sides-2) came up in four walks'
// draws, each below 256: the four share each 32-bit lane, a byte each. The last face's count is
// what the others leave of the dice (CountLastFace).
template <int kWidth, typename Sides>
void CountFaces(const typename Lanes<kWidth>::Words (&draws)[kWalks], Sides sides,
                typename Lanes<kWidth>::Bytes* counters) {
    using Bytes = typename Lanes<kWidth>::Bytes;
    const Bytes faces =
        __builtin_bit_cast(Bytes, draws[0] | draws[1] << 8 | draws[2] << 16 | draws[3] << 24);
    for (std::uint32_t face = 0; face + 1 < sides; ++face)
        counters[face] -= __builtin_bit_cast(Bytes, faces == static_cast<std::uint8_t>(face));
}

// Adds the byte counters to counts, and clears them: the bytes of each counter summed in halves,
// then in words and pairs of words, then across the lanes. Returns how many dice it added.
template <int kWidth, typename Sides>
std::uint64_t Flush(typename Lanes<kWidth>::Bytes* counters, Sides sides, std::uint32_t* counts) {
    using Pairs = typename Lanes<kWidth>::Pairs;
    std::uint64_t added = 0;
    for (std::uint32_t face = 0; face + 1 < sides; ++face) {
        Pairs sums = __builtin_bit_cast(Pairs, counters[face]);
        sums = (sums & 0x00ff'00ff'00ff'00ffu) + (sums >> 8 & 0x00ff'00ff'00ff'00ffu);
        sums = (sums & 0x0000'ffff'0000'ffffu) + (sums >> 16 & 0x0000'ffff'0000'ffffu);
        sums = (sums & 0xffff'ffffu) + (sums >> 32);
        std::uint64_t total = 0;
        for (int pair = 0; pair < kWidth / 2; ++pair)
            total += sums[pair];
        counts[DieOf(face)] += static_cast<std::uint32_t>(total);
        added += total;
        counters[face] = typename Lanes<kWidth>::Bytes{};
    }
    return added;
}

// Counts the last face: the dice that no other face's counter took.
template <typename Sides>
void CountLastFace(Sides sides, std::uint64_t dice, std::uint64_t others, std::uint32_t* counts) {
    counts[DieOf(sides - 1)] += static_cast<std::uint32_t>(dice - others);
}

// Adds a round's draws to counts, one by one: dice of more faces than compare quickly. Only the
// first left where a partial round ends a roll.
template <int kWidth, bool kWhole>
void CountEach(const typename Lanes<kWidth>::Words (&draws)[kWalks], std::uint64_t left,
               std::uint32_t* counts) {
    std::uint32_t each[kWalks * kWidth];
    __builtin_memcpy(each, draws, sizeof each);
    if constexpr (kWhole) {
        // Unrolled whole, so that no loop's count waits between the stores.
#pragma GCC unroll 64
        for (const std::uint32_t draw : each)
            ++counts[DieOf(draw)];
    } else {
        for (std::uint64_t draw = 0; draw < left; ++draw)
            ++counts[DieOf(each[draw])];
    }
}

// How a roll of dice in lanes counts their faces, chosen once for the whole roll.
enum class Counting {
    None,    // not at all
    Bytes,   // in byte counters, by comparing: dice of at most kLaneSides sides
    EachDie, // each die straight into the face table
};

// Walks count draws of dice of sides, a round at a time and a draw to each lane, counting their
// faces as kCounting says (the byte counters flushed every kRoundsPerFlush rounds), and hands
// each round's draws, before they are counted, to use.template operator()<kWhole>(round, left,
// in, draws): every lane's where kWhole, else the first left, in the lanes in holds. random
// moves on past them.
template <int kWidth, Counting kCounting, typename Sides, typename Use>
void WalkRounds(RandomSource& random, std::uint64_t count, Sides sides, std::uint32_t* counts,
                Use&& use) {
    using L = Lanes<kWidth>;
    using Words = typename L::Words;
    constexpr std::uint64_t kRound = kWalks * kWidth;
    constexpr RandomSource::Jump kNext = RandomSource::JumpOf(kRound);
    Words seeds[kWalks];
    StartWalks<kWidth>(random, 1, seeds);
    const typename L::Pairs range = typename L::Pairs{} + static_cast<std::uint32_t>(sides);
    typename L::Bytes counters[kLaneSides] = {};
    std::uint64_t counted = 0; // dice of the faces but the last, flushed
    const auto walkRound = [&]<bool kWhole>(std::uint64_t round, std::uint64_t left,
                                            const Words(&in)[kWalks]) {
        Words draws[kWalks];
        DrawRound<kWidth>(seeds, range, kNext, draws);
        use.template operator()<kWhole>(round, left, in, draws);
        if constexpr (kCounting == Counting::Bytes) {
            if constexpr (!kWhole)
                NoFaceOutside<kWidth>(in, draws);
            CountFaces<kWidth>(draws, sides, counters);
        } else if constexpr (kCounting == Counting::EachDie) {
            CountEach<kWidth, kWhole>(draws, left, counts);
        }
    };
    const Words all[kWalks] = {}; // not read in a whole round
    const std::uint64_t whole = count / kRound;
    for (std::uint64_t round = 0; round < whole;) {
        const std::uint64_t flushAt =
            round + (whole - round < kRoundsPerFlush ? whole - round : kRoundsPerFlush);
        for (; round < flushAt; ++round)
            walkRound.template operator()<true>(round, kRound, all);
        if constexpr (kCounting == Counting::Bytes)
            counted += Flush<kWidth>(counters, sides, counts);
    }
    if (const std::uint64_t left = count % kRound; left != 0) {
        Words in[kWalks];
        LanesHolding<kWidth>(left, in);
        walkRound.template operator()<false>(whole, left, in);
        if constexpr (kCounting == Counting::Bytes)
            counted += Flush<kWidth>(counters, sides, counts);
    }
    if constexpr (kCounting == Counting::Bytes)
        CountLastFace(sides, count, counted, counts);
    random.Advance(count);
}

// Tallies count dice of at most kLaneSides sides, a draw to a lane; random moves on past them.
template <int kWidth, typename Sides>
void TallyWalks(RandomSource& random, std::uint64_t count, Sides sides, std::uint32_t* counts) {
    using Words = typename Lanes<kWidth>::Words;
    WalkRounds<kWidth, Counting::Bytes>(
        random, count, sides, counts,
        []<bool>(std::uint64_t, std::uint64_t, const Words(&)[kWalks], const Words(&)[kWalks]) {});
}

// What a roll of sets in lanes keeps from one batch of sets to the next: a set to a lane, lane i
// of walk k rolling its set's dice one after another, a round a die, and every lane moving on to
// its next set together.
template <int kWidth, typename Sides> struct SetWalks {
    using L = Lanes<kWidth>;
    typename L::Words firsts[kWalks]; // each lane's seed of its set's first die
    Sides sides;
    typename L::Pairs range; // sides, in every lane
    std::uint64_t dicePerSet;
    RandomSource::Jump next; // from a set to its lane's set of the next batch
    LinearTotal rule;
    std::uint32_t* counts;
    typename L::Bytes counters[kLaneSides];
    std::uint64_t sinceFlush = 0; // rounds counted in the counters
    std::uint64_t counted = 0;    // dice of the faces but the last, flushed
    typename L::Words sums{};     // of the totals, lane by lane
};

// Counts one round of dice as kCounting says; kWhole where every lane holds a die, else the first
// left.
template <int kWidth, Counting kCounting, bool kWhole, typename Sides>
void CountRound(SetWalks<kWidth, Sides>& walks, typename Lanes<kWidth>::Words (&draws)[kWalks],
                const typename Lanes<kWidth>::Words (&in)[kWalks], std::uint64_t left) {
    if constexpr (kCounting == Counting::Bytes) {
        if constexpr (!kWhole)
            NoFaceOutside<kWidth>(in, draws);
        CountFaces<kWidth>(draws, walks.sides, walks.counters);
        if (++walks.sinceFlush == kRoundsPerFlush) {
            walks.counted += Flush<kWidth>(walks.counters, walks.sides, walks.counts);
            walks.sinceFlush = 0;
        }
    } else if constexpr (kCounting == Counting::EachDie) {
        CountEach<kWidth, kWhole>(draws, left, walks.counts);
    }
}

// Rolls one batch of sets into slots, where there are slots: all of them where kWhole, else the
// first left.
template <int kWidth, Counting kCounting, bool kWhole, typename Sides>
void RollBatch(SetWalks<kWidth, Sides>& walks, std::int32_t* slots, std::uint64_t left) {
    using Words = typename Lanes<kWidth>::Words;
    constexpr RandomSource::Jump kStep = RandomSource::JumpOf(1);
    Words seeds[kWalks], sums[kWalks] = {}, lowest[kWalks], in[kWalks];
    for (std::uint64_t walk = 0; walk < kWalks; ++walk) {
        seeds[walk] = walks.firsts[walk];
        lowest[walk] = Words{} + ~0u;
    }
    if constexpr (!kWhole)
        LanesHolding<kWidth>(left, in);
    // Locals: what the counts' stores might alias is not them.
    const std::uint64_t dicePerSet = walks.dicePerSet;
    const typename Lanes<kWidth>::Pairs range = walks.range;
    for (std::uint64_t die = 0; die < dicePerSet; ++die) {
        Words draws[kWalks];
        DrawRound<kWidth>(seeds, range, kStep, draws);
        for (std::uint64_t walk = 0; walk < kWalks; ++walk) {
            sums[walk] += draws[walk];
            lowest[walk] = draws[walk] < lowest[walk] ? draws[walk] : lowest[walk];
        }
        CountRound<kWidth, kCounting, kWhole>(walks, draws, in, left);
    }
    Words totals[kWalks];
    for (std::uint64_t walk = 0; walk < kWalks; ++walk) {
        MakeDiceSums(sums[walk], walks.dicePerSet);
        MakeDice(lowest[walk]);
        walks.rule.Apply(sums[walk], lowest[walk]);
        totals[walk] = sums[walk];
        if constexpr (!kWhole)
            totals[walk] &= in[walk];
        walks.sums += totals[walk];
        walks.firsts[walk] = walks.firsts[walk] * walks.next.multiplier + walks.next.increment;
    }
    if (slots != nullptr)
        __builtin_memcpy(slots, totals, (kWhole ? kWalks * kWidth : left) * sizeof(std::int32_t));
}

// Rolls sets of one die each, into slots where there are slots: a set's die is its lane's draw of
// a round, so the sets are walked as the dice of a tally are, with no batch's state to carry
// from one set to the next.
template <int kWidth, Counting kCounting, typename Sides>
std::uint32_t RollOneDieSets(RandomSource& random, Sides sides, LinearTotal rule,
                             std::uint64_t sets, std::int32_t* slots, std::uint32_t* counts) {
    using Words = typename Lanes<kWidth>::Words;
    constexpr std::uint64_t kRound = kWalks * kWidth;
    Words sums{};
    // Each set's total, by rule, from its die.
    WalkRounds<kWidth, kCounting>(
        random, sets, sides, counts,
        [&]<bool kWhole>(std::uint64_t round, std::uint64_t left, const Words(&in)[kWalks],
                         const Words(&draws)[kWalks]) {
            std::int32_t* const at = slots == nullptr ? nullptr : slots + round * kRound;
            Words set[kWalks];
            for (std::uint64_t walk = 0; walk < kWalks; ++walk) {
                Words die = draws[walk];
                MakeDice(die);
                Words total = die;
                rule.Apply(total, die);
                if constexpr (!kWhole)
                    total &= in[walk];
                sums += total;
                // A whole round's totals go straight to their slots, a vector at a time.
                if constexpr (kWhole) {
                    if (at != nullptr)
                        __builtin_memcpy(at + walk * kWidth, &total, sizeof total);
                } else {
                    set[walk] = total;
                }
            }
            if constexpr (!kWhole)
                if (at != nullptr)
                    __builtin_memcpy(at, set, left * sizeof(std::int32_t));
        });
    std::uint32_t sum = 0;
    for (int lane = 0; lane < kWidth; ++lane)
        sum += sums[lane];
    return sum;
}

template <int kWidth, Counting kCounting, typename Sides = std::uint32_t>
std::uint32_t RollSetWalks(RandomSource& random, std::uint64_t dicePerSet, Sides sides,
                           LinearTotal rule, std::uint64_t sets, std::int32_t* slots,
                           std::uint32_t* counts) {
    if (dicePerSet == 1)
        return RollOneDieSets<kWidth, kCounting>(random, sides, rule, sets, slots, counts);
    constexpr std::uint64_t kBatch = kWalks * kWidth; // sets, a set to a lane
    SetWalks<kWidth, Sides> walks{.firsts = {},
                                  .sides = sides,
                                  .range = typename Lanes<kWidth>::Pairs{} +
                                           static_cast<std::uint32_t>(sides),
                                  .dicePerSet = dicePerSet,
                                  .next = RandomSource::JumpOf(kBatch * dicePerSet),
                                  .rule = rule,
                                  .counts = counts,
                                  .counters = {}};
    StartWalks<kWidth>(random, dicePerSet, walks.firsts);
    // Where the batch's totals go, or null.
    const auto slotsOf = [slots](std::uint64_t batch) {
        return slots == nullptr ? nullptr : slots + batch * kBatch;
    };
    const std::uint64_t whole = sets / kBatch;
    for (std::uint64_t batch = 0; batch < whole; ++batch)
        RollBatch<kWidth, kCounting, true>(walks, slotsOf(batch), kBatch);
    if (const std::uint64_t left = sets % kBatch; left != 0)
        RollBatch<kWidth, kCounting, false>(walks, slotsOf(whole), left);
    if constexpr (kCounting == Counting::Bytes) {
        walks.counted += Flush<kWidth>(walks.counters, sides, counts);
        CountLastFace(sides, sets * dicePerSet, walks.counted, counts);
    }
    random.Advance(sets * dicePerSet);
    std::uint32_t sum = 0;
    for (int lane = 0; lane < kWidth; ++lane)
        sum += walks.sums[lane];
    return sum;
}

// The path's entries of its Kernels.

template <int kWidth>
void TallyInLanes(RandomSource& random, std::uint64_t count, std::int32_t sides, FaceTable counts) {
    if (sides > kLaneSides) {
        kScalarKernels.tally(random, count, sides, counts); // faces too many to compare
        return;
    }
    CheckFaceTable(counts, sides, false);
    WithFixedSides(static_cast<std::uint32_t>(sides),
                   [&](auto fixed) { TallyWalks<kWidth>(random, count, fixed, counts.data()); });
}

template <int kWidth>
std::uint32_t RollSetsInLanes(RandomSource& random, std::uint64_t dicePerSet, std::int32_t sides,
                              LinearTotal rule, std::uint64_t sets, std::span<std::int32_t> totals,
                              FaceTable counts) {
    CheckFaceTable(counts, sides, true);
    std::int32_t* const slots = CheckedSlots(totals, sets);
    const auto range = static_cast<std::uint32_t>(sides);
    if (counts.empty())
        return RollSetWalks<kWidth, Counting::None>(random, dicePerSet, range, rule, sets, slots,
                                                    nullptr);
    if (sides <= kLaneSides)
        return WithFixedSides(range, [&](auto fixed) {
            return RollSetWalks<kWidth, Counting::Bytes>(random, dicePerSet, fixed, rule, sets,
                                                         slots, counts.data());
        });
    return RollSetWalks<kWidth, Counting::EachDie>(random, dicePerSet, range, rule, sets, slots,
                                                   counts.data());
}

} // namespace
} // namespace dice
