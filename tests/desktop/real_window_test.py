#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""pole-figury in a real X window, used as a person would: real mouse clicks
and key presses through the X server (xdotool), the window's title and size
read by X tools (xprop, xwininfo), the controls' places and texts read
through the accessibility bus, and screenshots of what the user sees. At
each scale a low-vision user meets, what AT-SPI says of each place is
compared with the pixels the X server draws.

Usage: real_window_test.py PROGRAM SCREENSHOT_DIR [--window-manager openbox]
Run inside a desktop session (see desktop_session.sh). With a window
manager the windows get title bars and are placed and focused by it, as on
a user's desktop; without one they are bare, as Xvfb alone shows them.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_check import (CONTROLS, Form1Controls, check, check_ended_by, drawn_centre, expected_place, fail, find,
                         geometry, run_scenarios, set_text, showing, text_of, text_width, wait_for, within)
from keyboards import in_digits, press_number_row, set_layout

PROGRAM = sys.argv[1]
SHOTS = sys.argv[2]
WINDOW_MANAGER = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--window-manager" else None
SHOT_PREFIX = f"{WINDOW_MANAGER}-" if WINDOW_MANAGER else ""


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def root_property(name):
    return subprocess.run(["xprop", "-root", name], capture_output=True, text=True).stdout


