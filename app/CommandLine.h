#pragma once
// The program's options, answered before any window exists, so that they work without a
// graphical session: --help and --version, and --seed, the generator's starting state. Qt's own
// options (-platform, -style, ...) are left for the application; any other option is refused.

#include <cstdint>
#include <optional>

namespace app {

struct CommandLine {
    // The exit code when the command line is answered here (help, version, an unknown option or
    // a bad value); nothing when the program goes on to open its window.
    std::optional<int> answered;
    // The generator's state at the start: 0, the fixed sequence, unless --seed says otherwise.
    std::uint32_t seed = 0;
};

CommandLine ReadCommandLine(int argc, char* argv[]);

} // namespace app
