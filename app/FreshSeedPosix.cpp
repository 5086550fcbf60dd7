#include "app/FreshSeed.h"

#include <cerrno>
#include <sys/random.h>

namespace app {

std::optional<std::uint32_t> FreshSeed() {
    std::uint32_t seed = 0;
    // Four bytes from the kernel's generator never come short; a signal may interrupt the wait
    // for its first seeding.
    ssize_t got = -1;
    do
        got = ::getrandom(&seed, sizeof seed, 0);
    while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof seed))
        return std::nullopt;
    return seed;
}

} // namespace app
