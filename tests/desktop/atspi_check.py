# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the desktop tests share: reporting checks, waiting for the
accessible tree, finding controls by role and accessible name, using them
through their Action and EditableText interfaces, the start and the end
of the program, and where the X server draws a window and each control of the layout
table."""
import contextlib
import math
import os
import re
import subprocess
import sys
import time
import traceback

import pyatspi

TIMEOUT = 20.0


def fail(message):
    sys.exit(f"FAIL: {message}")


def check(condition, message):
    if not condition:
        fail(message)
    print(f"ok: {message}")


def run_scenarios(scenarios):
    """Runs each scenario (a function of no arguments) to its end, whatever
    the others did, names each one that failed or was skipped, and ends the
    process: 1 when any failed, 77 when all were skipped, else 0. A scenario
    ends its own program and windows, also when it fails."""
    failed, skipped = [], []
    for scenario in scenarios:
        name = scenario.__name__
        print(f"== {name}", flush=True)
        try:
            scenario()
        except SystemExit as end:
            if end.code == 77:
                skipped.append(name)
            elif end.code not in (None, 0):
                if not isinstance(end.code, int):
                    print(end.code, flush=True)
                failed.append(name)
        except Exception:  # a fault of the test itself: told, and the next runs
            traceback.print_exc()
            failed.append(name)
    for name in failed:
        print(f"FAIL: scenario {name}")
    for name in skipped:
        print(f"SKIPPED: scenario {name}")
    print(f"scenarios: {len(scenarios) - len(failed) - len(skipped)} passed, {len(failed)} failed, "
          f"{len(skipped)} skipped", flush=True)
    sys.exit(1 if failed else 77 if len(skipped) == len(scenarios) else 0)


def wait_for(what, probe, timeout=TIMEOUT, ok=None):
    """The first true result of probe(), polled until the timeout; fails
    when none comes. ok: what it shows, said once it is seen."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the accessible tree changes while the window builds
            found = None
        if found:
            if ok is not None:
                print(f"ok: {ok}")
            return found
        time.sleep(0.05)
    fail(f"{what}: not seen within {timeout} s")


def find_application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def press(accessible):
    """Presses a button, an option or a menu entry by its own action."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("press", "click", "toggle", "Press", "Toggle"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    action.doAction(0)


def set_text(accessible, value):
    accessible.queryEditableText().setTextContents(value)


def menu_entry(frame, caption):
    return pyatspi.findDescendant(frame, lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM and a.name == caption)


class Form1Controls:
    """Form1 of a running program and its controls, found on the
    accessibility bus by role and accessible name: the boxes by their
    labels, the two options, "Oblicz" and the menu bar."""

    BOXES = ("Bok a", "Bok b", "Promien", "POLE")

    def __init__(self, process):
        self.app = wait_for("the program on the accessibility bus", lambda: find_application(process.pid))
        self.frame = wait_for("the window Form1", lambda: find(self.app, pyatspi.ROLE_FRAME, "Form1"))
        self.box = {name: wait_for(f"box {name}", lambda n=name: find(self.frame, pyatspi.ROLE_TEXT, n))
                    for name in self.BOXES}
        self.rectangle = find(self.frame, pyatspi.ROLE_RADIO_BUTTON, "prostok\u0105t")
        self.circle = find(self.frame, pyatspi.ROLE_RADIO_BUTTON, "ko\u0142o")
        self.oblicz = find(self.frame, pyatspi.ROLE_PUSH_BUTTON, "Oblicz")
        self.menu_bar = pyatspi.findDescendant(self.frame, lambda a: a.getRole() == pyatspi.ROLE_MENU_BAR)

    def menu_entry(self, caption):
        return menu_entry(self.frame, caption)

    def control(self, name):
        """A control of the layout table, by its role and accessible name."""
        kind, caption = CONTROLS[name][:2]
        if kind == "TextBox":
            return self.box[CONTROLS[BUDDIES[name]][1]]
        if kind == "StatusBar":
            return pyatspi.findDescendant(self.frame, lambda a: a.getRole() == pyatspi.ROLE_STATUS_BAR)
        if kind == "Frame":
            return pyatspi.findDescendant(self.frame, lambda a: a.name == caption and a.getRole() != pyatspi.ROLE_LABEL)
        role = {"Label": pyatspi.ROLE_LABEL, "OptionButton": pyatspi.ROLE_RADIO_BUTTON,
                "CommandButton": pyatspi.ROLE_PUSH_BUTTON}[kind]
        return find(self.frame, role, caption)


@contextlib.contextmanager
def started_on_x(program, locale):
    """The program started on the X display with its accessibility on and
    the locale; ended on leaving if it is still running."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL=locale)
    process = subprocess.Popen([program], env=env)
    try:
        yield process
    finally:
        if process.poll() is None:
            process.kill()


