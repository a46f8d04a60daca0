# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the desktop tests share: reporting checks, waiting for the
accessible tree, finding controls by role and accessible name, using them
through their Action and EditableText interfaces, and the end of the
program."""
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 20.0


def fail(message):
    sys.exit(f"FAIL: {message}")


def check(condition, message):
    if not condition:
        fail(message)
    print(f"ok: {message}")


def wait_for(what, probe, timeout=TIMEOUT):
    """The first true result of probe(), polled until the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the accessible tree changes while the window builds
            found = None
        if found:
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
