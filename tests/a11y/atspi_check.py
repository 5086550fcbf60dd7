"""The program as a screen reader's client sees it on the AT-SPI bus: every control's role,
name and value; the list lines after one roll and after a second; the events a roll sends,
received by a listener registered as screen readers register theirs.

Run by on-the-bus.sh with Debian's python3 and python3-pyatspi. Prints one line per check and
ends with "N passed, N failed"."""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

results = []


def check(what, ok, detail=""):
    results.append(ok)
    print(("ok: " if ok else "FAIL: ") + what + ("" if ok else f" ({detail})"), flush=True)


def find_app(name, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    sys.exit("the program never reached the bus")


def text_of(acc):
    try:
        text = acc.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


# Roles by their number, which every AT-SPI version keeps, in this check's words: the names the
# bus gives them change between versions (a push button is a "button" in AT-SPI 2.56).
ROLES = {
    pyatspi.ROLE_TEXT: "text", pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_CHECK_BOX: "check box", pyatspi.ROLE_LIST: "list",
    pyatspi.ROLE_COMBO_BOX: "combo box", pyatspi.ROLE_PANEL: "panel",
    pyatspi.ROLE_DIALOG: "dialog", pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_PROGRESS_BAR: "progress bar", pyatspi.ROLE_NOTIFICATION: "notification",
}


def role_of(acc):
    role = acc.getRole()
    return ROLES.get(role, acc.getRoleName())


def find(acc, role, name=None):
    """The first object below acc of role (and name)."""
    if role_of(acc) == role and (name is None or acc.name == name):
        return acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def top_level(app, role, name):
    """A window of the program's, not looked for below the windows: while a roll runs, each call
    waits for the program's next look at its events."""
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and role_of(child) == role and child.name == name:
            return child
    return None


def items(lst):
    return [lst.getChildAtIndex(i).name for i in range(lst.childCount)]


# Events, as a screen reader listens for them; pumped while a step waits.
events = []
# What a caching screen reader keeps: a name by its object's path, read again only once the bus
# says that object's name changed.
cached_names = {}


def cached_name(acc):
    if acc.path not in cached_names:
        cached_names[acc.path] = acc.name
    return cached_names[acc.path]


def said_by(event, source):
    """What a screen reader is handed to say, wherever the focus is: an announcement's message
    (from Qt 6.8 on), or the name of a notification that appears (before); None for the rest."""
    if event.type.startswith("object:announcement"):
        return str(event.any_data)
    if (event.type.startswith("object:state-changed:showing") and event.detail1 == 1
            and source.startswith("notification:")):
        return source[len("notification:"):]
    return None


# The kinds of event whose source the checks read. Every question waits for the program's next
# look at its events, which a slow build (the sanitizers) takes only between runs of sets: a
# listener that asked who sent each name and text change of the progress dialog would fall
# further behind with every update, and hear nothing new while the roll runs.
SOURCE_READ_FOR = ("object:children-changed", "object:state-changed:showing")


def on_event(event):
    if event.type.startswith("object:property-change:accessible-name"):
        cached_names.pop(event.source.path, None)
    source = ""
    if event.type.startswith(SOURCE_READ_FOR):
        try:
            source = f"{role_of(event.source)}:{event.source.name}"
        except Exception:  # the source may be gone already
            source = "?"
    events.append((event.type, source, event.detail1, said_by(event, source)))


EVENT_KINDS = ("object:children-changed", "object:state-changed:showing",
               "object:property-change:accessible-name", "object:text-changed",
               "object:announcement")


def listen():
    for kind in EVENT_KINDS:
        pyatspi.Registry.registerEventListener(on_event, kind)


def listen_again():
    for kind in EVENT_KINDS:
        pyatspi.Registry.deregisterEventListener(on_event, kind)
    listen()


listen()


# Bounds are generous, and scaled for builds that run slower (the sanitizers): a step waits for
# what it needs, never for a fixed time.
SCALE = float(os.environ.get("ROLLSACK_TIME_SCALE", "1"))


def pump(seconds):
    """Runs the event loop for a while, so that the listener hears what was sent."""
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def pump_until(condition, seconds=20):
    """Runs the event loop until condition() holds, or the bound (scaled) has passed."""
    end = time.time() + seconds * SCALE
    while not condition() and time.time() < end:
        pump(0.1)
    return condition()


def notified(text):
    """Whether text has been said since the events were last cleared."""
    return any(e[3] == text for e in events)


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "Toggle", "toggle", "SetFocus"):
            action.doAction(i)
            return
    action.doAction(0)


