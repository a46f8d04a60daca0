#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks pole-figury with the keyboard only while the screen reader Orca
listens, and checks that Orca speaks what the program gives it after each
step: every label, the whole value of every box, the options, the alert,
the area after "Oblicz" and the menu. Orca's own words around them (roles,
states) are Orca's to choose and are not asserted.

A window manager (openbox) keeps the X focus when the modal box closes;
speech-dispatcher speaks with espeak-ng into a null ALSA device. What Orca
says is read from its debug log (each "SPEECH OUTPUT" line); after each step
the walk waits for the expected phrases and then for Orca to fall silent.
Orca runs once per user, so a lock keeps two walks from overlapping.

With --mouse-review the walk is made at a scale of 2 with Orca's mouse
review on: the pointer is moved onto controls and Orca must name them.
Skipped where this Orca cannot review the mouse (tests/absences).

Usage: orca_walk.py PROGRAM LOCALE [--mouse-review]
Run inside a desktop session (see desktop_session.sh).
"""
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from gi.repository import Gio, GLib

import absences
from atspi_check import drawn_centre, geometry

STEP_TIMEOUT = 30.0  # the machine may be busy; a passing step takes about a second
QUIET = 0.6          # Orca has fallen silent when its log has not grown for this long

# What the program itself gives Orca to say, by locale: the one value that
# the locale writes its own way. Orca's own words around them (roles,
# states, "selected") are Orca's, which each Orca version words its own way:
# they are not asserted.
WORDS = {
    "C.UTF-8": {"area": "12.56"},
    "pl_PL.UTF-8": {"area": "12,56"},
}

# The walk: a step's keys, then the program's names and values that Orca
# must speak, in this order (Orca's own words, and the echo of the keys,
# may come before, between and after them). {area} stands for the
# locale's area. None as the phrases means that Orca speaks none of the
# program's words there. A key typed into a box expects nothing: whether
# Orca echoes keys is Orca's own setting, and what was typed is heard when
# the box is next read whole. A tuple of phrase lists gives orders that are
# equally right: Orca 43 speaks an announcement before the control that
# takes the focus at the same time, Orca 48 after it.
STEPS = [
    ("the window opens", None, ["Form1", "Bok a"]),
    ("Tab to Bok b", ["Tab"], ["Bok b"]),
    ("Tab to the options", ["Tab"], ["Opcje", "prostokąt"]),
    ("Tab to Oblicz", ["Tab"], ["Oblicz"]),
    ("Oblicz with the boxes empty", ["space"], ["Pole figury", "wpisz dane", "OK"]),
    ("OK closes the alert", ["Return"], ["Oblicz"]),
    ("back to the options", ["shift+Tab"], ["Opcje", "prostokąt"]),
    ("Down to koło", ["Down"], ["koło"]),
    ("back to Promien", ["shift+Tab"], ["Promien"]),
    ("2 in Promien", ["2"], []),
    ("Tab to the options", ["Tab"], ["Opcje", "koło"]),
    ("Up to prostokąt", ["Up"], ["prostokąt"]),
    ("back to Bok b", ["shift+Tab"], ["Bok b"]),
    ("4 in Bok b", ["4"], []),
    ("back to Bok a", ["shift+Tab"], ["Bok a"]),
    ("3 in Bok a", ["3"], []),
    ("Tab to Bok b: its whole value", ["Tab"], ["Bok b", "4"]),
    ("Tab to the options", ["Tab"], ["Opcje", "prostokąt"]),
    ("Tab to Oblicz", ["Tab"], ["Oblicz"]),
    ("Oblicz: the area is announced", ["space"], ["POLE 12"]),
    ("Tab to POLE: its whole value", ["Tab"], ["POLE", "12"]),
    ("back to Oblicz", ["shift+Tab"], ["Oblicz"]),
    ("back to the options", ["shift+Tab"], ["Opcje", "prostokąt"]),
    ("Down to koło: the emptied area is announced", ["Down"], (["POLE", "koło"], ["koło", "POLE"])),
    ("Tab to Oblicz", ["Tab"], ["Oblicz"]),
    ("Oblicz: the area is announced", ["space"], ["POLE {area}"]),
    ("Tab to POLE: its whole value", ["Tab"], ["POLE", "{area}"]),
    ("Alt opens the menu bar", ["alt"], ["Plik"]),
    ("Down into the menu", ["Down"], ["prostokat"]),
    ("Down", ["Down"], ["kolo"]),
    ("Down to the empty entry", ["Down"], None),
    ("Down", ["Down"], ["Wyjscie"]),
    ("Escape out of the menu", ["Escape"], ["Plik"]),
    ("Escape back to POLE: its whole value", ["Escape"], ["POLE", "{area}"]),
    ("Alt again", ["alt"], ["Plik"]),
    ("Down into the menu", ["Down"], ["prostokat"]),
    ("Up round to Wyjscie", ["Up"], ["Wyjscie"]),
]

# The program's captions that Orca must not speak where the step expects
# none of its words (the menu entry with the empty caption).
CAPTIONS = ["prostokat", "kolo", "Wyjscie", "Plik", "POLE", "Oblicz"]


# The walk with the mouse, at a scale of 2 with Orca's mouse review on: the
# pointer moved (XTEST) to the middle of a control as the X server draws it,
# and Orca names the control under it. It ends as the keyboard walk does.
MOUSE_STEPS = [
    ("the window opens", None, ["Form1", "Bok a"]),
    ("the pointer onto Oblicz", ("pointer", "Command1"), ["Oblicz"]),
    ("the pointer onto POLE", ("pointer", "Text4"), ["POLE"]),
    ("Alt opens the menu bar", ["alt"], ["Plik"]),
    ("Down into the menu", ["Down"], ["prostokat"]),
    ("Up round to Wyjscie", ["Up"], ["Wyjscie"]),
]
MOUSE_SCALE = 2


def expand(phrase, words):
    """The phrase with {area} replaced by the locale's area, as spoken."""
    return normal(phrase.format(**words))


