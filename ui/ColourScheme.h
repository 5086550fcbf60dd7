#pragma once
// The window in the palette of the user's colour scheme, as the scheme changes.

class QApplication;

namespace ui {

// Windows' own style (windowsvista) draws in fixed light colours, whatever the palette: while
// the application's palette is dark, Fusion draws the window instead, and the style it had comes
// back when the palette is light again. Every other style draws the palette itself and is kept.
// The platform changes the palette as the user's scheme changes (on Windows, when asked to:
// app/Signals.h).
void FollowColourScheme(QApplication& application);

} // namespace ui
