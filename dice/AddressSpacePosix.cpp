#include "dice/AddressSpace.h"
#include "dice/RollError.h"

#include <sys/mman.h>

namespace dice {

ReservedAddressSpace::ReservedAddressSpace(std::size_t bytes) : bytes_(bytes) {
    if (bytes == 0)
        return;
    // No access and no swap set aside: it counts against the address-space limit, nothing else.
    void* const start =
        ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED)
        throw RollError(kOutOfMemory);
    start_ = start;
}

ReservedAddressSpace::~ReservedAddressSpace() {
    if (start_)
        ::munmap(start_, bytes_);
}

} // namespace dice