def normal(utterance):
    return " ".join(re.sub(r"[.,:;!]", " ", utterance).split()).casefold()


class SpeechLog:
    """The utterances in Orca's debug log, as they come."""
    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?\s*$")  # then the voice, if any

    def __init__(self, path):
        self.path = path
        self.log = open(path, encoding="utf-8", errors="replace")
        self.pending = ""
        self.spoken = []
        self.offset = 0
        self.grew_at = time.monotonic()

    def utterances(self):
        more = self.log.read()
        if more:
            self.grew_at = time.monotonic()
            lines = (self.pending + more).split("\n")
            self.pending = lines.pop()
            self.spoken += [m.group(1) for m in map(self.LINE.search, lines) if m]
        return self.spoken

    def new(self):
        return self.utterances()[self.offset:]

    def mark(self):
        self.offset = len(self.utterances())

    def mouse_review(self):
        """What Orca's mouse review noted last: the window and the object it
        found under the pointer."""
        with open(self.path, encoding="utf-8", errors="replace") as log:
            return [line.strip() for line in log if "MOUSE REVIEW" in line][-4:]

    def saw_pointer_move(self):
        """Whether Orca has handled a move of the pointer: Orca 51 through
        at-spi2-core's device (POINTER-MOVED), earlier ones as mouse:abs."""
        with open(self.path, encoding="utf-8", errors="replace") as log:
            return any("PROCESS POINTER-MOVED EVENT" in line or "PROCESS OBJECT EVENT mouse:abs" in line
                       for line in log)

    def quiet(self):
        self.utterances()
        return time.monotonic() - self.grew_at >= QUIET


def found_in_order(expected, spoken):
    """Whether the expected phrases were spoken in this order, each as whole
    words, whatever else was spoken before, between and after them (Orca's
    own words, and how its versions cut the speech into utterances)."""
    text = f" {' '.join(normal(utterance) for utterance in spoken)} "
    position = 0
    for phrase in expected:
        found = text.find(f" {phrase} ", position)
        if found < 0:
            return False
        position = found + len(phrase) + 1
    return True


