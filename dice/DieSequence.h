#pragma once
// The dice of one request. They are the draws that follow the generator's state at the start of
// the request, set after set, so any of them can be had again from that state alone: the roll
// list shows every die without keeping one, and several threads roll different parts of a
// request at once.

#include "dice/Dice.h"
#include "dice/RandomSource.h"

#include <cstdint>

namespace dice {

class DieSequence {
public:
    DieSequence() = default;
    // start is the generator before the request's first die; every set has dicePerSet dice,
    // at least one when a die is asked for.
    DieSequence(RandomSource start, std::int32_t sides, std::uint64_t dicePerSet)
        : start_(start), sides_(sides), dicePerSet_(dicePerSet) {}

    std::int32_t Sides() const { return sides_; }
    std::uint64_t DicePerSet() const { return dicePerSet_; }

    // The generator just before die k (counted from 0): drawing from it gives die k, then k + 1...
    RandomSource Before(std::uint64_t k) const {
        RandomSource random = start_;
        random.Advance(k);
        return random;
    }
    // Die k's value, 1..Sides().
    std::int32_t Die(std::uint64_t k) const {
        RandomSource random = Before(k);
        return RollDice(random, 1, sides_, 0);
    }
    // Die k's set number, from 1. A request has at most 2147483647 sets.
    std::int32_t SetOf(std::uint64_t k) const {
        return static_cast<std::int32_t>(k / dicePerSet_ + 1);
    }

private:
    RandomSource start_;
    std::int32_t sides_ = 1;
    std::uint64_t dicePerSet_ = 1;
};

} // namespace dice
