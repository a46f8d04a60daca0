# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Typing as people type, on the test's own X server.

Keyboard layouts: the X server's layout is switched with setxkbmap, and the
keys of the number row are pressed by their key codes (<AE01> to <AE10>):
what each key types is the layout's, as on a user's keyboard; no key code is
borrowed and no keysym is looked up by the tool that presses them.
"""
import subprocess

from atspi_check import check

# The key codes of the number row's keys 1 to 9 and 0 (<AE01> to <AE10>),
# as the X server's evdev rules number them.
NUMBER_ROW = {str(digit): 9 + digit for digit in range(1, 10)} | {"0": 19}


def set_layout(layout, variant=""):
    """Switches the X server's keyboard to a layout, as a user's desktop does."""
    subprocess.run(["setxkbmap", "-layout", layout, "-variant", variant], check=True)
    query = subprocess.run(["setxkbmap", "-query"], check=True, capture_output=True, text=True).stdout
    check(f"layout:     {layout}\n" in query and (not variant or f"variant:    {variant}\n" in query),
          f"the X server's keyboard layout is {layout}{f'({variant})' if variant else ''}")


def press_number_row(digits):
    """Presses the keys of the number row that carry these ASCII digits on
    a US keyboard, by key code: the layout decides what they type."""
    codes = [str(NUMBER_ROW[digit]) for digit in digits]
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "30", *codes], check=True)


def in_digits(number, zero):
    """An ASCII number written in the digits that start at zero."""
    return "".join(chr(ord(zero) + int(c)) if c.isdigit() else c for c in number)
