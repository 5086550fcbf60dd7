#!/usr/bin/python3
"""Prints the frame of each visible top-level window whose name matches one of the patterns, a
line each: "x y width height", in the root window's coordinates. A window's frame is the window
of the root's that holds it: the window manager's decoration where one runs, else the window
itself. A pattern no window matches prints "none".
Usage: window-frames.py PATTERN... (regular expressions, as Python's re.search takes them)."""
import re
import sys

from Xlib import X, display


def name_of(screen, window):
    utf8 = screen.intern_atom("UTF8_STRING")
    wm_name = screen.intern_atom("_NET_WM_NAME")
    try:
        named = window.get_full_property(wm_name, utf8)
        if named is not None:
            value = named.value
            return value.decode("utf-8") if isinstance(value, bytes) else str(value)
        legacy = window.get_wm_name()
        return legacy.decode("latin-1") if isinstance(legacy, bytes) else legacy
    except Exception:  # a window gone meanwhile has no name
        return None


def named_windows(screen, window, frame, found):
    """Collects (name, frame) below window; frame is the root's child that holds it."""
    for child in window.query_tree().children:
        holder = frame or child
        try:
            viewable = child.get_attributes().map_state == X.IsViewable
        except Exception:
            continue
        if not viewable:
            continue
        name = name_of(screen, child)
        if name:
            found.append((name, holder))
        named_windows(screen, child, holder, found)


def main():
    screen = display.Display()
    root = screen.screen().root
    found = []
    named_windows(screen, root, None, found)
    for pattern in sys.argv[1:]:
        frames = [frame for name, frame in found if re.search(pattern, name)]
        if not frames:
            print("none")
            continue
        shape = frames[0].get_geometry()
        print(shape.x, shape.y, shape.width + 2 * shape.border_width,
              shape.height + 2 * shape.border_width)


if __name__ == "__main__":
    main()