def start_window_manager(name):
    """Starts the window manager and waits until it manages the screen."""
    if shutil.which(name) is None:
        fail(f"{name} is not installed")
    manager = subprocess.Popen([name, "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(f"{name} to manage the screen", lambda: "window id #" in root_property("_NET_SUPPORTING_WM_CHECK"))
    return manager


def frame_extents(window):
    """The window manager's frame around a window: left, right, top, bottom."""
    found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", run("xprop", "-id", window, "_NET_FRAME_EXTENTS"))
    return tuple(int(n) for n in found.groups()) if found else None


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip()


def screen_size():
    return tuple(int(n) for n in run("xdotool", "getdisplaygeometry").split())


def check_framed_on_screen(window, title):
    """The window manager framed the window with a title bar and placed it,
    frame and all, on the screen."""
    extents = wait_for(f"the frame of {title}", lambda: frame_extents(window))
    left, right, top, bottom = extents
    check(top > max(left, right, bottom), f"{title} has a title bar ({extents})")
    x, y, width, height = geometry(window)
    screen_width, screen_height = screen_size()
    check(x - left >= 0 and y - top >= 0 and x + width + right <= screen_width and
          y + height + bottom <= screen_height, f"{title} and its frame lie on the screen")


def check_message_box_placed(form, box):
    """The message box is a framed modal child of Form1, shown over it."""
    check_framed_on_screen(box, "the message box")
    check(f"window id # {int(form):#x}" in run("xprop", "-id", box, "WM_TRANSIENT_FOR"),
          "the message box belongs to Form1 (WM_TRANSIENT_FOR)")
    check("_NET_WM_STATE_MODAL" in run("xprop", "-id", box, "_NET_WM_STATE"), "the message box is modal")
    fx, fy, fw, fh = geometry(form)
    bx, by, bw, bh = geometry(box)
    centre = (bx + bw / 2, by + bh / 2)
    check(fx <= centre[0] <= fx + fw and fy <= centre[1] <= fy + fh, "the message box is shown over Form1")
    # openbox's title bar holds the icon, the title and three buttons, each
    # button about as wide as the bar is high; its title font is sans bold 8.
    left, right, top, bottom = frame_extents(box)
    bar = bw + left + right
    needed = text_width("Pole figury", "DejaVu-Sans-Bold", 8) + 4 * top
    check(bar >= needed, f"the title bar ({bar} px) holds the whole title Pole figury, the icon and the buttons "
                         f"({needed} px)")
    actions = run("xprop", "-id", box, "_NET_WM_ALLOWED_ACTIONS")
    check("_NET_WM_ACTION_MAXIMIZE" not in actions and "_NET_WM_ACTION_RESIZE" not in actions,
          "the window manager offers neither maximising nor resizing the message box")
    functions = run("xprop", "-id", box, "_MOTIF_WM_HINTS").split("=")[1].split(",")
    check(not int(functions[1], 16) & (0x08 | 0x10), "the message box asks for no minimise or maximise function")


def windows_named(title):
    """The visible X windows with exactly this title (xdotool exits 1 for none)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True)
    return found.stdout.split()


class Session(Form1Controls):
    """One start of the program, in a given locale and scale, with any further environment."""

    def __init__(self, locale="C.UTF-8", scale=1, **environment):
        self.scale = scale  # screen pixels to a logical pixel
        # Qt's own theme and default font unless told otherwise, whatever the
        # desktop the tests run from. None in the environment unsets a variable.
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   LC_ALL=locale, QT_SCALE_FACTOR=str(scale), QT_QPA_PLATFORMTHEME="generic")
        env.update(environment)
        env = {name: value for name, value in env.items() if value is not None}
        self.process = subprocess.Popen([PROGRAM], env=env)
        self.window = wait_for("the window Form1", lambda: windows_named("Form1"))[0]
        super().__init__(self.process)
        time.sleep(0.3)  # let the first frame be drawn before any input

    # Places on the screen, in the X server's pixels, as AT-SPI tells them.
    def extents(self, accessible, coordinates=pyatspi.DESKTOP_COORDS):
        e = accessible.queryComponent().getExtents(coordinates)
        return e.x, e.y, e.width, e.height

    def click_at(self, x, y):
        run("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)), "click", "1")

    def click(self, accessible):
        x, y, w, h = self.extents(accessible)
        self.click_at(x + w / 2, y + h / 2)

    def click_option(self, option):
        # An option button takes clicks on its indicator and its caption.
        x, y, w, h = self.extents(option)
        self.click_at(x + 6 * self.scale, y + h / 2)

    def type_into(self, box, text):
        self.click(box)
        run("xdotool", "key", "--clearmodifiers", "ctrl+a", "BackSpace")
        if text.isascii():
            run("xdotool", "type", "--delay", "20", text)
        else:
            # As an on-screen keyboard or another assistive tool hands text
            # over: through the box's editable text. People's own keyboards
            # type in typed_by_layout, their input methods in
            # input_method_test.py.
            set_text(box, text)
        wait_for(f"{text!r} typed", lambda: text_of(box) == text)

    def press_oblicz_for(self, area, what):
        """Clicks Oblicz and checks that POLE then shows the area."""
        self.click(self.oblicz)
        wait_for(f"the area {area}", lambda: text_of(self.box["POLE"]) == area, ok=what)

    def choose_menu_entry(self, caption):
        self.click(pyatspi.findDescendant(self.menu_bar, lambda a: a.name == "Plik"))
        entry = wait_for(f"menu entry {caption}", lambda: (lambda e: e if e and showing(e) else None)(
            self.menu_entry(caption)))
        time.sleep(0.2)
        self.click(entry)

    def screenshot(self, name, window=None):
        # Under a window manager the whole screen, so that the frames show.
        path = os.path.join(SHOTS, SHOT_PREFIX + name)
        run("import", "-window", "root" if WINDOW_MANAGER else window or "root", path)
        print(f"screenshot: {path}")

    def window_size(self):
        return geometry(self.window)[2:]

    def area_below_menu_bar(self):
        width, height = self.window_size()
        return width, height - self.extents(self.menu_bar)[3]

    def quit_by_menu(self):
        self.choose_menu_entry("Wyjscie")
        check_ended_by(self.process, "Wyjscie")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.kill()


def title_and_size():
    with Session() as s:
        names = run("xprop", "-id", s.window, "_NET_WM_NAME", "WM_NAME")
        check(names.count('"Form1"') == 2, "the title bar reads exactly Form1")
        icon = run("xprop", "-id", s.window, "_NET_WM_ICON")
        check("Icon (16 x 16)" in icon and "Icon (64 x 64)" in icon, "the window carries the application icon")
        check(s.area_below_menu_bar() == (499, 293), f"area below the menu bar is 499 x 293 ({s.area_below_menu_bar()})")
        check(s.rectangle.getState().contains(pyatspi.STATE_CHECKED), "prostokąt is chosen at start")
        check(not showing(s.box["Promien"]), "the radius box is hidden at start")
        if WINDOW_MANAGER:
            check_framed_on_screen(s.window, "Form1")
        s.screenshot("start.png", s.window)


def road_of_one_calculation():
    with Session() as s:
        # A press of Oblicz with empty boxes: the message, then empty boxes.
        s.click(s.oblicz)
        wait_for("the message box", lambda: windows_named("Pole figury"))
        dialog = wait_for("the message on the accessibility bus", lambda: pyatspi.findDescendant(
            s.app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name == "wpisz dane"))
        check(dialog is not None, "Oblicz on empty boxes shows \u201ewpisz dane\u201d titled Pole figury")
        time.sleep(0.3)
        if WINDOW_MANAGER:
            check_message_box_placed(s.window, windows_named("Pole figury")[0])
        s.screenshot("message-box.png")
        ok = wait_for("the OK button", lambda: find(s.app, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        s.click(ok)
        wait_for("the message box to close", lambda: not windows_named("Pole figury"))
        check(all(text_of(s.box[n]) == "" for n in ("Bok a", "Bok b", "Promien")), "OK leaves the entry boxes empty")
        if WINDOW_MANAGER:
            # Bare Xvfb loses the focus here; a window manager gives it back.
            wait_for("Form1 to be active again", lambda: active_window() == s.window,
                     ok="Form1 is the active window again when the box closes")
            run("xdotool", "key", "space")  # to Oblicz, which kept the focus
            wait_for("the message box from the keyboard", lambda: windows_named("Pole figury"),
                     ok="a key pressed after the box closed reaches Form1 (Oblicz shows the box again)")
            run("xdotool", "key", "Return")
            wait_for("the message box to close on Enter", lambda: not windows_named("Pole figury"))

        s.type_into(s.box["Bok a"], "3")
        s.type_into(s.box["Bok b"], "4")
        s.click_option(s.circle)
        wait_for("the circle layout", lambda: showing(s.box["Promien"]) and not showing(s.box["Bok a"]),
                 ok="a click on koło hides the side boxes and shows the radius box")
        s.type_into(s.box["Promien"], "2")
        s.screenshot("circle.png", s.window)
        s.press_oblicz_for("12.56", "Oblicz shows 12.56 for the radius 2")
        s.screenshot("circle-result.png", s.window)
        s.click_option(s.rectangle)
        wait_for("the rectangle layout", lambda: showing(s.box["Bok a"]))
        check(text_of(s.box["POLE"]) == "", "choosing prostokąt empties the area")
        check(text_of(s.box["Bok a"]) == "3", "the side box kept its 3")
        s.press_oblicz_for("12", "Oblicz shows 12 for the sides 3 and 4")
        s.quit_by_menu()


def circle_of_radius_two(s, sides, area, what, radius="2"):
    """Types the sides and the radius 2, chooses koło and presses Oblicz."""
    s.type_into(s.box["Bok a"], sides[0])
    s.type_into(s.box["Bok b"], sides[1])
    s.click_option(s.circle)
    wait_for("the circle layout", lambda: showing(s.box["Promien"]))
    s.type_into(s.box["Promien"], radius)
    s.press_oblicz_for(area, what)


def polish_locale():
    with Session(locale="pl_PL.UTF-8") as s:
        circle_of_radius_two(s, ("1,5", "2"), "12,56", "in Polish the area reads 12,56")
        s.screenshot("polish.png", s.window)
        s.quit_by_menu()


def indian_locale():
    """Hindi in India groups by the lakh: 1,00,000 is one hundred thousand."""
    with Session(locale="hi_IN.UTF-8") as s:
        circle_of_radius_two(s, ("1,00,000", "2"), "12.56", "in Hindi the circle's area reads 12.56")
        s.click_option(s.rectangle)
        wait_for("the rectangle layout", lambda: showing(s.box["Bok a"]))
        s.press_oblicz_for("200000", "in Hindi 1,00,000 times 2 reads 200000")
        s.screenshot("hindi.png", s.window)
        s.quit_by_menu()


def arabic_locale():
    """Arabic in Egypt writes its own digits and decimal mark: the radius
    typed in them, or in ASCII digits, gives the area in them."""
    with Session(locale="ar_EG.UTF-8") as s:
        circle_of_radius_two(s, ("\u0661", "\u0661"), "\u0661\u0662\u066b\u0665\u0666",
                             "in Arabic the radius \u0662 gives the area \u0661\u0662\u066b\u0665\u0666",
                             radius="\u0662")
        s.screenshot("arabic.png", s.window)
        s.type_into(s.box["Promien"], "2")
        s.click_option(s.rectangle)
        s.click_option(s.circle)
        wait_for("the area emptied", lambda: text_of(s.box["POLE"]) == "")
        s.press_oblicz_for("\u0661\u0662\u066b\u0665\u0666",
                           "in Arabic the radius 2 in ASCII digits gives the same area")
        s.screenshot("arabic-ascii-radius.png", s.window)
        s.quit_by_menu()


# ---------------------------------------------------------------- typed as people type

def both_shapes_typed(s, type_into, circle_area, rectangle_area, what):
    """Types the sides, chooses koło, types the radius and presses Oblicz;
    then chooses prostokąt and presses Oblicz again. type_into(name) types
    into the box of that name."""
    type_into("Bok a")
    type_into("Bok b")
    s.click_option(s.circle)
    wait_for("the circle layout", lambda: showing(s.box["Promien"]))
    type_into("Promien")
    for shape, area in ((s.circle, circle_area), (s.rectangle, rectangle_area)):
        if shape is s.rectangle:
            s.click_option(s.rectangle)
            wait_for("the rectangle layout", lambda: showing(s.box["Bok a"]) and text_of(s.box["POLE"]) == "")
        s.click(s.oblicz)
        shown = wait_for(f"the area {area}", lambda: "area" if text_of(s.box["POLE"]) == area else
                         "message" if windows_named("Pole figury") else None)
        check(shown == "area", f"{what}: Oblicz shows the area {area}" +
              ("" if shown == "area" else " (it shows \u201ewpisz dane\u201d)"))


# Keyboard layouts whose number row types the locale's own digits: the
# locale, the XKB layout and variant, and the locale's zero. Each row types
# the sides by the keys 1234 and 567890 and the radius by 10, and reads the
# areas 314 and 700776260 in the locale's digits.
LAYOUTS = [
    ("fa_IR.UTF-8", "ir", "", "\u06f0"),  # Persian: Extended Arabic-Indic digits
    ("ar_EG.UTF-8", "ara", "digits", "\u0660"),  # Arabic-Indic digits
    ("bn_BD.UTF-8", "bd", "", "\u09e6"),  # Bengali digits
    ("ne_NP.UTF-8", "in", "deva", "\u0966"),  # Devanagari digits
]
KEYS = {"Bok a": "1234", "Bok b": "567890", "Promien": "10"}


def typed_by_layout():
    """The numbers typed on the number row of a keyboard whose layout writes
    the locale's digits: each box holds what the layout typed, and the areas
    come in the same digits."""
    try:
        for locale, layout, variant, zero in LAYOUTS:
            set_layout(layout, variant)
            s = Session(locale=locale)
            try:
                def type_into(name):
                    s.click(s.box[name])
                    press_number_row(KEYS[name])
                    typed = in_digits(KEYS[name], zero)
                    wait_for(f"{typed} in {name}", lambda: text_of(s.box[name]) == typed,
                             ok=f"in {locale}, the keys {KEYS[name]} of the layout {layout} type {typed} in {name}")

                both_shapes_typed(s, type_into, in_digits("314", zero), in_digits("700776260", zero), f"in {locale}")
            finally:
                s.kill()
    finally:
        set_layout("us")


def scale_two():
    with Session(scale=2) as s:
        check(s.area_below_menu_bar() == (998, 586),
              f"area below the menu bar is 998 x 586 at scale 2 ({s.area_below_menu_bar()})")
        circle_of_radius_two(s, ("3", "4"), "12.56", "clicks land on their controls at scale 2")
        s.screenshot("scale-2.png", s.window)
        s.quit_by_menu()


def qt6ct_settings(folder, point_size):
    """The desktop's general font as qt6ct keeps it, in its own settings folder."""
    os.makedirs(os.path.join(folder, "qt6ct"), exist_ok=True)
    path = os.path.join(folder, "qt6ct", "qt6ct.conf")
    with open(path + ".new", "w") as settings:
        settings.write("[Appearance]\nstyle=Fusion\n\n[Fonts]\n"
                       f'general="DejaVu Sans,{point_size},-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n'
                       f'fixed="DejaVu Sans Mono,{point_size},-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n')
    os.replace(path + ".new", path)  # qt6ct never reads half a file


def large_text():
    """The desktop's text raised to 13 pt as a desktop hands it to the program,
    through its platform theme; then to 16 pt while the program runs; then
    13 pt on a screen scaled by 1.5."""
    settings = tempfile.mkdtemp()
    qt6ct_settings(settings, 13)
    theme = dict(XDG_CONFIG_HOME=settings, QT_QPA_PLATFORMTHEME="qt6ct")
    try:
        with Session(locale="pl_PL.UTF-8", **theme) as s:
            width, height = s.area_below_menu_bar()
            check(width >= 499 * 17 / 12 and abs(width / height - 499 / 293) < 0.01,
                  f"at 13 pt the area below the menu bar grows in proportion ({width} x {height})")
            s.screenshot("large-text-13pt.png", s.window)
            circle_of_radius_two(s, ("1,5", "2"), "12,56", "at 13 pt the clicks land and the area reads 12,56")

            qt6ct_settings(settings, 16)
            wait_for("the window to grow with the 16 pt text", lambda: s.area_below_menu_bar()[0] > width * 1.15)
            bigger = s.area_below_menu_bar()
            check(abs(bigger[0] / bigger[1] - 499 / 293) < 0.01,
                  f"changed to 16 pt while running, the area grows in proportion ({bigger[0]} x {bigger[1]})")
            check(s.circle.getState().contains(pyatspi.STATE_CHECKED) and showing(s.box["Promien"]),
                  "the circle stays chosen through the change")
            check([text_of(s.box[n]) for n in ("Bok a", "Bok b", "Promien", "POLE")] == ["1,5", "2", "2", "12,56"],
                  "every box keeps its text through the change")
            time.sleep(0.3)  # let the new size be drawn
            s.screenshot("large-text-16pt.png", s.window)
            s.click_option(s.rectangle)
            wait_for("the rectangle layout", lambda: showing(s.box["Bok a"]))
            s.press_oblicz_for("3", "at 16 pt the clicks land and the area reads 3")
            s.quit_by_menu()

        qt6ct_settings(settings, 13)
        with Session(locale="pl_PL.UTF-8", scale=1.5, **theme) as s:
            scaled = s.area_below_menu_bar()
            check(abs(scaled[0] - 1.5 * width) <= 1 and abs(scaled[1] - 1.5 * height) <= 2,
                  f"13 pt on a screen scaled by 1.5 gives 1.5 times the area ({scaled[0]} x {scaled[1]})")
            s.screenshot("large-text-13pt-scale-1.5.png", s.window)
            s.quit_by_menu()
    finally:
        shutil.rmtree(settings)


# ---------------------------------------------------------------- where the pixels are

# The scales a low-vision user meets on X11: what sets it, the X resources
# (Xft.dpi, as GNOME and Plasma on X11 hand their scale to Qt), how many screen
# pixels a logical pixel becomes, the program's environment, the desktop's
# text size in points (None: Qt's default font), and whether the row is run
# under a window manager too. A window manager moves the window away from the
# screen's corner whatever sets the scale: under one, a row for scale 1, a
# fractional scale, 2 and large text.
SCALES = [
    ("scale 1", None, 1, {}, None, True),
    ("QT_SCALE_FACTOR=1.25", None, 1.25, {}, None, True),
    ("QT_SCALE_FACTOR=1.5", None, 1.5, {}, None, False),
    ("QT_SCALE_FACTOR=2", None, 2, {}, None, True),
    ("QT_SCREEN_SCALE_FACTORS=1.5", None, 1.5, dict(QT_SCALE_FACTOR=None, QT_SCREEN_SCALE_FACTORS="1.5"), None, False),
    ("Xft.dpi 144", 144, 1.5, dict(QT_SCALE_FACTOR=None), None, False),
    ("Xft.dpi 192", 192, 2, dict(QT_SCALE_FACTOR=None), None, False),
    ("13 pt text at QT_SCALE_FACTOR=2", None, 2, {}, 13, True),
]


def set_xft_dpi(dpi):
    """The X resources on the root window, as xrdb leaves them (or none)."""
    if dpi:
        run("xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", f"Xft.dpi:\t{dpi}\n")
    else:
        subprocess.run(["xprop", "-root", "-remove", "RESOURCE_MANAGER"], check=True)


def same(a, b):
    return a is not None and b is not None and a.name == b.name and a.getRole() == b.getRole()


def centre(rectangle):
    x, y, w, h = rectangle
    return x + w // 2, y + h // 2


def ink(x, y, w, h):
    """The box around what is drawn dark in a part of the screen, as the X
    server holds it: (x, y, width, height), or None."""
    shot = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "png:-"],
                          check=True, capture_output=True).stdout
    trimmed = subprocess.run(["convert", "png:-", "-colorspace", "gray", "-threshold", "50%", "-negate", "-format",
                              "%@", "info:"], input=shot, check=True, capture_output=True).stdout.decode()
    found = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", trimmed)
    if not found or found.group(1) == "0" or trimmed.startswith(f"{w}x{h}+0+0"):
        return None
    tw, th, tx, ty = map(int, found.groups())
    return x + tx, y + ty, tw, th


