#include "app/FreshSeed.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <bcrypt.h>

namespace app {

std::optional<std::uint32_t> FreshSeed() {
    std::uint32_t seed = 0;
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&seed), sizeof seed,
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return std::nullopt;
    return seed;
}

} // namespace app
