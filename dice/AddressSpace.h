#pragma once
// Address space had from the system and never touched: the request's array of one set's dice
// is reserved so, since nothing reads it (the dice are summed as they are drawn), yet asking for
// it is how a request too large for the machine ends in "Out of memory". A system call, unlike an
// allocation whose memory is never used, cannot be left out by the compiler.

#include <cstddef>

namespace dice {

class ReservedAddressSpace {
public:
    // Reserves bytes of address space, or throws RollError(kOutOfMemory).
    explicit ReservedAddressSpace(std::size_t bytes);
    ~ReservedAddressSpace();
    ReservedAddressSpace(const ReservedAddressSpace&) = delete;
    ReservedAddressSpace& operator=(const ReservedAddressSpace&) = delete;

private:
    void* start_ = nullptr;
    std::size_t bytes_ = 0;
};

} // namespace dice
