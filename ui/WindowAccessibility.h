#pragma once
// What a screen reader sees of the window beyond Qt's own interfaces: the editable dice and
// sides boxes named by what they are (Qt names an editable combo box by its text, leaving the
// name to a label the form does not have), the two
// panels as named groupings, the announcer as a notification, and the result lists (see
// ResultListAccessible.h). Installed once, before the first window is made.

namespace ui {

void InstallWindowAccessibility();

} // namespace ui