KNOWN_REPORTED = set()


def check_window_coordinates(relative, place, frame, what):
    """A place in window coordinates is its place on the screen less the
    window's. Qt 6.4's bridge moves the left and top edges alone (QRect::setX
    and setY), so that the size grows by the window's distance from the
    screen's corner: a known result of that Qt, reported and let pass."""
    x, y = place[0] - frame[0], place[1] - frame[1]
    if relative == (x, y, place[2] + frame[0], place[3] + frame[1]) and frame[:2] != (0, 0):
        row = what.split(":")[0]
        if row not in KNOWN_REPORTED:
            KNOWN_REPORTED.add(row)
            print(f"known (Qt 6.4): {row}: sizes in window coordinates grow by the window's place {frame[:2]}, "
                  f"as {what.split(': ', 1)[1]} {relative} (the rest of this row alike)")
        return
    check(relative == (x, y, place[2], place[3]), f"{what} in window coordinates ({relative})")


def check_controls(s, what, scale):
    """Checks each control of the layout table that is shown; gives their places."""
    places = []
    window = geometry(s.window)
    frame = s.extents(s.frame)
    check(all(abs(a - b) <= 1 for a, b in zip(frame, window)),
          f"{what}: Form1 is where the X server has it ({frame} against {window})")
    for name in CONTROLS:
        accessible = s.control(name)
        if not showing(accessible):
            continue
        place = s.extents(accessible)
        places.append(place)
        # An option button is told by its indicator and caption, which start at its left.
        inside = CONTROLS[name][0] == "OptionButton"
        check(within(place, expected_place(name, window, scale), inside),
              f"{what}: {name} is where the X server draws it ({place}, edges {expected_place(name, window, scale)})")
        check_window_coordinates(s.extents(accessible, pyatspi.WINDOW_COORDS), place, frame, f"{what}: {name}")
        middle = drawn_centre(name, window, scale)
        found = s.frame.queryComponent().getAccessibleAtPoint(*middle, pyatspi.DESKTOP_COORDS)
        check(same(found, accessible), f"{what}: the point {middle}, where the middle of {name} is drawn, finds it "
                                       f"({found.name if found else None!r})")
    return places


