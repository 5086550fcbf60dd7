#pragma once
// The process's only source of dice: a 32-bit linear congruential generator that starts from
// seed 0 and is never reseeded, so every run of the program draws the same sequence.

#include <cstdint>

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

    std::uint32_t Seed() const { return seed_; }

private:
    static constexpr std::uint32_t kMultiplier = 0x08088405u; // 134775813
    std::uint32_t seed_ = 0;
};

// The generator the program draws from; it lives from start to end.
RandomSource& ProcessRandomSource();

} // namespace dice