def xdotool(*arguments):
    try:
        subprocess.run(["xdotool", *arguments], check=True, timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        sys.exit(f"FAIL: xdotool {' '.join(arguments)} did not return within {STEP_TIMEOUT} s")


def point_at(control):
    """Moves the pointer to the middle of a control of the layout table,
    where the X server draws it in Form1 at the mouse walk's scale."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"], capture_output=True,
                            text=True).stdout.split()[0]
    x, y = drawn_centre(control, geometry(window), MOUSE_SCALE)
    xdotool("mousemove", "--sync", str(x), str(y))


def press(keys):
    if keys[0] == "pointer":
        point_at(keys[1])
        return
    for key in keys:
        if key == "alt":  # a bare Alt opens the menu bar only when held for a moment
            xdotool("keydown", "alt")
            time.sleep(0.3)
            xdotool("keyup", "alt")
        else:
            xdotool("key", key)


def wait_until(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if probe():
            return
        time.sleep(0.05)
    sys.exit(f"FAIL: {what}: not within {timeout} s")


def walk(log, words, steps):
    began = time.monotonic()
    for number, (title, keys, phrases) in enumerate(steps, 1):
        log.mark()
        if keys:
            press(keys)
        if phrases is None:
            log.grew_at = time.monotonic()
            wait_until("silence", log.quiet, STEP_TIMEOUT)
            spoken = [u for u in log.new() if u.strip()]
            print(f"step {number} ({title}), {time.monotonic() - began:.1f} s: {spoken}", flush=True)
            said = [c for c in CAPTIONS if found_in_order([normal(c)], spoken)]
            if said:
                sys.exit(f"FAIL: step {number} ({title}): Orca said {spoken}, with the program's {said}, "
                         "where the program gives no words")
            continue
        orders = phrases if isinstance(phrases, tuple) else (phrases,)
        expected = [[expand(phrase, words) for phrase in order] for order in orders]
        deadline = time.monotonic() + STEP_TIMEOUT
        while not (any(found_in_order(order, log.new()) for order in expected) and log.quiet()):
            if time.monotonic() > deadline:
                if keys and keys[0] == "pointer" and not log.saw_pointer_move():
                    absences.skip("orca-pointer-unseen", f"step {number} ({title})")
                sys.exit(f"FAIL: step {number} ({title}): expected {phrases} in order, Orca said {log.new()}" +
                         ("".join(f"\n  {line}" for line in log.mouse_review()) if keys and keys[0] == "pointer"
                          else ""))
            time.sleep(0.05)
        print(f"step {number} ({title}), {time.monotonic() - began:.1f} s: {log.new()}", flush=True)


def turn_on_mouse_review():
    """Turns Orca's mouse review on through Orca's own D-Bus service, as
    its command to toggle it does, where Orca has the service (Orca 51: it
    applies the setting in its keyfile only when asked, not at start)."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    path, interface = "/org/gnome/Orca1/Service/MousePresenter", "org.gnome.Orca1.MousePresenter"
    try:
        bus.call_sync("org.gnome.Orca1.Service", path, "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", (interface, "IsEnabled", GLib.Variant("b", True))), None,
                      Gio.DBusCallFlags.NONE, 10000)
    except GLib.Error as error:
        if "ServiceUnknown" in error.message or "UnknownObject" in error.message:
            return  # an Orca without the service: its settings turned mouse review on
        sys.exit(f"FAIL: Orca's D-Bus service would not turn mouse review on: {error.message}")
    enabled = bus.call_sync("org.gnome.Orca1.Service", path, "org.freedesktop.DBus.Properties", "Get",
                            GLib.Variant("(ss)", (interface, "IsEnabled")), GLib.VariantType("(v)"),
                            Gio.DBusCallFlags.NONE, 10000).unpack()[0]
    if not enabled:
        sys.exit("FAIL: Orca's mouse review stays off when its D-Bus service turns it on")
    print("ok: Orca's own D-Bus service turned mouse review on")


