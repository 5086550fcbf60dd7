/*
 * Counts the set bits of the process's affinity mask; where the call fails or gives zero, takes
 * the hardware's thread count, at least 1.
 */
#include "dice/UsableCores.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <thread>
#include <windows.h>

namespace dice {

unsigned UsableCores() {
    DWORD_PTR process = 0, system = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0)
        return std::max(std::thread::hardware_concurrency(), 1u);
    return static_cast<unsigned>(std::popcount(static_cast<std::uintptr_t>(process)));
}

} // namespace dice
