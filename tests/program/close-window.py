#!/usr/bin/python3
"""Asks an X window to close, as a window manager's close button does: a WM_DELETE_WINDOW
message of the ICCCM. Usage: close-window.py WINDOW-ID (in decimal, as xdotool prints it)."""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main():
    window_id = int(sys.argv[1])
    screen = display.Display()
    window = screen.create_resource_object("window", window_id)
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    message = event.ClientMessage(window=window, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    screen.sync()


if __name__ == "__main__":
    main()
