#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The road of one calculation in an installed pole-figury, through the
accessibility bus: sides 3 and 4, the circle, radius 2, "Oblicz", and the
area in the locale's way of writing it; then "Wyjscie".

Usage: calculate.py PROGRAM LOCALE EXPECTED_AREA [SCREENSHOT.xwd]
Run inside a desktop session (see ../desktop/desktop_session.sh).
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "desktop"))

import pyatspi  # noqa: E402

from atspi_check import (check, check_ended_by, find, find_application, press, set_text, showing,  # noqa: E402
                         text_of, wait_for)


def main():
    program, locale, expected = sys.argv[1:4]
    screenshot = sys.argv[4] if len(sys.argv) > 4 else None
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL=locale)
    process = subprocess.Popen([program], env=env)
    try:
        app = wait_for("the program on the accessibility bus", lambda: find_application(process.pid))
        frame = wait_for("the window Form1", lambda: find(app, pyatspi.ROLE_FRAME, "Form1"))
        box = {name: wait_for(f"box {name}", lambda n=name: find(frame, pyatspi.ROLE_TEXT, n))
               for name in ("Bok a", "Bok b", "Promien", "POLE")}
        circle = find(frame, pyatspi.ROLE_RADIO_BUTTON, "ko\u0142o")
        oblicz = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Oblicz")

        set_text(box["Bok a"], "3")
        set_text(box["Bok b"], "4")
        press(circle)
        wait_for("the radius box", lambda: showing(box["Promien"]))
        set_text(box["Promien"], "2")
        press(oblicz)
        wait_for(f"the area {expected}", lambda: text_of(box["POLE"]) == expected)
        check(True, f"in {locale}, radius 2 gives {expected}")
        if screenshot:
            subprocess.run(["xwd", "-name", "Form1", "-silent", "-out", screenshot], check=True)

        exit_entry = pyatspi.findDescendant(frame, lambda a: a.name == "Wyjscie" and
                                            a.getRole() == pyatspi.ROLE_MENU_ITEM)
        press(exit_entry)
        check_ended_by(process, "Wyjscie")
    finally:
        if process.poll() is None:
            process.kill()


if __name__ == "__main__":
    main()
