#pragma once
// Which threads paint the window's fills.

namespace ui {

// Before the application exists. Qt's raster engine hands every fill of more than about 96 lines
// (a scroll bar's groove, a list's background) to a thread pool of its own, in pieces, and waits
// for them. The window's fills are a few thousand pixels each: waking the pool costs more than
// the fill, starting its threads costs the first paint of a roll's results a millisecond, and on
// a busy machine each fill waits until the pool's threads get a core. So the window's own thread
// paints them, as Qt does when QT_NO_GUI_THREADPOOL is set; a user's own setting is left alone.
// Qt 6.4 has no such setting: it fills on its global pool, whose threads end after 30 idle
// seconds.
void PaintFillsOnTheWindowThread();

} // namespace ui