app = find_app("brimlo-rollsack")
window = find(app, "dialog", "Brimlo Rollsack")
check("the window is a dialog named Brimlo Rollsack", window is not None)

# Every control: role, name, value apart from the name.
expected = [
    ("text", "Sets", "1"),
    ("text", "Bonus", "0"),
    ("text", "Total", "0"),
    ("text", "Log file", "c:\\dice.log"),
    ("push button", "Roll Dice", None),
    ("push button", "Exit", None),
    ("check box", "Drop Worst", None),
    ("check box", "Accumulate", None),
    ("check box", "Bonus On All", None),
    ("check box", "Log To File", None),
    ("list", "Dice Results", None),
    ("list", "Dice Frequency", None),
    ("list", "Dice sets", None),
]
for role, name, value in expected:
    acc = find(window, role, name)
    check(f"{role} '{name}'", acc is not None)
    if acc is not None and value is not None:
        check(f"{role} '{name}' shows {value!r}", text_of(acc) == value, text_of(acc))
for name, value in (("Dice per set", "3"), ("Sides", "6")):
    combo = find(window, "combo box", name)
    check(f"combo box '{name}'", combo is not None,
          [c.name for c in [find(window, "combo box")] if c])
    if combo is not None:
        entry = find(combo, "text")
        check(f"combo box '{name}' holds {value!r}", entry is not None and text_of(entry) == value,
              entry and text_of(entry))
for name in ("Roll", "Options"):
    check(f"panel '{name}'", find(window, "panel", name) is not None)
check("no nameless frame", find(window, "frame", "") is None)

# A first roll, with the log off: the lines, the total, and what says it.
# Unticking Log To File hides the log's field: once the bus says so, the program knows of the
# listener and sends its events. A program learns of listeners a little after they register, and
# on a loaded machine may miss their news, as a screen reader started then would find: then the
# box is ticked again and the listener registers anew.
def log_field_hidden():
    return any(e[0].startswith("object:state-changed:showing") and e[1] == "text:Log file"
               and e[2] == 0 for e in events)


log_to_file = find(window, "check box", "Log To File")
for attempt in range(5):
    press(log_to_file)
    if pump_until(log_field_hidden, 5):
        break
    press(log_to_file)
    pump(0.5)
    listen_again()
    events.clear()
check("Log To File unticked: the log's field is hidden, as the bus says", log_field_hidden(),
      events)
events.clear()
press(find(window, "push button", "Roll Dice"))
lists = {"list:Dice Results", "list:Dice sets", "list:Dice Frequency"}
pump_until(lambda: notified("Total 8") and lists <= {
    e[1] for e in events if e[0].startswith("object:children-changed")})
rolls, sets, faces = (find(window, "list", n) for n in ("Dice Results", "Dice sets", "Dice Frequency"))
check("first roll: the dice", items(rolls) == ["Set 1: 1d6=1", "Set 1: 1d6=1", "Set 1: 1d6=6"],
      items(rolls))
check("first roll: the set", items(sets) == ["Set 1: 8"], items(sets))
check("first roll: the faces", items(faces)[0] == "Roll of 1: 2" and len(items(faces)) == 6,
      items(faces))
check("first roll: the total field", text_of(find(window, "text", "Total")) == "8")
check("first roll: 'Total 8' said once", [e[3] for e in events].count("Total 8") == 1, events)
changed = {e[1] for e in events if e[0].startswith("object:children-changed")}
check("first roll: every list says its lines changed", lists <= changed, changed)

# A second roll: a client that read the first lines reads the new ones, also through the lines
# it kept (as a screen reader keeps the line it is on) and the names it cached.
kept = [rolls.getChildAtIndex(i) for i in range(rolls.childCount)]
check("first roll: a caching client reads the dice",
      [cached_name(line) for line in kept] == ["Set 1: 1d6=1", "Set 1: 1d6=1", "Set 1: 1d6=6"])
