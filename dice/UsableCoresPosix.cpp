#include "dice/UsableCores.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace dice {

unsigned UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // Fails only where the machine has more processors than a cpu_set_t holds: all of them, then.
    if (::sched_getaffinity(0, sizeof cores, &cores) != 0)
        return std::max(std::thread::hardware_concurrency(), 1u);
    return static_cast<unsigned>(std::max(CPU_COUNT(&cores), 1));
}

} // namespace dice
