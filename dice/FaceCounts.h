#pragma once
// How often each face came up in one request: one counter for every face 1..Faces().

#include "dice/Int32.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dice {

class FaceCounts {
public:
    FaceCounts() = default;
    // slots holds a counter for each face at its own index; slot 0 stands for no face.
    explicit FaceCounts(std::vector<std::int32_t> slots) : slots_(std::move(slots)) {}

    std::int32_t Faces() const {
        return slots_.empty() ? 0 : static_cast<std::int32_t>(slots_.size() - 1);
    }
    // face must lie within 1..Faces(). Counts wrap modulo 2^32, as every number does.
    std::int32_t operator[](std::int32_t face) const {
        return slots_[static_cast<std::size_t>(face)];
    }
    void Count(std::int32_t face, std::int32_t times = 1) {
        auto& count = slots_[static_cast<std::size_t>(face)];
        count = WrapAdd(count, times);
    }
    // The counters by face (slot 0 unused) as 32-bit unsigned, for counting into many at once:
    // their sums wrap as the counts do.
    std::span<std::uint32_t> Wrapping() {
        return {reinterpret_cast<std::uint32_t*>(slots_.data()), slots_.size()};
    }
    // Adds the counts of other, which has as many faces.
    void Add(const FaceCounts& other) {
        for (std::size_t slot = 0; slot < slots_.size(); ++slot)
            slots_[slot] = WrapAdd(slots_[slot], other.slots_[slot]);
    }

private:
    std::vector<std::int32_t> slots_;
};

} // namespace dice