def check_characters(s, what):
    """Checks three characters of 12345 in a box; gives the places of all five."""
    box = s.box["Bok b"]  # without the focus: no cursor drawn beside the digits
    set_text(box, "12345")
    wait_for("12345 in Bok b", lambda: text_of(box) == "12345")
    time.sleep(0.3)  # drawn
    text = box.queryText()
    frame = s.extents(s.frame)
    bx, by, bw, bh = s.extents(box)
    characters = [tuple(text.getCharacterExtents(k, pyatspi.DESKTOP_COORDS)) for k in range(5)]
    for k in (0, 2, 4):
        x, y, w, h = characters[k]
        check(bx <= x and x + w <= bx + bw and by <= y and y + h <= by + bh and w > 0,
              f"{what}: character {k} of 12345 lies in its box ({characters[k]} in {(bx, by, bw, bh)})")
        check_window_coordinates(tuple(text.getCharacterExtents(k, pyatspi.WINDOW_COORDS)), characters[k], frame,
                                 f"{what}: character {k}")
        offset = text.getOffsetAtPoint(*centre(characters[k]), pyatspi.DESKTOP_COORDS)
        check(offset == k, f"{what}: the point {centre(characters[k])} finds character {k} ({offset})")
    first, last = characters[0], characters[4]
    margin = 3 * s.scale  # inside the box's frame
    drawn = ink(int(bx + margin), first[1], int(bw - 2 * margin), first[3])
    check(drawn is not None and first[0] - 1 <= drawn[0] < first[0] + first[2] and
          last[0] < drawn[0] + drawn[2] <= last[0] + last[2] + 1,
          f"{what}: the digits are drawn from character 0 to character 4 (ink {drawn}, "
          f"characters from {first} to {last})")
    return characters


