#pragma once
// The room a test's stand-in window has left in its roll and set lists, for tests that bound them
// as the window's lists are bounded. The request asks for room before it appends.

#include "dice/RollWindow.h"

#include <algorithm>
#include <cstddef>
#include <optional>

struct ListRoom {
    // How many more lines the roll list and the set list take; unlimited when empty. A set
    // whose dice pass the roll list's bound is taken in part.
    std::optional<std::size_t> rollLinesLeft, setLinesLeft;

    // What RollWindow::Room answers.
    std::size_t RoomFor(dice::ResultList list, std::size_t wanted) const {
        const std::optional<std::size_t>& left =
            list == dice::ResultList::Roll ? rollLinesLeft : setLinesLeft;
        return left ? std::min(wanted, *left) : wanted;
    }
    // Takes count lines of list's room; false, taking none, where it had less.
    bool Take(dice::ResultList list, std::size_t count) {
        std::optional<std::size_t>& left =
            list == dice::ResultList::Roll ? rollLinesLeft : setLinesLeft;
        if (!left)
            return true;
        if (*left < count)
            return false;
        *left -= count;
        return true;
    }
};
