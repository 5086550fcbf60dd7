#!/usr/bin/python3
"""A fresh program's first roll, timed from outside it, as a person meets it. The program is
started on the X server in DISPLAY; once its window shows, Log To File is unticked, the request
typed and Roll Dice clicked through the XTEST extension, as a keyboard and a mouse would, a
quarter of a second after the typing. The time runs from the button's release until the last
change of the window's pixels that the server reports (DAMAGE) once the total has changed,
before the window is quiet for a quarter of a second. A second click a second later times a
later roll the same way. Prints the fastest and the median of RUNS fresh processes of each, in
milliseconds.
Usage: first-click.py PROGRAM SETS DICE [RUNS]      (RUNS: 5)"""
import os
import select
import statistics
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "frmMain.ui")
TITLE = "Brimlo Rollsack"
QUIET = 0.25  # seconds without a change that end a paint, and the pause before the click


def control_places():
    """Each named control's rectangle in the window, from the form."""
    places = {}

    def walk(widget, left, top):
        for child in widget.findall("widget"):
            rect = child.find("property[@name='geometry']/rect")
            x, y = left, top
            if rect is not None:
                x += int(rect.find("x").text)
                y += int(rect.find("y").text)
                places[child.get("name")] = (x, y, int(rect.find("width").text),
                                             int(rect.find("height").text))
            walk(child, x, y)

    walk(ElementTree.parse(FORM).getroot().find("widget"), 0, 0)
    return places


def find_window(screen, timeout=30):
    """The program's top-level window, once it is mapped."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for child in screen.root.query_tree().children:
            try:
                if child.get_wm_name() == TITLE and \
                        child.get_attributes().map_state == X.IsViewable:
                    return child
            except Exception:  # a window gone meanwhile
                pass
        time.sleep(0.05)
    sys.exit("the window did not show")


class Person:
    """A keyboard and a mouse on the window, through XTEST."""

    def __init__(self, link, window):
        self.link = link
        origin = window.translate_coords(link.screen().root, 0, 0)
        self.left, self.top = -origin.x, -origin.y

    def move(self, x, y):
        xtest.fake_input(self.link, X.MotionNotify, x=self.left + x, y=self.top + y)
        self.link.sync()

    def click(self, x, y, hold=0.06):
        """Moves to x, y and clicks, holding the button as a person does; returns when the
        release has reached the server."""
        self.move(x, y)
        xtest.fake_input(self.link, X.ButtonPress, 1)
        self.link.sync()
        time.sleep(hold)
        xtest.fake_input(self.link, X.ButtonRelease, 1)
        self.link.sync()

    def key(self, name, held=()):
        codes = [self.link.keysym_to_keycode(XK.string_to_keysym(k)) for k in held]
        code = self.link.keysym_to_keycode(XK.string_to_keysym(name))
        for c in codes + [code]:
            xtest.fake_input(self.link, X.KeyPress, c)
        for c in reversed(codes + [code]):
            xtest.fake_input(self.link, X.KeyRelease, c)
        self.link.sync()
        time.sleep(0.02)

    def replace_text(self, place, text):
        """Clicks into the field near its left edge (a combo box's arrow is at the right),
        selects what it holds and types text."""
        x, y, _, height = place
        self.click(x + 8, y + height // 2)
        self.key("a", held=("Control_L",))
        for digit in text:
            self.key(digit)


def meets(area, place):
    x, y, width, height = place
    return area.x < x + width and x < area.x + area.width and \
        area.y < y + height and y < area.y + area.height


def last_change(link, since, ending=None):
    """Seconds from since until the last change of the window's pixels before it is quiet, or
    None when nothing changed. With ending, a rectangle of the window, the quiet counts only
    once a change has met it: a long roll's lists are painted as its progress shows, long
    before its results."""
    last = None
    ended = ending is None
    while True:
        while link.pending_events():
            event = link.next_event()
            if event.type == link.extension_event.DamageNotify:
                last = time.monotonic()
                ended = ended or meets(event.area, ending)
        if not select.select([link.fileno()], [], [], QUIET if ended else 60)[0] and \
                not link.pending_events():
            break
    return None if last is None or not ended else last - since


def roll_time(link, person, places):
    """Clicks Roll Dice and returns the milliseconds until the window has shown the roll: the
    total shown, and the window quiet after it."""
    x, y, width, height = places["cmdRollDice"]
    person.click(x + width // 2, y + height // 2)
    painted = last_change(link, time.monotonic(), ending=places["txtTotal"])
    if painted is None:
        sys.exit("the window did not show a total after the click")
    return painted * 1000


def first_and_later_roll(program, sets, dice):
    places = control_places()
    child = subprocess.Popen([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    try:
        link = display.Display()
        if not link.has_extension("DAMAGE") or not link.has_extension("XTEST"):
            sys.exit("the X server has no DAMAGE or no XTEST")
        link.damage_query_version()  # the server takes no other DAMAGE request before it
        window = find_window(link.screen())
        time.sleep(1)  # shown and settled, as a person takes in a new window
        person = Person(link, window)
        x, y, width, height = places["cbLogToFile"]
        person.click(x + 8, y + height // 2)  # ticked as the window opens: no log
        person.replace_text(places["txtSets"], sets)
        person.replace_text(places["cboNumDice"], dice)
        time.sleep(QUIET)
        window.damage_create(damage.DamageReportRawRectangles)
        link.sync()
        last_change(link, time.monotonic())  # what the typing left to paint
        first = roll_time(link, person, places)
        time.sleep(1)  # not a double click
        return first, roll_time(link, person, places)
    finally:
        child.terminate()
        child.wait()


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    program, sets, dice = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) == 5 else 5
    times = [first_and_later_roll(program, sets, dice) for _ in range(runs)]
    for which, label in enumerate(("first", "second")):
        column = [t[which] for t in times]
        print(f"{label}: fastest {min(column):.2f} median {statistics.median(column):.2f}")


if __name__ == "__main__":
    main()
