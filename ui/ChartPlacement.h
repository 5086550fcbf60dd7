#pragma once
// Where a chart window opens: beside the main window, where the user can watch it follow the
// next roll, never over the form or over a chart already open where the screen has room.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <span>

namespace ui {

// The top left of a new window's frame of size frame, on a screen whose room for windows is
// available. taken holds the frames already there: the main window's first, then the open
// charts'. The first place that lies within available and covers none of taken wins, tried
// beside each of taken in turn: to its right, top edges level; to its left; below it, then
// above it, left edges level. Where no such place is left, the window goes where, within
// available, it covers the least of the main window, then the least of the charts.
QPoint PlaceBeside(const QRect& available, std::span<const QRect> taken, QSize frame);

} // namespace ui
