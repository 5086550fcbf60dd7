#pragma once
// The process's only source of dice: a 32-bit linear congruential generator that starts from
// seed 0 and is never reseeded, so every run of the program draws the same sequence.

#include <cstddef>
#include <cstdint>
#include <span>

namespace dice {

class RandomSource {
public:
    // An integer in 0..Range-1; Range must be at least 1. The seed moves on before it is used, so
    // the first draw of a run works with seed 1 and yields 0.
    std::int32_t Draw(std::int32_t Range) {
        seed_ = seed_ * kMultiplier + 1u;
        return static_cast<std::int32_t>(
            (static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(Range)) >> 32);
    }

    // Fills draws with the next draws.size() draws, exactly as that many calls of Draw would.
    // Four seeds at a time are worked out from the current one (seed k+i is seed k times M^i
    // plus a constant), so their multiplications do not wait on each other.
    void Fill(std::span<std::int32_t> draws, std::int32_t Range) {
        constexpr std::uint32_t m1 = kMultiplier, m2 = m1 * m1, m3 = m2 * m1, m4 = m3 * m1;
        constexpr std::uint32_t c2 = m1 + 1u, c3 = m2 + c2, c4 = m3 + c3;
        const auto range = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Range));
        const auto scale = [range](std::uint32_t seed) {
            return static_cast<std::int32_t>((seed * range) >> 32);
        };
        std::uint32_t seed = seed_; // a local: the stores below cannot alias it
        std::size_t i = 0;
        for (; i + 4 <= draws.size(); i += 4) {
            draws[i] = scale(seed * m1 + 1u);
            draws[i + 1] = scale(seed * m2 + c2);
            draws[i + 2] = scale(seed * m3 + c3);
            seed = seed * m4 + c4;
            draws[i + 3] = scale(seed);
        }
        seed_ = seed;
        for (; i < draws.size(); ++i)
            draws[i] = Draw(Range);
    }

    // What k draws do to the seed: x -> M^k x + c (1 + M + ... + M^(k-1)) modulo 2^32. Two such
    // maps compose into another, so k steps are worked out by repeated squaring in O(log k).
    struct Stride {
        std::uint32_t multiplier = 1u;
        std::uint32_t increment = 0u;
    };
    static constexpr Stride StrideOf(std::uint64_t steps) {
        Stride taken;                  // the steps taken so far
        Stride power{kMultiplier, 1u}; // 2^i steps
        for (; steps != 0; steps >>= 1) {
            if (steps & 1u)
                taken = {taken.multiplier * power.multiplier,
                         taken.increment * power.multiplier + power.increment};
            power = {power.multiplier * power.multiplier,
                     power.increment * (power.multiplier + 1u)};
        }
        return taken;
    }
    // Moves the seed on as stride's draws would, without drawing.
    void Skip(Stride stride) { seed_ = seed_ * stride.multiplier + stride.increment; }
    void Skip(std::uint64_t steps) { Skip(StrideOf(steps)); }

    std::uint32_t Seed() const { return seed_; }

private:
    static constexpr std::uint32_t kMultiplier = 0x08088405u; // 134775813
    std::uint32_t seed_ = 0;
};

// The generator the program draws from; it lives from start to end.
RandomSource& ProcessRandomSource();

} // namespace dice
