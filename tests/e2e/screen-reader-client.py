"""A screen reader's view of the running game, over AT-SPI, playing with the keyboard alone.

Usage: screen-reader-client.py GAME_PID OUT_JSON

Walks the game's accessible tree (the main window's controls, the scene, the statistics bars),
then plays with xdotool key events only (the pointer is never moved): picks the pet up, carries
it over three zones by digit and arrows, drops it outside with Escape, carries it to the bath and
drops it, praises it, opens the statistics and map windows from the menu bar; it waits for the
announcement of each step and for the alarm. What it saw goes to OUT_JSON and to stdout.
"""

import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

game_pid = int(sys.argv[1])
out_path = sys.argv[2]
TIMEOUT = 60.0

heard = []  # (seconds since start, event type, source role, text)
started = time.monotonic()
log = {"heard": heard, "steps": []}


def say(text):
    print(text, flush=True)
    log["steps"].append(text)


def on_event(event):
    try:
        if event.host_application.get_process_id() != game_pid:
            return
        source = event.source
        name = source.name
        kind = event.type
        text = source.description if kind.endswith("accessible-description") else name
        heard.append((round(time.monotonic() - started, 2), str(kind), source.getRoleName(), text))
    except Exception:  # the source may be gone already
        pass


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == game_pid:
                return app
        except Exception:
            continue
    return None


def walk(node, depth=0, limit=12):
    if node is None or depth > limit:
        return
    yield node, depth
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1, limit)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def value_of(node):
    try:
        return node.queryValue().currentValue
    except Exception:
        return None


def find(pred, root=None):
    root = root or the_app()
    for node, _ in walk(root):
        try:
            if pred(node):
                return node
        except Exception:
            continue
    return None


def pump(seconds):
    """Lets the AT-SPI events in for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_until(what, check, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump(0.1)
        result = check()
        if result:
            return result
    raise SystemExit(f"FAIL: waited in vain for {what}; heard: {heard[-10:]}")


def heard_name(pred, since):
    for stamp, kind, role, text in heard[since:]:
        if kind.endswith("accessible-name") and text and pred(text):
            return text
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


def x_window(title):
    found = subprocess.run(
        ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(game_pid), "--name", f"^{title}$"],
        capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def focus(title):
    window = wait_until(f"the window {title}", lambda: x_window(title))
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)


def step_and_hear(what, keys, pred):
    since = len(heard)
    key(*keys)
    text = wait_until(what, lambda: heard_name(pred, since))
    say(f"{'+'.join(keys)}: heard \"{text}\"")
    return text


# The main window's title: the game's, or the alarm's while it lasts.
MAIN = "(ZIBBO NUFFI|ТРЕВОГА)"

pyatspi.Registry.registerEventListener(
    on_event, "object:property-change:accessible-name", "object:property-change:accessible-description")

app = wait_until("the game on the accessibility bus", the_app)
scene = wait_until("the scene", lambda: find(
    lambda n: (n.description or "").find("Пробел") >= 0))
frame = wait_until("the main window", lambda: find(
    lambda n: n.getRoleName() == "frame" and n.name == "Зиббо Нуффи"))

tree = []
for node, depth in walk(frame):
    tree.append({"depth": depth, "role": node.getRoleName(), "name": node.name,
                 "description": node.description, "value": value_of(node)})
log["main_window"] = tree
say(f"scene: \"{scene.name}\" / \"{scene.description}\"")
names = {entry["name"] for entry in tree}
for wanted in ("похвалить", "отругать", "осталось до нового дома", "тревога", "меню игры"):
    if wanted not in names:
        raise SystemExit(f"FAIL: no \"{wanted}\" among the main window's parts: {sorted(names)}")
if not any(n.startswith("до нового дома ") for n in names):
    raise SystemExit("FAIL: the countdown cannot be read")


def statistics_window():
    app = the_app()
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == "статистика":
            return window
    return None


def bars():
    stats = statistics_window()
    if stats is None:
        return {}
    return {n.name: value_of(n) for n, _ in walk(stats) if n.getRoleName() == "progress bar"}


windows = [(w.getRoleName(), w.name) for w in (app.getChildAtIndex(i) for i in range(app.childCount))]
say(f"the game's windows: {windows}")
seen_bars = wait_until("the statistics bars", lambda: bars() if len(bars()) == 20 else None)
log["statistics_bars"] = seen_bars
say(f"statistics bars: {seen_bars}")
tabs = [n.name for n, _ in walk(statistics_window()) if n.getRoleName() == "page tab"]
log["statistics_tabs"] = tabs
say(f"statistics tabs: {tabs}")

# Keyboard play: the main window gets the keyboard focus, no pointer event at all.
focus(MAIN)
step_and_hear("the pick-up", ["space"], lambda t: t.startswith("Зиббо на руках"))
step_and_hear("carrying over the kitchen", ["6"], lambda t: "над кухней" in t)
step_and_hear("carrying right over the bath", ["Right"], lambda t: "над ванной" in t)
step_and_hear("carrying up over the TV", ["Up"], lambda t: "над телевизором" in t)
drop = step_and_hear("the drop outside", ["Escape"], lambda t: t.startswith("Зиббо в саду"))
log["drop"] = drop
step_and_hear("the second pick-up", ["space"], lambda t: t.startswith("Зиббо на руках"))
step_and_hear("carrying to the bath", ["7"], lambda t: "над ванной" in t)
activity = step_and_hear("the activity start", ["Return"], lambda t: "купается" in t)
log["activity"] = activity

praise = wait_until("the praise button", lambda: find(
    lambda n: n.name == "похвалить" and n.getRoleName() == "push button" and showing(n)))
before = bars()["чистота: желание"]
key("plus")
wait_until("the praise button to go", lambda: not showing(praise))
after = wait_until("the praise on the bars",
                   lambda: bars() if bars().get("чистота: желание") == before + 5 else None)
say(f"praised: the bath's habit {before} -> {after['чистота: желание']}")
log["bars_after_praise"] = after

alarm = wait_until("the alarm", lambda: heard_name(lambda t: t.endswith("Тревога!"), 0), timeout=90)
say(f"alarm: heard \"{alarm}\"; scene description \"{scene.description}\"")
log["alarm"] = alarm
log["alarm_description"] = scene.description

# The statistics window closes with Escape and opens again from the menu bar, as does the map
# window; F10 opens the bar's first menu.
focus("statistic")
key("Escape")
wait_until("the statistics window to close", lambda: x_window("statistic") is None)
for title, rights in (("statistic", ["Right", "Right"]), ("menu", ["Right", "Right", "Right"])):
    # Keys that come while the menu is still opening are lost and the menu stays open: then
    # the menu is left and opened again.
    for attempt in range(3):
        focus(MAIN)
        key("F10")
        wait_until("the first menu", lambda: find(
            lambda n: n.getRoleName() in ("menu", "popup menu") and showing(n) and n.childCount > 0))
        # Escape leaves the open menu for the bar itself, whose items the arrows then walk.
        key("Escape", *rights, "Return")
        try:
            wait_until(f"the {title} window", lambda: x_window(title), timeout=5)
            break
        except SystemExit:
            key("Escape", "Escape", "Escape")
    else:
        raise SystemExit(f"FAIL: F10 {rights} Return did not open the {title} window")
    say(f"F10 Escape {' '.join(rights)} Return: the {title} window is open")

with open(out_path, "w", encoding="utf-8") as out:
    json.dump(log, out, ensure_ascii=False, indent=1)
print("heard:")
for entry in heard:
    print("  ", entry)
