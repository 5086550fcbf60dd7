#include "dice/AddressSpace.h"
#include "dice/RollError.h"

#include <windows.h>

namespace dice {

ReservedAddressSpace::ReservedAddressSpace(std::size_t bytes) : bytes_(bytes) {
    if (bytes == 0)
        return;
    // Reserved, not committed: no memory is charged until a page is committed, and none ever is.
    start_ = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
    if (!start_)
        throw RollError(kOutOfMemory);
}

ReservedAddressSpace::~ReservedAddressSpace() {
    if (start_)
        ::VirtualFree(start_, 0, MEM_RELEASE);
}

} // namespace dice
