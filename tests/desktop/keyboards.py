# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Typing as people type, on the test's own X server and session bus.

Keyboard layouts: the X server's layout is switched with setxkbmap, and the
keys of the number row are pressed by their key codes (<AE01> to <AE10>):
what each key types is the layout's, as on a user's keyboard; no key code is
borrowed and no keysym is looked up by the tool that presses them.

Input methods: an IBus daemon of the test's own, with the engine chosen by
`ibus engine`, reached by the program through Qt's IBus input context
(QT_IM_MODULE=ibus). Keys pressed into a box go to the engine, and what
reaches the box is what the engine commits.
"""
import os
import shutil
import signal
import subprocess
import tempfile

from atspi_check import check, fail, wait_for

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


class InputMethod:
    """An IBus daemon started in the test's session, with a home of its own
    (IBus's and Mozc's settings, the engines' caches, Mozc's server's
    socket), ended with everything it started."""

    def __init__(self):
        if shutil.which("ibus-daemon") is None:
            fail("ibus-daemon is not installed")
        self.home = tempfile.mkdtemp()
        config = os.path.join(self.home, ".config")
        os.makedirs(config)
        self.address = f"unix:path={os.path.join(self.home, 'ibus-socket')}"
        self.environment = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=config,
                                XDG_CACHE_HOME=os.path.join(self.home, ".cache"), IBUS_ADDRESS=self.address,
                                GSETTINGS_BACKEND="memory")
        # A process group of its own: the engines and Mozc's server end with it.
        self.daemon = subprocess.Popen(["ibus-daemon", f"--address={self.address}", "--single", "--panel=disable",
                                        "--emoji-extension=disable", "--cache=refresh"],
                                       env=self.environment, start_new_session=True,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the IBus daemon", lambda: self.ibus("list-engine").returncode == 0)
        # Where Qt's IBus input context finds the daemon: its address and its
        # process, written as IBus writes them in its file for each display.
        self.address_file = os.path.join(self.home, "ibus-address")
        with open(self.address_file, "w") as address:
            address.write(f"IBUS_ADDRESS={self.address}\nIBUS_DAEMON_PID={self.daemon.pid}\n")

    def ibus(self, *arguments):
        return subprocess.run(["ibus", *arguments], env=self.environment, capture_output=True, text=True)

    def program_environment(self):
        """What the program needs to reach this daemon through Qt's IBus input context."""
        return dict(QT_IM_MODULE="ibus", IBUS_ADDRESS_FILE=self.address_file)

    def choose(self, engine):
        """Makes the engine the one every input context uses, as a user's
        input method switcher does."""
        engines = self.ibus("list-engine").stdout.split()
        if engine not in engines:
            fail(f"IBus has no engine {engine} (its package is not installed): {' '.join(engines)}")
        # Its exit status is 1 here though the engine is set: the engine is read back instead.
        self.ibus("engine", engine)
        wait_for(f"the IBus engine {engine}", lambda: self.ibus("engine").stdout.strip() == engine,
                 ok=f"IBus types with the engine {engine}")

    def exists(self, path):
        """Whether a file the engines keep in their home exists."""
        return os.path.exists(os.path.join(self.home, path))

    def close(self):
        try:
            os.killpg(self.daemon.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.daemon.wait()
        shutil.rmtree(self.home, ignore_errors=True)