def quit_and_check(frame, process):
    """Chooses the menu entry Wyjscie and checks that it ends the program
    with exit code 0."""
    press(menu_entry(frame, "Wyjscie"))
    check_ended_by(process, "Wyjscie")


def check_ended_by(process, what):
    """Waits for the program to end after what was done, and checks that it
    ended as a program ends of its own accord: with exit code 0."""
    try:
        code = process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        fail(f"{what} did not end the program")
    check(code == 0, f"{what} ends the program with exit code 0 (got {code})")


def text_width(text, font, points):
    """The inked width in pixels of a line of text at 96 dpi, as ImageMagick
    draws it: what a title bar needs for a title in that font."""
    return int(subprocess.run(["convert", "-density", "96", "-font", font, "-pointsize", str(points),
                               f"label:{text}", "-trim", "-format", "%w", "info:"],
                              check=True, capture_output=True, text=True).stdout)


def geometry(window):
    """A window's place on the screen and its size, without any frame."""
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(": ")
        if key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            values[key] = int(value)
    return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])


def layout_table():
    """The window's layout table (window/layout_table.h): each control's
    kind, caption, container and place in twips, the client area's size, and
    the label that names each box."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window", "layout_table.h")) as f:
        source = f.read()
    rows = re.findall(r'\{"(\w+)",\s*ControlKind::(\w+),\s*"([^"]*)",\s*"(\w*)",\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\}',
                      source)
    controls = {name: (kind, caption, container, *map(int, place)) for name, kind, caption, container, *place in rows}
    size = [int(re.search(rf"{what} = (\d+);", source).group(1)) for what in ("kClientWidthTwips", "kClientHeightTwips")]
    buddies = dict((box, label) for label, box in re.findall(r'\{"(Label\d+)", "(Text\d+)"\}', source))
    return controls, size, buddies


CONTROLS, (CLIENT_WIDTH, CLIENT_HEIGHT), BUDDIES = layout_table()
TWIPS_PER_PIXEL = 15


def table_edges(name, text_scale):
    """A control's left, top, right and bottom in the window's logical pixels
    from the bottom left corner of the area below the menu bar, as the
    program's Twips::ToPixels rounds them (down) at a text scale."""
    def pixels(twips):
        return math.floor(twips * text_scale / TWIPS_PER_PIXEL + 1e-9)

    _, _, container, left, top, width, height = CONTROLS[name]
    x, y = (0, 0)
    if container:
        x, y = (pixels(CONTROLS[container][3]), pixels(CONTROLS[container][4]))
    client_height = pixels(CLIENT_HEIGHT)
    return (x + pixels(left), y + pixels(top) - client_height,
            x + pixels(left + width), y + pixels(top + height) - client_height)


def expected_place(name, window, scale):
    """Where the X server draws a control: from the window's place and size
    (xwininfo) and the layout table, at the scale. The text scale is what
    makes the window's logical width: any within one logical pixel of it."""
    x, y, width, height = window
    client_width = round(width / scale)
    candidates = [table_edges(name, w * TWIPS_PER_PIXEL / CLIENT_WIDTH)
                  for w in (client_width, client_width + 1 - 1e-6)]
    ranges = []
    for i, origin in enumerate((x, y + height, x, y + height)):
        values = [origin + c[i] * scale for c in candidates]
        ranges.append((min(values) - 1, max(values) + 1))
    return ranges


def drawn_centre(name, window, scale):
    """The middle of a control as the X server draws it (see expected_place).
    An option button's middle is taken at its indicator, 6 logical pixels
    from its left: beside a short caption, the rest of its width is empty
    and takes no clicks."""
    (l0, l1), (t0, t1), (r0, r1), (b0, b1) = expected_place(name, window, scale)
    x = (l0 + l1) / 2 + 6 * scale if CONTROLS[name][0] == "OptionButton" else (l0 + l1 + r0 + r1) / 4
    return round(x), round((t0 + t1 + b0 + b1) / 4)


def within(rectangle, ranges, inside=False):
    """Whether each edge lies in its range; inside: or between the ranges,
    for a control that Qt reports by the part that takes clicks."""
    x, y, w, h = rectangle
    edges = (x, y, x + w, y + h)
    if inside:
        return (w > 0 and h > 0 and ranges[0][0] <= x <= ranges[0][1] and ranges[1][0] <= y and
                x + w <= ranges[2][1] and y + h <= ranges[3][1])
    return all(lo <= edge <= hi for edge, (lo, hi) in zip(edges, ranges))
