#pragma once
// The program's two options, --help and --version, answered before any window exists, so that
// they work without a graphical session. Qt's own options (-platform, -style, ...) are left for
// the application; any other option is refused.

#include <optional>

namespace app {

// The exit code when the command line is answered here (help, version or an unknown option);
// nothing when the program goes on to open its window.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

} // namespace app
