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

from atspi_check import Form1Controls, check, check_ended_by, press, set_text, showing, text_of, wait_for  # noqa: E402


def main():
    program, locale, expected = sys.argv[1:4]
    screenshot = sys.argv[4] if len(sys.argv) > 4 else None
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL=locale)
    process = subprocess.Popen([program], env=env)
    try:
        form = Form1Controls(process)
        box = form.box

        set_text(box["Bok a"], "3")
        set_text(box["Bok b"], "4")
        press(form.circle)
        wait_for("the radius box", lambda: showing(box["Promien"]))
        set_text(box["Promien"], "2")
        press(form.oblicz)
        wait_for(f"the area {expected}", lambda: text_of(box["POLE"]) == expected)
        check(True, f"in {locale}, radius 2 gives {expected}")
        if screenshot:
            subprocess.run(["xwd", "-name", "Form1", "-silent", "-out", screenshot], check=True)

        press(form.menu_entry("Wyjscie"))
        check_ended_by(process, "Wyjscie")
    finally:
        if process.poll() is None:
            process.kill()


if __name__ == "__main__":
    main()