def program_windows(s):
    """The program's visible X windows."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(s.process.pid)],
                           capture_output=True, text=True)
    return found.stdout.split()


def check_menu(s, what):
    plik = pyatspi.findDescendant(s.menu_bar, lambda a: a.name == "Plik")
    bar, entry = s.extents(s.menu_bar), s.extents(plik)
    check(bar[0] <= entry[0] and entry[0] + entry[2] <= bar[0] + bar[2] and bar[1] <= entry[1] and
          entry[1] + entry[3] <= bar[1] + bar[3], f"{what}: Plik lies in the menu bar ({entry} in {bar})")
    before = program_windows(s)
    s.click(plik)
    entries = [wait_for(f"menu entry {c}", lambda c=c: (lambda e: e if e and showing(e) else None)(s.menu_entry(c)))
               for c in ("prostokat", "kolo", "Wyjscie")]
    menu = entries[0].parent
    popup = wait_for("the menu's window", lambda: [w for w in program_windows(s) if w not in before])
    drawn = geometry(popup[0])
    place = s.extents(menu)
    check(all(abs(a - b) <= 1 for a, b in zip(place, drawn)),
          f"{what}: the menu is where the X server has its window ({place} against {drawn})")
    for caption, entry in zip(("prostokat", "kolo", "Wyjscie"), entries):
        ex, ey, ew, eh = s.extents(entry)
        check(drawn[0] <= ex and ex + ew <= drawn[0] + drawn[2] and drawn[1] <= ey and ey + eh <= drawn[1] + drawn[3],
              f"{what}: the entry {caption} lies in the menu's window ({(ex, ey, ew, eh)})")
        found = menu.queryComponent().getAccessibleAtPoint(ex + ew // 2, ey + eh // 2, pyatspi.DESKTOP_COORDS)
        check(same(found, entry), f"{what}: the point at the middle of {caption} finds it")
    run("xdotool", "key", "Escape")
    wait_for("the menu to close", lambda: not showing(entries[0]))


def check_message_box(s, what):
    s.click(s.oblicz)  # Bok a is empty: the message
    box = wait_for("the message box", lambda: windows_named("Pole figury"))[0]
    alert = wait_for("the message box on the accessibility bus", lambda: pyatspi.findDescendant(
        s.app, lambda a: a.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and showing(a)))
    time.sleep(0.3)
    drawn = geometry(box)
    place = s.extents(alert)
    check(all(abs(a - b) <= 1 for a, b in zip(place, drawn)),
          f"{what}: the message box is where the X server has it ({place} against {drawn})")
    ok = find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK")
    message = find(alert, pyatspi.ROLE_LABEL, "wpisz dane")
    for part, name in ((message, "its text"), (ok, "its OK button")):
        px, py, pw, ph = s.extents(part)
        check(drawn[0] <= px and px + pw <= drawn[0] + drawn[2] and drawn[1] <= py and py + ph <= drawn[1] + drawn[3],
              f"{what}: {name} lies in the message box ({(px, py, pw, ph)})")
        found = alert.queryComponent().getAccessibleAtPoint(*centre(s.extents(part)), pyatspi.DESKTOP_COORDS)
        check(same(found, part), f"{what}: the point at the middle of {name} finds it")
    s.click(ok)  # at the button's middle, as AT-SPI tells it: lands on the drawn button
    wait_for("the message box to close on a click on OK", lambda: not windows_named("Pole figury"),
             ok=f"{what}: a click at the middle of OK closes the message box")


def screenshot_with_places(name, places):
    """The screen with each place AT-SPI told outlined in red over it."""
    path = os.path.join(SHOTS, SHOT_PREFIX + name)
    shot = subprocess.run(["import", "-window", "root", "png:-"], check=True, capture_output=True).stdout
    outlines = [a for x, y, w, h in places for a in ("-draw", f"rectangle {x},{y} {x + w - 1},{y + h - 1}")]
    subprocess.run(["convert", "png:-", "-fill", "none", "-stroke", "red", *outlines, path], input=shot, check=True)
    print(f"screenshot: {path}")


def where_the_pixels_are():
    """At every scale, what AT-SPI says of each place against what the X
    server draws: the window and each control of the layout table, a few
    characters in a box, the menu and its entries, the message box and its
    parts; and a point in screen pixels finds what is drawn there."""
    settings = tempfile.mkdtemp()
    try:
        for what, dpi, scale, environment, text_points, under_window_manager in SCALES:
            if WINDOW_MANAGER and not under_window_manager:
                continue
            set_xft_dpi(dpi)
            if text_points:
                qt6ct_settings(settings, text_points)
                environment = dict(environment, XDG_CONFIG_HOME=settings, QT_QPA_PLATFORMTHEME="qt6ct")
            with Session(scale=scale, **environment) as s:
                width = geometry(s.window)[2]
                check(abs(width - 499 * scale) <= 1 if not text_points else width > 499 * scale * 1.2,
                      f"{what}: the X server draws the window at the scale {scale} ({width} pixels wide)")
                places = check_controls(s, what, scale) + check_characters(s, what)
                if scale == 2:
                    screenshot_with_places(f"pixels-{what.replace(' ', '-').replace('=', '-')}.png", places)
                check_menu(s, what)
                check_message_box(s, what)
                s.quit_by_menu()
    finally:
        set_xft_dpi(None)
        shutil.rmtree(settings)


# ---------------------------------------------------------------- text as assistive technology reads it

def characters_read_back():
    """What a screen reader or a magnifier reads of a box through AT-SPI.
    In Chakma, digits outside the BMP: characters, not UTF-16 units. In
    Arabic in Egypt at a scale of 2, the negative number drawn right to
    left: each character's extents on its ink. An insertion through
    EditableText is taken back by Ctrl+Z."""
    s = Session(locale="ccp_BD.UTF-8")
    try:
        box = s.box["Bok b"]
        set_text(box, "\U00011137\U00011138")
        wait_for("two Chakma digits in Bok b", lambda: text_of(box) == "\U00011137\U00011138")
        text = box.queryText()
        check(text.characterCount == 2, f"in Chakma two digits are 2 characters ({text.characterCount})")
        check(text.getText(0, 1) == "\U00011137", f"the first character reads \U00011137 ({text.getText(0, 1)!r})")
        found = list(text.getTextAtOffset(1, pyatspi.TEXT_BOUNDARY_CHAR))
        check(found == ["\U00011138", 1, 2], f"the character at offset 1 is \U00011138, from 1 to 2 ({found})")
        s.quit_by_menu()
    finally:
        s.kill()

    negative = "\u061c-\u0661\u0662\u066b\u0665"  # a direction mark, the minus, 12.5
    s = Session(locale="ar_EG.UTF-8", scale=2)
    try:
        box = s.box["Bok b"]  # without the focus: no cursor drawn beside the text
        set_text(box, negative)
        wait_for("the negative number in Bok b", lambda: text_of(box) == negative)
        time.sleep(0.3)  # drawn
        text = box.queryText()
        bx, by, bw, bh = s.extents(box)
        places = [tuple(text.getCharacterExtents(k, pyatspi.DESKTOP_COORDS)) for k in range(len(negative))]
        check(text.characterCount == 6 and places[0][2] == 0,
              f"in Arabic 6 characters, the direction mark drawn as nothing ({text.characterCount}, {places[0]})")
        for k in range(1, len(negative)):
            x, y, w, h = places[k]
            check(bx <= x and x + w <= bx + bw and by <= y and y + h <= by + bh and w > 0 and
                  ink(x, y, w, h) is not None,
                  f"character {k} ({negative[k]!r}) lies on ink in its box ({places[k]} in {(bx, by, bw, bh)})")
            offset = text.getOffsetAtPoint(*centre(places[k]), pyatspi.DESKTOP_COORDS)
            check(offset == k, f"the point {centre(places[k])} finds character {k} ({offset})")
        digits, minus = places[2:], places[1]
        check(all(a[0] < b[0] for a, b in zip(digits, digits[1:])) and digits[-1][0] < minus[0],
              "drawn right to left: the digits in their order, then the minus at the right")
        margin = 3 * s.scale  # inside the box's frame
        drawn = ink(int(bx + margin), minus[1], int(bw - 2 * margin), minus[3])
        check(drawn is not None and digits[0][0] - 1 <= drawn[0] < digits[0][0] + digits[0][2] and
              minus[0] < drawn[0] + drawn[2] <= minus[0] + minus[2] + 1,
              f"the ink runs from the first digit to the minus (ink {drawn}, from {digits[0]} to {minus})")
        screenshot_with_places("characters-ar_EG-scale-2.png", places[1:])

        side = s.box["Bok a"]
        s.type_into(side, "12")
        side.queryEditableText().insertText(1, "5", 1)
        wait_for("5 inserted through EditableText", lambda: text_of(side) == "152")
        run("xdotool", "key", "--clearmodifiers", "ctrl+z")
        wait_for("Ctrl+Z to take the insertion back", lambda: text_of(side) == "12",
                 ok="Ctrl+Z takes back an insertion made through EditableText")
        s.quit_by_menu()
    finally:
        s.kill()


if __name__ == "__main__":
    os.makedirs(SHOTS, exist_ok=True)
    manager = start_window_manager(WINDOW_MANAGER) if WINDOW_MANAGER else None
    try:
        run_scenarios([title_and_size, where_the_pixels_are, characters_read_back, road_of_one_calculation,
                       polish_locale, indian_locale, arabic_locale, scale_two, large_text]
                      # Keys as a desktop's window manager routes them (see docs/desktops.md).
                      + ([typed_by_layout] if WINDOW_MANAGER else []))
    finally:
        if manager:
            manager.terminate()
            manager.wait()
