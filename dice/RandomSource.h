#pragma once
// The process's only source of dice: a 32-bit linear congruential generator that starts from
// seed 0, unless the program is started with another, and is never reseeded; so every run of the
// program from the same seed draws the same sequence.

#include <cstdint>

namespace dice {

class RandomSource {
public:
    RandomSource() = default;
    // The generator at state seed: its first draw works with Step(seed).
    explicit RandomSource(std::uint32_t seed) : seed_(seed) {}

    // The generator's step, and the draw of 0..range-1 that a seed gives: every draw of the
    // program is these two. A draw is handed on in 64 bits, where a count or a tally indexes by
    // it with no conversion.
    static constexpr std::uint32_t Step(std::uint32_t seed) { return seed * kMultiplier + 1u; }
    static constexpr std::uint64_t Scale(std::uint32_t seed, std::uint32_t range) {
        return (std::uint64_t{seed} * range) >> 32;
    }

    // An integer in 0..range-1; range must be at least 1. The seed moves on before it is used, so
    // the first draw of a run works with seed 1 and yields 0.
    std::int32_t Draw(std::int32_t range) {
        seed_ = Step(seed_);
        return static_cast<std::int32_t>(Scale(seed_, static_cast<std::uint32_t>(range)));
    }

    // Jumping ahead. What k draws do to the seed: x -> M^k x + c (1 + M + ... + M^(k-1)) modulo
    // 2^32. Two such maps compose into another, so k steps are worked out by repeated squaring in
    // O(log k): the jump-ahead of F. Brown, "Random Number Generation with Arbitrary Stride"
    // (1994), which pcg's advance uses too.
    struct Jump {
        std::uint32_t multiplier = 1u;
        std::uint32_t increment = 0u;
    };
    static constexpr Jump JumpOf(std::uint64_t steps) {
        Jump taken;                  // the steps taken so far
        Jump power{kMultiplier, 1u}; // 2^i steps
        for (; steps != 0; steps >>= 1) {
            if (steps & 1u)
                taken = {taken.multiplier * power.multiplier,
                         taken.increment * power.multiplier + power.increment};
            power = {power.multiplier * power.multiplier,
                     power.increment * (power.multiplier + 1u)};
        }
        return taken;
    }

    // Hands the next count draws to use(lane, draw) in order, exactly as that many calls of Draw
    // would make them. Four seeds at a time are worked out from the current one (seed k+i is
    // seed k times M^i plus a constant), so their multiplications do not wait on each other; the
    // lane (0..3) tells which of the four a draw is, for callers that keep four of something.
    template <class Use> void ForEachDraw(std::uint64_t count, std::int32_t range, Use&& use) {
        constexpr Jump one = JumpOf(1), two = JumpOf(2), three = JumpOf(3), four = JumpOf(4);
        const auto bound = static_cast<std::uint32_t>(range);
        std::uint32_t seed = seed_; // a local: what use stores cannot alias it
        std::uint64_t left = count;
        for (; left >= 4; left -= 4) {
            use(0, Scale(seed * one.multiplier + one.increment, bound));
            use(1, Scale(seed * two.multiplier + two.increment, bound));
            use(2, Scale(seed * three.multiplier + three.increment, bound));
            seed = seed * four.multiplier + four.increment;
            use(3, Scale(seed, bound));
        }
        for (; left > 0; --left) {
            seed = Step(seed);
            use(0, Scale(seed, bound));
        }
        seed_ = seed;
    }

    // Moves the seed on as that many draws would, without drawing (the standard library's
    // engines call it discard).
    void Advance(Jump jump) { seed_ = seed_ * jump.multiplier + jump.increment; }
    void Advance(std::uint64_t steps) { Advance(JumpOf(steps)); }

    std::uint32_t Seed() const { return seed_; }

private:
    static constexpr std::uint32_t kMultiplier = 0x08088405u; // 134775813
    std::uint32_t seed_ = 0;
};

// The generator the program draws from; it lives from start to end.
RandomSource& ProcessRandomSource();

} // namespace dice
