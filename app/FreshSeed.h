#pragma once
// A fresh starting state for the generator, from the system's random source, for a session that
// asks for dice of its own (--seed=random) rather than the fixed sequence.

#include <cstdint>
#include <optional>

namespace app {

// Nothing when the system has no random source to give.
std::optional<std::uint32_t> FreshSeed();

} // namespace app
