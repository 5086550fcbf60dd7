#include "ui/ChartPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace ui {
namespace {

std::int64_t Covered(const QRect& window, const QRect& other) {
    const QRect both = window.intersected(other);
    return both.isEmpty() ? 0 : std::int64_t{both.width()} * both.height();
}

// The places beside anchor, in the order they are tried.
std::vector<QPoint> Beside(const QRect& anchor, QSize frame) {
    const int right = anchor.x() + anchor.width();
    const int below = anchor.y() + anchor.height();
    return {{right, anchor.y()},
            {anchor.x() - frame.width(), anchor.y()},
            {anchor.x(), below},
            {anchor.x(), anchor.y() - frame.height()}};
}

// Where, within available, the window covers the least of the main window, then of the rest: it
// lies against an edge of the screen or of a window taken, or at one of their left or top edges,
// in each direction, whichever is least covered.
QPoint LeastCovering(const QRect& available, std::span<const QRect> taken, QSize frame) {
    const int lastX = std::max(available.x(), available.x() + available.width() - frame.width());
    const int lastY = std::max(available.y(), available.y() + available.height() - frame.height());
    std::vector<int> xs{available.x(), lastX};
    std::vector<int> ys{available.y(), lastY};
    for (const QRect& window : taken) {
        for (const QPoint& place : Beside(window, frame)) {
            xs.push_back(std::clamp(place.x(), available.x(), lastX));
            ys.push_back(std::clamp(place.y(), available.y(), lastY));
        }
    }
    QPoint best{available.x(), available.y()};
    constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
    std::pair<std::int64_t, std::int64_t> least{kAll, kAll};
    for (const int y : ys) {
        for (const int x : xs) {
            const QRect window({x, y}, frame);
            std::pair<std::int64_t, std::int64_t> covered{Covered(window, taken.front()), 0};
            for (const QRect& chart : taken.subspan(1))
                covered.second += Covered(window, chart);
            if (covered < least) {
                least = covered;
                best = {x, y};
            }
        }
    }
    return best;
}

} // namespace

QPoint PlaceBeside(const QRect& available, std::span<const QRect> taken, QSize frame) {
    if (taken.empty())
        return available.topLeft();
    for (const QRect& anchor : taken) {
        for (const QPoint& place : Beside(anchor, frame)) {
            const QRect window(place, frame);
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRect& other) {
                return window.intersects(other);
            });
            if (free && available.contains(window))
                return place;
        }
    }
    return LeastCovering(available, taken, frame);
}

} // namespace ui