def write_settings(home, mouse_review):
    """Orca's and speech-dispatcher's settings, in a home folder of the walk's own."""
    orca_dir = os.path.join(home, "orca")
    os.makedirs(orca_dir)
    # Orca 43 and 48 read a customisation module from their settings folder;
    # Orca 51 reads GSettings (here the keyfile backend, in the walk's home).
    with open(os.path.join(orca_dir, "orca-customizations.py"), "w") as f:
        f.write("import orca.debug\norca.debug.debugFile.reconfigure(line_buffering=True)\n")
        if mouse_review:
            f.write("import orca.settings\norca.settings.enableMouseReview = True\n")
    keyfile = os.path.join(home, "config", "glib-2.0", "settings", "keyfile")
    os.makedirs(os.path.dirname(keyfile))
    with open(keyfile, "w") as f:
        f.write(f"[org/gnome/orca/default/mouse-review]\nenabled={'true' if mouse_review else 'false'}\n")
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    speechd_dir = os.path.join(home, "speech-dispatcher")
    os.makedirs(os.path.join(speechd_dir, "modules"))
    with open(os.path.join(speechd_dir, "speechd.conf"), "w") as f:
        f.write('AudioOutputMethod "alsa"\n'
                'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                'DefaultModule espeak-ng\n')
    open(os.path.join(speechd_dir, "modules", "espeak-ng.conf"), "w").close()
    return orca_dir, speechd_dir


def missing_prerequisite(locale):
    for tool in ("orca", "speech-dispatcher", "espeak-ng", "openbox", "xdotool", "xprop"):
        if not shutil.which(tool):
            return f"{tool} is not installed"
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    wanted = locale.replace("UTF-8", "utf8")
    # A locale compiled into a folder of its own, named by LOCPATH, does too.
    compiled = os.path.isdir(os.path.join(os.environ.get("LOCPATH", "/nonexistent"), locale))
    if locale != "C.UTF-8" and wanted not in available and not compiled:
        return f"the locale {locale} is not generated"
    return None


def main():
    program, locale = sys.argv[1], sys.argv[2]
    mouse_review = sys.argv[3:] == ["--mouse-review"]
    reason = missing_prerequisite(locale)
    if reason:
        print(f"FAIL: {reason}")
        return 1
    words = WORDS[locale]

    # Orca runs once per user: wait for any other walk, locking this script
    # itself, so that no lock file is left behind.
    lock = open(os.path.abspath(__file__))
    fcntl.flock(lock, fcntl.LOCK_EX)
    home = tempfile.mkdtemp(prefix="orca-walk-")
    orca_dir, speechd_dir = write_settings(home, mouse_review)
    socket = os.path.join(home, "speechd.sock")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               SPEECHD_ADDRESS=f"unix_socket:{socket}", LC_ALL=locale, LANG=locale, GSETTINGS_BACKEND="keyfile")
    env.pop("LANGUAGE", None)
    debug_log = os.path.join(home, "orca-debug.log")
    started = []

    def start(command, **kwargs):
        output = open(os.path.join(home, os.path.basename(command[0]) + ".out"), "w")
        process = subprocess.Popen(command, env=kwargs.pop("env", env), stdin=subprocess.DEVNULL,
                                   stdout=output, stderr=subprocess.STDOUT, **kwargs)
        started.append(process)
        return process

    def running(process, probe):
        """probe(), or the end of the walk if the process has ended early."""
        def probe_while_running():
            if process.poll() is not None:
                with open(os.path.join(home, os.path.basename(process.args[0]) + ".out")) as output:
                    sys.exit(f"FAIL: {process.args[0]} ended with status {process.returncode}: {output.read()}")
            return probe()
        return probe_while_running

    try:
        start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", speechd_dir,
               "--communication-method", "unix_socket", "--socket-path", socket, "--log-dir", home])
        wait_until("speech-dispatcher's socket", lambda: os.path.exists(socket), 20)
        start(["openbox", "--sm-disable"])
        wait_until("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout, 20)
        orca = start(["orca", "--user-prefs", orca_dir, "--debug-file", debug_log])
        wait_until("Orca's debug log", running(orca, lambda: os.path.exists(debug_log)), 60)
        log = SpeechLog(debug_log)
        wait_until("Orca's first words", running(orca, log.utterances), 60)
        wait_until("Orca falling silent", log.quiet, STEP_TIMEOUT)
        if mouse_review:
            turn_on_mouse_review()
            wait_until("Orca falling silent", log.quiet, STEP_TIMEOUT)
        log.mark()
        app_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        if mouse_review:
            app_env.update(QT_SCALE_FACTOR=str(MOUSE_SCALE), QT_QPA_PLATFORMTHEME="generic")
        app = start([program], env=app_env)
        # Orca names why it cannot review the mouse (Orca 43: without Wnck).
        cannot = [line for line in log.mouse_review() if "MOUSE REVIEW ERROR" in line] if mouse_review else []
        if cannot:
            absences.skip("orca-no-mouse-review", cannot[0])
        walk(log, words, MOUSE_STEPS if mouse_review else STEPS)
        press(["Return"])  # Wyjscie
        code = app.wait(timeout=STEP_TIMEOUT)
        if code != 0:
            sys.exit(f"FAIL: Wyjscie ended the program with exit code {code}")
        print("ok: the walk was read as expected, and Wyjscie ended the program")
        return 0
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
