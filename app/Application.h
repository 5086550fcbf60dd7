#pragma once
// The application around the main window: start-up, the message loop and shutdown.

#include <cstdint>

class QApplication;

namespace app {

inline constexpr const char* kTitle = "Brimlo Rollsack";
// The installed command, and the name the program goes by in the desktop's settings.
inline constexpr const char* kCommand = "brimlo-rollsack";
// The one id of the desktop entry, the AppStream entry and the icon.
inline constexpr const char* kApplicationId = "org.brimlo.Rollsack";

// Sets the title (the task-bar name and the caption of every error box), the generator's
// starting state, and what the program needs of the system before the window exists.
void Initialise(QApplication& application, std::uint32_t seed);

// Creates the main window, shows it and handles messages until the program is told to end;
// returns the process's exit code.
int Run(QApplication& application);

} // namespace app