events.clear()
press(find(window, "push button", "Roll Dice"))
second = ["Set 1: 1d6=2", "Set 1: 1d6=2", "Set 1: 1d6=5"]
# The kept lines' names change, each said on the bus; the total is said after them.
pump_until(lambda: notified("Total 9") and [cached_name(line) for line in kept] == second)
check("second roll: the new dice", items(rolls) == second, items(rolls))
check("second roll: a caching client reads the new dice through the lines it kept",
      [cached_name(line) for line in kept] == second, [cached_name(line) for line in kept])
check("second roll: and through the list",
      [cached_name(rolls.getChildAtIndex(i)) for i in range(rolls.childCount)] == second)
check("second roll: the new set", items(sets) == ["Set 1: 9"], items(sets))
check("second roll: 'Total 9' said", notified("Total 9"), events)

# The same total twice in a row is said twice: no sets, a total of 0 each time.
sets_field = find(window, "text", "Sets")
sets_field.queryEditableText().setTextContents("0")
pump(0.3)
for roll in ("first", "second"):
    events.clear()
    press(find(window, "push button", "Roll Dice"))
    pump_until(lambda: notified("Total 0"))
    check(f"no sets, {roll} roll: 'Total 0' said", notified("Total 0"), events)

# A roll of a million lines sends a bounded number of events, not one per line.
sets_field.queryEditableText().setTextContents("1000000")
pump(0.3)
events.clear()
press(find(window, "push button", "Roll Dice"))
pump_until(lambda: any(e[3] and e[3].startswith("Total ") for e in events))
pump(1.0)  # and what follows it
check("a million sets: the lists hold them", sets.childCount == 1000000, sets.childCount)
check("a million sets: at most 50 events", len(events) <= 50, len(events))

# A long roll: its progress dialog, the bar's value, Cancel pressed through the bus, and what a
# screen reader then hears. The most sets the field takes, of one die of ten million sides, each
# counted where memory is slow to reach: many seconds.
sets_field.queryEditableText().setTextContents("2147483647")
find(find(window, "combo box", "Dice per set"), "text").queryEditableText().setTextContents("1")
find(find(window, "combo box", "Sides"), "text").queryEditableText().setTextContents("10000000")
pump(0.3)
events.clear()
press(find(window, "push button", "Roll Dice"))
dialog = None


def dialog_up():
    global dialog
    dialog = top_level(app, "dialog", "Rolling Dice")
    return dialog is not None


pump_until(dialog_up)
check("a long roll: the dialog 'Rolling Dice' comes up", dialog is not None)
if dialog is not None:
    bar = find(dialog, "progress bar", "Sets rolled")
    check("a long roll: the progress bar 'Sets rolled'", bar is not None)
    if bar is not None:
        value = bar.queryValue()
        seen = value.currentValue
        pump_until(lambda: value.currentValue > seen)
        check("a long roll: the bar's value is the sets done, of 2147483647",
              value.maximumValue == 2147483647 and 0 < seen <= value.currentValue < 2147483647,
              (seen, value.currentValue, value.maximumValue))
    press(find(dialog, "push button", "Cancel"))

    def stopped_said():
        total = text_of(find(window, "text", "Total"))
        return [e[3] for e in events if e[3] and e[3].startswith("Roll stopped after ")
                and e[3].endswith(" of 2147483647 sets. Total " + total)]
    pump_until(stopped_said)
    pump_until(lambda: top_level(app, "dialog", "Rolling Dice") is None)
    stopped = stopped_said()
    check("a long roll: Cancel stops it, and the stop is said with the sets done", len(stopped) == 1,
          [e for e in events if e[3]])
    check("a long roll: the dialog is gone", top_level(app, "dialog", "Rolling Dice") is None)
    done = int(stopped[0].split()[3]) if stopped else -1
    check("a long roll: the set list holds the sets done", sets.childCount == done,
          (sets.childCount, done))

passed = results.count(True)
print(f"{passed} passed, {len(results) - passed} failed")
sys.exit(0 if all(results) else 1)
