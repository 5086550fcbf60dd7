#pragma once
// The window in the palette of the user's colour scheme, as the scheme changes.

class QApplication;

namespace ui {

// Windows' own style (windowsvista) draws in fixed light colours, whatever the scheme: while the
// user's colour scheme is dark, Fusion draws the window instead, in the platform's dark palette,
// and the style it had comes back when the scheme is light again. Every other style draws the
// scheme itself and is kept. The platform tells the scheme and its changes (on Windows, when
// asked to: app/Signals.h); Qt 6.4 tells none, and nothing changes there.
void FollowColourScheme(QApplication& application);

} // namespace ui
