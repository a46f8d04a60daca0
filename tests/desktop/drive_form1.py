#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives pole-figury from outside through the accessibility bus (AT-SPI), as
a screen reader or an automation tool would: every control is found by its
role and its accessible name, never by an internal name.

Usage: drive_form1.py PROGRAM
Run inside a desktop session (see desktop_session.sh).
"""
import sys

import pyatspi

from atspi_check import (check, find, find_application, menu_entry, press, quit_and_check, set_text, showing,
                         started_on_x, text_of, wait_for)


def main():
    program = sys.argv[1]
    with started_on_x(program, "C.UTF-8") as process:
        app = wait_for("the application on the accessibility bus", lambda: find_application(process.pid))
        frame = wait_for("the window Form1", lambda: find(app, pyatspi.ROLE_FRAME, "Form1"),
                         ok="window found by its title Form1")

        boxes = {}
        for name in ("Bok a", "Bok b", "Promien", "POLE"):
            boxes[name] = wait_for(f"text box {name}", lambda n=name: find(frame, pyatspi.ROLE_TEXT, n),
                                   ok=f"text box found by its label {name}")
        for name in ("Bok a", "Bok b", "Promien", "POLE", "Pole figury"):
            check(find(frame, pyatspi.ROLE_LABEL, name) is not None, f"label {name}")
        rectangle = find(frame, pyatspi.ROLE_RADIO_BUTTON, "prostok\u0105t")
        circle = find(frame, pyatspi.ROLE_RADIO_BUTTON, "ko\u0142o")
        check(rectangle is not None and circle is not None, "option buttons prostokąt and koło")
        check(rectangle.getState().contains(pyatspi.STATE_CHECKED), "prostokąt is selected at start")
        oblicz = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Oblicz")
        check(oblicz is not None, "push button Oblicz")
        check(find(frame, pyatspi.ROLE_PANEL, "Opcje") is not None or
              pyatspi.findDescendant(frame, lambda a: a.name == "Opcje") is not None, "frame Opcje")
        for name in ("Plik", "prostokat", "kolo", "Wyjscie"):
            check(pyatspi.findDescendant(frame, lambda a, n=name: a.name == n and a.getRole() in
                                         (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM)) is not None,
                  f"menu entry {name}")

        # The road of one calculation.
        set_text(boxes["Bok a"], "3")
        set_text(boxes["Bok b"], "4")
        press(circle)
        wait_for("the circle layout", lambda: circle.getState().contains(pyatspi.STATE_CHECKED))
        wait_for("the radius box shown", lambda: showing(boxes["Promien"]))
        check(not showing(boxes["Bok a"]), "side boxes hidden for the circle")
        set_text(boxes["Promien"], "2")
        press(oblicz)
        wait_for("the area 12.56", lambda: text_of(boxes["POLE"]) == "12.56", ok="Oblicz gives 12.56 for radius 2")
        press(menu_entry(frame, "prostokat"))
        wait_for("the rectangle layout", lambda: rectangle.getState().contains(pyatspi.STATE_CHECKED))
        check(text_of(boxes["POLE"]) == "", "choosing prostokat empties the area")
        press(oblicz)
        wait_for("the area 12", lambda: text_of(boxes["POLE"]) == "12", ok="Oblicz gives 12 for sides 3 and 4")
        # A screen reader reads a value run by run of its text attributes.
        for name, value in (("POLE", "12"), ("Bok b", "4")):
            text = boxes[name].queryText()
            for offset in range(len(value)):
                runs = {tuple(text.getAttributeRun(offset, True)[1:]),
                        tuple(text.getAttributes(offset)[1:])}
                check(runs == {(0, len(value))},
                      f"{name} holding {value}: the attribute run at offset {offset} spans it all ({runs})")

        quit_and_check(frame, process)


if __name__ == "__main__":
    main()
