#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""pole-figury typed through input methods, as people who write Japanese or
an Indian script type: an IBus daemon with an engine chosen, and Qt's IBus
input context in the program. Real key presses go to the engine, and the
boxes hold only what the engine commits; AT-SPI reads the boxes, and
"Oblicz" gives the area.

Usage: input_method_test.py PROGRAM SCREENSHOT_DIR
(the real-window test's arguments; this test takes no screenshots)
Run inside a desktop session of an ordinary user (see as_user.sh): Mozc's
server does not start as root.
"""
import time

from atspi_check import check, text_of, wait_for
from keyboards import InputMethod, press_number_row, set_layout
from real_window_test import Session, both_shapes_typed, run

# Input methods through Qt's IBus input context: the locale, the keyboard
# layout, the engine, a file in the engine's home that tells it is ready
# (None: ready at once), the key that turns the engine on (None: on as chosen),
# the key that ends its composition (None: it commits at once), what the
# engine commits for the number row's keys 12, 3 and 1, and the areas of the
# circle and the rectangle.
INPUT_METHODS = [
    # InScript types Devanagari digits at once, as Marathi in India writes them.
    ("mr_IN.UTF-8", "us", "m17n:mr:inscript", None, None, None, ("\u0967\u0968", "\u0969", "\u0967"),
     "\u0969.\u0967\u096a", "\u0969\u096c"),
    # Mozc on a Japanese keyboard, turned on by its Hankaku/Zenkaku key:
    # in its kana mode it writes digits in full width and holds them in its
    # composition until Enter commits them. ja_JP writes ASCII digits.
    ("ja_JP.UTF-8", "jp", "mozc-jp", ".config/mozc/.session.ipc", "Zenkaku_Hankaku", "Return",
     ("\uff11\uff12", "\uff13", "\uff11"), "3.14", "36"),
]


def typed_through_input_method():
    """The numbers typed through an input method: the text reaches the box
    by the engine's commit, as AT-SPI then reads it, and Oblicz gives the area."""
    method = InputMethod()
    try:
        for locale, layout, engine, ready, turn_on, commit, committed, circle_area, rectangle_area in INPUT_METHODS:
            set_layout(layout)
            method.choose(engine)
            s = Session(locale=locale, **method.program_environment())
            try:
                def type_into(name):
                    keys, text = dict(zip(("Bok a", "Bok b", "Promien"), zip(("12", "3", "1"), committed)))[name]
                    box = s.box[name]
                    s.click(box)
                    if name == "Bok a":
                        if ready:  # Mozc starts its server when a box first takes the focus
                            wait_for(f"{engine} to be ready", lambda: method.exists(ready))
                        if turn_on:
                            run("xdotool", "key", turn_on)
                    press_number_row(keys)
                    if commit:
                        time.sleep(0.3)  # the keys reach the engine
                        check(text_of(box) == "", f"in {locale}, {engine} holds the keys {keys} in its composition, "
                                                  f"not yet in {name} ({text_of(box)!r})")
                        run("xdotool", "key", commit)
                    wait_for(f"{text} in {name} ({text_of(box)!r})", lambda: text_of(box) == text,
                             ok=f"in {locale}, the keys {keys} typed through {engine} leave {text} in {name}")

                both_shapes_typed(s, type_into, circle_area, rectangle_area, f"in {locale}, through {engine}")
            finally:
                s.kill()
    finally:
        method.close()
        set_layout("us")


if __name__ == "__main__":
    typed_through_input_method()
