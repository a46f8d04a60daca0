#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One calculation in a pole-figury, through the accessibility bus, as the
installed package's test makes it (debian/tests/calculate): "Oblicz" on
empty boxes is refused with "wpisz dane"; then sides 3 and 4, the circle,
radius 2, "Oblicz", and the area in the locale's way of writing it; then
"Wyjscie" ends the program with status 0.

Usage: calculate.py PROGRAM LOCALE EXPECTED_AREA
Run inside a desktop session (see desktop_session.sh).
"""
import sys

import pyatspi

from atspi_check import (Form1Controls, find, press, quit_and_check, set_text, showing, started_on_x, text_of,
                         wait_for)


def main():
    program, locale, expected = sys.argv[1:4]
    with started_on_x(program, locale) as process:
        form = Form1Controls(process)
        box = form.box

        press(form.oblicz)
        message = wait_for("the message wpisz dane", lambda: pyatspi.findDescendant(
            form.app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name == "wpisz dane"),
            ok=f"in {locale}, Oblicz on empty boxes is refused with \u201ewpisz dane\u201d")
        press(wait_for("the OK button", lambda: find(form.app, pyatspi.ROLE_PUSH_BUTTON, "OK")))
        wait_for("the message box to close", lambda: not showing(message))

        set_text(box["Bok a"], "3")
        set_text(box["Bok b"], "4")
        press(form.circle)
        wait_for("the radius box", lambda: showing(box["Promien"]))
        set_text(box["Promien"], "2")
        press(form.oblicz)
        wait_for(f"the area {expected}", lambda: text_of(box["POLE"]) == expected,
                 ok=f"in {locale}, radius 2 gives {expected}")

        quit_and_check(form.frame, process)


if __name__ == "__main__":
    main()
