#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""pole-figury on the desktops most people use, under their own compositors:
GNOME Shell and KWin, each in a Wayland and in an X11 session, drawn inside
the test's Xvfb so that each step can be photographed.

State: the compositor runs with the program's desktop file and icon on its
data path; GNOME's title bars offer minimise, maximise and close.
Action: the program starts as in that desktop's session; "Oblicz" on empty
boxes; OK; the circle, radius 2, "Oblicz"; "Wyjscie".
Expected, as the compositor itself (GNOME Shell's Eval, KWin's scripting
interface) and, on X11, the X server tell it: Form1 titled whole, known by
its desktop file; the "wpisz dane" box a modal child of Form1 titled "Pole
figury", attached to or centred on Form1 within 2 pixels, offering no
maximising; the area; nothing on standard error.

Under openbox (x11 only), a window manager with no compositor, the same
checks read the X server alone.

At a monitor scale (--scale, Wayland sessions of GNOME and KWin; GNOME's
experimental features with --mutter-features, otherwise the release's
defaults), GNOME runs its XSETTINGS daemon on Xwayland as a session does,
and, against the program's own drawing at that scale on the bare Xvfb
(sharpness.py; KWin 6's output set to the scale with kscreen-doctor, as
Plasma's display settings do): Form1's size in the monitor's pixels, every
caption whole, the caption of "Oblicz" sharp, or soft where mutter is known
to enlarge Xwayland's pixels. In the desktop's dark style (--dark): Form1's
background and every caption readable.

Usage: native_desktop_test.py PROGRAM SCREENSHOT_FOLDER gnome|kwin|openbox wayland|x11
                              [--scale S [--mutter-features LIST]] [--dark]
Run inside a desktop session (see desktop_session.sh). Exits 77 (skipped)
when the compositor is not installed or cannot start here, or does not
offer the scale asked for with these settings.
"""
import argparse
import ctypes
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib

import sharpness
from absences import skip
from atspi_check import (CONTROLS, TIMEOUT, Form1Controls, check, check_ended_by, fail, find, geometry, press,
                         set_text, showing, wait_for)

APP_ID = "org.polefigury.PoleFigury"
SOURCE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(SOURCE, "..", "..", "data")
WIDTH, HEIGHT = 1024, 768
# The monitor at a scale, in its pixels: whole logical sizes at 1.25, 1.5
# and 2, and within the test's Xvfb (1280 x 1024), whose screenshots KWin's
# rows take.
SCALED_WIDTH, SCALED_HEIGHT = 1200, 960
# GNOME's virtual monitor at a scale: mutter offers a scale only where the
# logical screen keeps at least 800 x 480 pixels' area and whole logical
# sizes (1440 x 960 at 1.25, 1200 x 800 at 1.5, 900 x 600 at 2), and GNOME
# Shell takes its own screenshots.
GNOME_SCALED_WIDTH, GNOME_SCALED_HEIGHT = 1800, 1200
# Plasma's Breeze Dark colours (kde-style-breeze), in kdeglobals' form.
DARK_COLOURS = "/usr/share/color-schemes/BreezeDark.colors"
# A caption is readable when its crop spans this many grey levels from
# its ink to its background.
READABLE_CONTRAST = 96
# The controls with a caption that shows from the start ("Promien" comes up
# with the circle).
CAPTIONED = ("Label1", "Label2", "Label4", "Label5", "Frame1", "Option1", "Option2", "Command1")
SOCKET = "wayland-desktop-test"
TOLERANCE = 2
PROGRAM = None
# The Qt that the program runs with, as that Qt itself says (no Qt tools
# need be installed beside the program).
_qt_core = ctypes.CDLL("libQt6Core.so.6")
_qt_core.qVersion.restype = ctypes.c_char_p
QT_VERSION = _qt_core.qVersion().decode()
QT_MINOR = tuple(int(n) for n in QT_VERSION.split(".")[:2])
QT_SPEAKS_XDG_DIALOG = QT_MINOR >= (6, 8)
# What Qt writes on standard error about the session that the test gives
# the program, not about the program: the start of each line, and whether
# this Qt says it.
SESSION_NOTICES = (
    # Qt 6.10 and later register the program with xdg-desktop-portal's
    # host registry, and no portal runs in the test's session (Plasma's
    # and GNOME's own sessions run one).
    ("qt.qpa.services: Failed to register with host portal", QT_MINOR >= (6, 10)),
    # Qt 6.10 and later's GNOME theme asks the settings portal for the
    # colour scheme and the title bar's buttons, and no portal runs there.
    ('qt.qpa.theme.gnome: dbus reply error: [ "org.freedesktop.DBus.Error.ServiceUnknown" ]', QT_MINOR >= (6, 10)),
    # at-spi2-core 2.62's registry asks every application for its own bus
    # address, which Qt's bridge does not answer; the bus is found anyway.
    ('qt.accessibility.atspi: AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress"',
     True),
)
with open(os.path.join(DATA, f"{APP_ID}.desktop")) as desktop_file:
    STARTUP_WM_CLASS = re.search(r"^StartupWMClass=(.*)$", desktop_file.read(), re.M).group(1)


def session_bus_call(name, path, interface, method, arguments, reply):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    return bus.call_sync(name, path, interface, method, arguments, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 10000).unpack()


def name_on_bus(name):
    return session_bus_call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "NameHasOwner", GLib.Variant("(s)", (name,)), "(b)")[0]


def data_folder(work):
    """The program's desktop file and icons where desktops look for them;
    the desktop file starts the program under test (GLib leaves out one whose
    program is not found)."""
    share = os.path.join(work, "share")
    if os.path.isdir(share):
        return share
    os.makedirs(os.path.join(share, "applications"))
    with open(os.path.join(DATA, f"{APP_ID}.desktop")) as source, \
            open(os.path.join(share, "applications", f"{APP_ID}.desktop"), "w") as target:
        target.write(re.sub(r"^Exec=.*$", f"Exec={PROGRAM}", source.read(), flags=re.M))
    shutil.copytree(os.path.join(DATA, "icons"), os.path.join(share, "icons", "hicolor"),
                    ignore=shutil.ignore_patterns("*.txt", "CMakeLists*"))
    return share


class Gnome:
    """GNOME Shell, with its Eval under --unsafe-mode; on Wayland headless,
    on a virtual monitor set to the scale through its display settings
    (org.gnome.Mutter.DisplayConfig, as GNOME's Settings and gdctl set it),
    on X11 as the Xvfb's window manager."""

    # Every window GNOME Shell has, as GNOME Shell sees it.
    WINDOWS = """
        const tracker = Shell.WindowTracker.get_default();
        JSON.stringify(global.get_window_actors().map(a => a.meta_window).map(w => {
            const r = w.get_frame_rect(), app = tracker.get_window_app(w), parent = w.get_transient_for();
            const c = w.frame_rect_to_client_rect(r);
            return {title: w.get_title(), x: r.x, y: r.y, width: r.width, height: r.height,
                    client: [c.x, c.y, c.width, c.height],
                    modal: w.get_window_type() === Meta.WindowType.MODAL_DIALOG,
                    attached: w.is_attached_dialog(), maximizable: w.can_maximize(), minimizable: w.can_minimize(),
                    x11: w.get_client_type() === Meta.WindowClientType.X11,
                    app: app ? app.get_id() : null, parent: parent ? parent.get_title() : null};
        }))"""

    def __init__(self, session, work, scale=1, features=None, dark=False):
        if shutil.which("gnome-shell") is None:
            fail("gnome-shell is not installed")
        help_all = subprocess.run(["gnome-shell", "--help-all"], capture_output=True, text=True)
        options = help_all.stdout
        if "--wayland" not in options:  # a shell that does not even list its options does not run
            fail(f"gnome-shell --help-all (exit status {help_all.returncode}) lists no options: "
                 f"{(help_all.stdout + help_all.stderr)[-2000:]}")
        if session == "x11" and "--x11" not in options:
            skip("gnome-no-x11", "gnome-shell --help-all lists no --x11")
        settings = os.path.join(work, "config", "glib-2.0", "settings")
        os.makedirs(settings)
        with open(os.path.join(settings, "keyfile"), "w") as keyfile:
            keyfile.write("[org/gnome/desktop/wm/preferences]\nbutton-layout='appmenu:minimize,maximize,close'\n"
                          "[org/gnome/desktop/interface]\nenable-animations=false\n")
            if dark:
                keyfile.write("color-scheme='prefer-dark'\n")
            if features is not None:  # otherwise the release's own defaults
                keyfile.write(f"[org/gnome/mutter]\nexperimental-features={features!r}\n")
        self.env = dict(os.environ, XDG_CURRENT_DESKTOP="GNOME", GSETTINGS_BACKEND="keyfile",
                        XDG_CONFIG_HOME=os.path.join(work, "config"),
                        XDG_DATA_DIRS=f"{data_folder(work)}:/usr/local/share:/usr/share")
        self.helpers = []
        if scale != int(scale) and "scale-monitor-framebuffer" not in self.features():
            skip("gnome-fractional-experimental",
                 f"{scale:g}; this release's default features: {', '.join(self.features()) or 'none'}")
        command = ["gnome-shell", "--unsafe-mode"]
        if session == "wayland":
            width, height = (WIDTH, HEIGHT) if scale == 1 else (GNOME_SCALED_WIDTH, GNOME_SCALED_HEIGHT)
            command += ["--wayland", "--headless", "--virtual-monitor", f"{width}x{height}",
                        "--wayland-display", SOCKET]
        else:
            command += ["--x11", "--replace"]
        # A system of its own, as a GNOME session has: its own /run (without
        # the seats of a logind that is not there) holding a system bus, and
        # a /sys, read-only, where there is none (a chroot), in a mount
        # namespace of its own, whose mounts are made private. A chroot's
        # "/" may be no mount point, whose propagation could be set: there
        # the mounts stay the namespace's as long as the chroot's folder is
        # a private mount, as every fresh Debian of scripts/chroot.sh is.
        if os.geteuid() != 0:
            skip("no-root", "GNOME Shell")
        with open("/proc/self/mountinfo") as mounts:
            root_mounted = any(line.split()[4] == "/" for line in mounts)
        propagation = "private" if root_mounted else "unchanged"
        command = ["unshare", "--mount", "--propagation", propagation, "sh", "-c",
                   "mount -t tmpfs tmpfs /run && mkdir /run/dbus && dbus-daemon --system --fork && "
                   "{ mountpoint -q /sys || mount -t sysfs -o ro sysfs /sys; } && exec \"$@\"", "sh"] + command
        self.log = open(os.path.join(work, "gnome-shell.log"), "w")
        self.process = subprocess.Popen(command, env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            deadline = time.monotonic() + 60
            while not self.ready():
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.log.flush()
                    with open(self.log.name) as log:
                        fail(f"gnome-shell did not start (exit status {self.process.poll()}):\n{log.read()[-3000:]}")
                time.sleep(0.2)
            # The shell starts in its overview: back to the windows.
            wait_for("the overview to close", lambda: self.eval(
                "Main.overview.hide(); !Main.overview.visible && !Main.overview.animationInProgress") is True)
            # and away with its notice that the session runs as root, which lies
            # over the top of the screen, where windows open at a scale of 2
            self.eval("try { Main.messageTray.getSources().forEach(s => s.destroy()); } catch (e) {} true")
            if scale != 1:
                self.set_monitor_scale(scale)
            self.program_env = {"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_TYPE": session,
                                "XDG_DATA_DIRS": self.env["XDG_DATA_DIRS"]}
            if session == "wayland":
                # Xwayland, which the shell starts for X11 programs, and the key to
                # it: the shell hands both to the programs it starts.
                def xwayland():
                    display = self.eval("GLib.getenv('DISPLAY')")
                    return display if display and display != os.environ["DISPLAY"] else None
                self.program_env.update(WAYLAND_DISPLAY=SOCKET, DISPLAY=wait_for("Xwayland's display", xwayland))
                runtime = os.environ["XDG_RUNTIME_DIR"]
                keys = [os.path.join(runtime, name) for name in os.listdir(runtime)
                        if name.startswith(".mutter-Xwaylandauth.")]  # GNOME 43 writes it there, and says not
                key = self.eval("GLib.getenv('XAUTHORITY')") or (keys[0] if keys else None)
                if key:
                    self.program_env["XAUTHORITY"] = key
                self.start_settings_daemon()
            # The program reads the desktop's settings where the shell does.
            self.program_env.update(GSETTINGS_BACKEND="keyfile", XDG_CONFIG_HOME=self.env["XDG_CONFIG_HOME"])
        except BaseException:  # a skip or a failure while it starts: the shell and its helpers end
            self.end()
            raise

    def start_settings_daemon(self):
        """GNOME's XSETTINGS daemon on Xwayland, as every GNOME session runs
        it: it tells X11 programs the scale (Xft/DPI), which they have from
        nowhere else. It warns that there is no session manager."""
        daemon = "/usr/libexec/gsd-xsettings"
        if not os.access(daemon, os.X_OK):
            fail(f"{daemon} (gnome-settings-daemon) is not installed")
        env = dict(self.env, **{k: v for k, v in self.program_env.items() if k in ("DISPLAY", "XAUTHORITY")})
        self.helpers.append(subprocess.Popen([daemon], env=env, stdout=self.log, stderr=subprocess.STDOUT))
        wait_for("gsd-xsettings to give Xwayland its Xft.dpi", lambda: "Xft.dpi" in subprocess.run(
            ["xprop", "-root", "RESOURCE_MANAGER"], capture_output=True, text=True, env=env).stdout)

    def ready(self):
        try:
            return name_on_bus("org.gnome.Shell") and self.eval("!Main.layoutManager._startingUp") is True
        except GLib.Error:
            return False

    def eval(self, script):
        succeeded, result = session_bus_call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                                             GLib.Variant("(s)", (script,)),
                                             "(bs)")
        if not succeeded:
            fail(f"GNOME Shell's Eval refused: {result}")
        return json.loads(result) if result else None

    def windows(self):
        return json.loads(self.eval(self.WINDOWS))

    def scale(self):
        return self.eval("global.display.get_monitor_scale(0)")

    def set_monitor_scale(self, scale):
        """Sets the one monitor to the scale as GNOME's display settings do,
        through DisplayConfig's ApplyMonitorsConfig, among the scales that
        mutter offers for its mode, and waits until the shell has it."""
        state = "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})"
        serial, monitors, _, _ = session_bus_call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                                                  "org.gnome.Mutter.DisplayConfig", "GetCurrentState", None, state)
        check(len(monitors) == 1, f"mutter has one monitor ({len(monitors)})")
        (connector, _, _, _), modes, _ = monitors[0]
        mode = [m for m in modes if m[6].get("is-current")][0]
        offered = [s for s in mode[5] if abs(s - scale) < 0.01]
        check(offered, f"mutter offers the scale {scale:g} for its {mode[1]}x{mode[2]} monitor (it offers "
              f"{', '.join(f'{s:g}' for s in mode[5])})")
        config = [(0, 0, offered[0], 0, True, [(connector, mode[0], {})])]
        session_bus_call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                         "org.gnome.Mutter.DisplayConfig", "ApplyMonitorsConfig",
                         GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, 1, config, {})), "()")
        wait_for(f"GNOME's monitor at the scale {scale:g}", lambda: abs(self.scale() - scale) < 0.01)
        print(f"measured: GNOME's virtual monitor {mode[1]}x{mode[2]}, set to the scale {scale:g} "
              "through DisplayConfig")

    def set_text_scaling(self, factor):
        """GNOME's text scaling (Large Text is 1.25), changed while the
        session runs: the settings daemon hands X11 programs the new
        Xft/DPI, which Qt takes as a new scale."""
        keyfile = os.path.join(self.env["XDG_CONFIG_HOME"], "glib-2.0", "settings", "keyfile")
        backend = Gio.keyfile_settings_backend_new(keyfile, "/", None)
        settings = Gio.Settings.new_with_backend("org.gnome.desktop.interface", backend)
        settings.set_double("text-scaling-factor", factor)
        Gio.Settings.sync()

    def features(self):
        """mutter's experimental features in this session: the keyfile's, or
        the release's defaults with Debian's overrides. Debian 13 turns the
        features on for GNOME alone ([org.gnome.mutter:GNOME] in
        10_mutter-common.gschema.override), which GLib applies where
        XDG_CURRENT_DESKTOP names GNOME when it first reads its schemas: so
        they are read in a process of the shell's own environment."""
        keyfile = os.path.join(self.env["XDG_CONFIG_HOME"], "glib-2.0", "settings", "keyfile")
        script = ("import sys\n"
                  "from gi.repository import Gio\n"
                  "backend = Gio.keyfile_settings_backend_new(sys.argv[1], '/', None)\n"
                  "print(*Gio.Settings.new_with_backend('org.gnome.mutter', backend).get_strv('experimental-features'))")
        return subprocess.run([sys.executable, "-c", script, keyfile], env=self.env, capture_output=True, text=True,
                              check=True).stdout.split()

    def enlarges_xwayland(self):
        """Whether mutter draws X11 programs at scale 1 and enlarges their
        pixels: in its logical layout (scale-monitor-framebuffer), unless
        Xwayland draws at the monitor's scale (xwayland-native-scaling,
        mutter 47 and later)."""
        features = self.features()
        return "scale-monitor-framebuffer" in features and "xwayland-native-scaling" not in features

    def screenshot(self, path):
        """GNOME Shell's own photograph of the screen, windows drawn as it
        draws them, in the monitor's pixels (at a fractional scale the
        nested window on the Xvfb shows logical pixels only)."""
        session_bus_call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                         "Screenshot", GLib.Variant("(bbs)", (False, False, path)), "(bs)")

    def client_in_screenshot(self, window, shot):
        """A window's client area in the screenshot's pixels: the shell
        speaks of its stage, logical or physical by its layout."""
        stage_width = self.eval("global.stage.width")
        return [v * shot.width / stage_width for v in window["client"]]

    def end(self):
        for helper in self.helpers:
            helper.terminate()
            helper.wait(timeout=20)
        self.process.terminate()
        self.process.wait(timeout=20)


class Kwin:
    """KWin, with its scripting interface; on Wayland nested in the Xvfb,
    on X11 as the Xvfb's window manager."""

    # Every window KWin has, as KWin sees it (Plasma 5 calls them clients).
    WINDOWS = """
        const all = workspace.windowList ? workspace.windowList() : workspace.clientList();
        const client = w => w.clientGeometry || w.bufferGeometry;  // KWin 5.27 has the latter only
        print("WINDOWS " + JSON.stringify(Array.from(all).map(w => ({
            title: w.caption, x: w.frameGeometry.x, y: w.frameGeometry.y, width: w.frameGeometry.width,
            height: w.frameGeometry.height, modal: w.modal, attached: false, maximizable: w.maximizable,
            minimizable: w.minimizable,
            client: [client(w).x, client(w).y, client(w).width, client(w).height],
            app: w.desktopFileName ? w.desktopFileName + ".desktop" : null, wmClass: String(w.resourceClass),
            parent: w.transientFor ? w.transientFor.caption : null}))));"""

    def __init__(self, session, work, scale=1, features=None, dark=False):
        self.work = work
        self.scripts = 0
        binary = "kwin_wayland" if session == "wayland" else "kwin_x11"
        path = shutil.which(binary)
        if path is None:
            fail(f"{binary} is not installed")
        if session == "wayland":
            # The packaged kwin_wayland carries a file capability that cannot
            # be granted in a chroot or container; a copy carries none.
            path = shutil.copy(path, os.path.join(work, binary))
        dark_env = {}
        if dark:
            # Breeze Dark as Plasma applies a colour scheme: its colours in
            # kdeglobals, which KWin's title bars and Qt's KDE theme read in
            # a Plasma session (KDE_SESSION_VERSION, as Plasma sets it).
            config = os.path.join(work, "config")
            os.makedirs(config, exist_ok=True)
            with open(DARK_COLOURS) as colours, open(os.path.join(config, "kdeglobals"), "w") as kdeglobals:
                kdeglobals.write(colours.read() + "\n[General]\nColorScheme=BreezeDark\n")
            version = re.search(r"(\d+)\.", subprocess.run([path, "--version"], capture_output=True,
                                                          text=True).stdout)
            dark_env = {"XDG_CONFIG_HOME": config, "KDE_FULL_SESSION": "true",
                        "KDE_SESSION_VERSION": version.group(1) if version else "5"}
        env = dict(os.environ, XDG_CURRENT_DESKTOP="KDE", QT_LOGGING_RULES="kwin_scripting=true",
                   XDG_DATA_DIRS=f"{data_folder(work)}:/usr/local/share:/usr/share")
        if dark:
            env["XDG_CONFIG_HOME"] = dark_env["XDG_CONFIG_HOME"]  # its title bars in Breeze Dark too
        env.pop("QT_QPA_PLATFORM", None)
        if session == "wayland" and scale != 1:
            # KWin 6 keeps an output's scale, once set, in its configuration
            # (kwinoutputconfig.json) and gives it to that output at every
            # start: KWin gets a configuration folder of the test's own, so
            # that no user's scale is read and none is left in the user's.
            env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
            os.makedirs(env["XDG_CONFIG_HOME"], exist_ok=True)
        self.log_path = os.path.join(work, "kwin.log")
        if session == "wayland":
            # KWin 5.27: the size is logical, the nested window (the output's
            # pixels) is that times the scale, and the output has that scale
            # (as kscreen-doctor reports it).
            width, height = (WIDTH, HEIGHT) if scale == 1 else (SCALED_WIDTH / scale, SCALED_HEIGHT / scale)
            nested = [path, "--x11-display", os.environ["DISPLAY"], "--socket", SOCKET, "--no-lockscreen",
                      "--no-global-shortcuts"]
            self.start(nested + ["--width", f"{width:g}", "--height", f"{height:g}", "--scale", f"{scale:g}"],
                       env, binary)
            if scale != 1 and self.scale() is not None and abs(self.scale() - 1) < 0.01:
                # KWin 6.3 takes the size in the output's pixels and keeps the
                # output at 1 whatever --scale says: started again at the
                # monitor's pixels, the output is set to the scale as a user
                # does in Plasma's display settings (kscreen-doctor; on KWin
                # 5.27, which never gets here, it crashes on setting a scale).
                self.end()
                self.start(nested + ["--width", str(SCALED_WIDTH), "--height", str(SCALED_HEIGHT)], env, binary)
                try:
                    self.set_output_scale(scale)
                except BaseException:  # a skip or a failure ends KWin too
                    self.end()
                    raise
        else:
            self.start([path, "--replace"], env, binary)
        self.program_env = {"XDG_CURRENT_DESKTOP": "KDE", "XDG_SESSION_TYPE": session,
                            "XDG_DATA_DIRS": env["XDG_DATA_DIRS"], **dark_env}
        if session == "wayland":
            self.program_env["WAYLAND_DISPLAY"] = SOCKET

    def start(self, command, env, binary):
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(command, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 60
        while not self.ready():
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.end()
                with open(self.log_path) as log:
                    fail(f"{binary} did not start (exit status {self.process.poll()}):\n{log.read()[-3000:]}")
            time.sleep(0.2)

    def set_output_scale(self, scale):
        """Sets KWin's only output to the scale with kscreen-doctor, through
        KWin's output management (libkscreen's Wayland backend, chosen by
        the Wayland platform, in kscreen-doctor's own process: no backend
        launcher is left running), and waits until the workspace has
        the logical size that goes with it."""
        doctor = shutil.which("kscreen-doctor")
        if doctor is None:
            fail("KWin 6 sets an output's scale only through its output management, and kscreen-doctor "
                 "(libkscreen-bin) is not installed")
        env = dict(os.environ, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland", KSCREEN_BACKEND_INPROCESS="1")
        listing = subprocess.run([doctor, "--json"], env=env, capture_output=True, text=True, timeout=60)
        try:
            outputs = [o["name"] for o in json.loads(listing.stdout)["outputs"] if o.get("enabled", True)]
        except (ValueError, KeyError, TypeError):
            outputs = []
        check(len(outputs) == 1, f"kscreen-doctor lists KWin's one nested output ({outputs}; "
              f"{listing.stderr.strip()[-1000:]})")
        setting = subprocess.run([doctor, f"output.{outputs[0]}.scale.{scale:g}"], env=env, capture_output=True,
                                 text=True, timeout=60)
        check(setting.returncode == 0, f"kscreen-doctor sets the output {outputs[0]} to the scale {scale:g} "
              f"(exit status {setting.returncode}: {setting.stderr.strip()[-1000:]})")
        wait_for(f"KWin's output {outputs[0]} at the scale {scale:g}",
                 lambda: abs(self.scale() - scale) < 0.01)
        print(f"measured: KWin's output {outputs[0]}, {SCALED_WIDTH} x {SCALED_HEIGHT} pixels, set to the scale "
              f"{scale:g} by kscreen-doctor")

    def ready(self):
        try:
            return name_on_bus("org.kde.KWin") and self.windows() is not None
        except GLib.Error:
            return False

    def windows(self):
        return self.run_script(self.WINDOWS, "WINDOWS")

    def nested_window(self):
        """KWin's own window on the Xvfb, the only one there: its size and
        place."""
        listing = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
        found = re.findall(r'^\s*0x[0-9a-f]+ .*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', listing, re.M)
        return tuple(int(v) for v in found[0]) if len(found) == 1 else None

    def scale(self):
        """The output's pixels per logical pixel: the nested window against
        the workspace's logical size."""
        size = self.run_script('print("SIZE " + JSON.stringify(workspace.virtualScreenSize || '
                               '{width: workspace.displayWidth, height: workspace.displayHeight}));', "SIZE",
                               r"SIZE (\{.*\})")
        nested = self.nested_window()
        return nested[0] / size["width"] if size and nested else None

    def enlarges_xwayland(self):
        return False  # the program is a Wayland client here

    def client_in_screenshot(self, window, shot):
        if self.nested_window() is None:  # X11: KWin manages the Xvfb's own windows
            return x_client_area(window)
        width, height, x, y = self.nested_window()
        k = self.scale()
        cx, cy, cw, ch = window["client"]
        return [x + cx * k, y + cy * k, cw * k, ch * k]

    def run_script(self, body, name, pattern=r"WINDOWS (\[.*\])"):
        """Runs the script, and reads what it printed into KWin's log."""
        self.scripts += 1
        script = os.path.join(self.work, f"{name.lower()}{self.scripts}.js")
        with open(script, "w") as file:
            file.write(body)
        with open(self.log_path) as log:
            start = len(log.read())
        name = f"pole-figury-{self.scripts}"
        number = session_bus_call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                                  GLib.Variant("(ss)", (script, name)), "(i)")[0]
        for path in (f"/Scripting/Script{number}", f"/{number}"):
            try:
                session_bus_call("org.kde.KWin", path, "org.kde.kwin.Script", "run", None, "()")
                break
            except GLib.Error:
                continue
        try:
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                with open(self.log_path) as log:
                    found = re.search(pattern, log.read()[start:])
                if found:
                    return json.loads(found.group(1))
                time.sleep(0.05)
            return None
        finally:
            session_bus_call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                             GLib.Variant("(s)", (name,)), "(b)")

    def screenshot(self, path):
        x_screenshot(path)

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


class Openbox:
    """openbox, a window manager without a compositor: what it did, as the
    X server tells it."""

    def __init__(self, session, work, scale=1, features=None, dark=False):
        if shutil.which("openbox") is None or session != "x11":
            fail("openbox is not installed, or asked for outside X11")
        self.process = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        wait_for("openbox to manage the screen", lambda: "window id #" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout)
        self.program_env = {"XDG_SESSION_TYPE": "x11"}

    def windows(self):
        found = []
        for title in ("Form1", "Pole figury"):
            window_id = x_window_of(title, os.environ)
            if window_id is None:
                continue
            properties = subprocess.run(["xprop", "-id", window_id, "_NET_FRAME_EXTENTS", "_NET_WM_STATE",
                                         "WM_TRANSIENT_FOR", "_NET_WM_ALLOWED_ACTIONS", "WM_CLASS"],
                                        capture_output=True, text=True).stdout
            extents = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)", properties)
            if not extents:
                continue
            left, right, top, bottom = (int(n) for n in extents.groups())
            x, y, width, height = geometry(window_id)
            parent = re.search(r"WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)", properties)
            found.append({"title": title, "x": x - left, "y": y - top, "width": width + left + right,
                          "height": height + top + bottom, "modal": "_NET_WM_STATE_MODAL" in properties,
                          "attached": False, "maximizable": "_NET_WM_ACTION_MAXIMIZE" in properties,
                          "minimizable": "_NET_WM_ACTION_MINIMIZE" in properties,
                          "wmClass": re.search(r'WM_CLASS\(STRING\) = "[^"]*", "([^"]*)"', properties).group(1),
                          "app": None, "parent": "Form1" if parent and int(parent.group(1), 16) == int(
                              x_window_of("Form1", os.environ) or "0") else None})
        return found

    def screenshot(self, path):
        x_screenshot(path)

    def client_in_screenshot(self, window, shot):
        """A window's client area on the root window's photograph."""
        return x_client_area(window)

    def end(self):
        self.process.terminate()
        self.process.wait(timeout=20)


def window(compositor, title):
    """The one window of that title that the compositor has."""
    def probe():
        found = [w for w in compositor.windows() if w["title"] == title]
        return found[0] if len(found) == 1 else None
    return wait_for(f"the compositor's window {title}", probe)


def click(accessible, x=None):
    """A real click on a control, at its middle or x pixels from its left."""
    place = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x = place.x + (place.width // 2 if x is None else x)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(place.y + place.height // 2), "click", "1"],
                   check=True)


def x_window_of(title, env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True, env=env).stdout.split()
    return found[0] if found else None


def check_box(compositor, what, x11, env):
    """The "wpisz dane" box as the compositor has it, against Form1."""
    form = window(compositor, "Form1")
    box = window(compositor, "Pole figury")
    check(box["parent"] == "Form1", f"{what}: the box is a child of Form1 ({box})")
    # Through Wayland a program tells that a dialog is modal only by
    # xdg_dialog_v1, which Qt 6.8 speaks and Qt 6.4 does not; Qt blocks the
    # window behind the box either way.
    if x11 or box["modal"] or QT_SPEAKS_XDG_DIALOG:
        check(box["modal"], f"{what}: the desktop has the box modal")
    else:
        print(f"note: {what}: Qt {QT_VERSION} cannot tell the compositor that the box is modal")
    check(not box["maximizable"], f"{what}: the desktop offers no maximising of the box")
    if isinstance(compositor, Gnome):
        # mutter's own word. On X11, GNOME 44 and later draw the title bars
        # in a GTK 4 client of mutter's, whose header bar shows minimise
        # wherever the button layout lists it, whatever mutter allows.
        check(not box["minimizable"], f"{what}: mutter offers no minimising of the box")
    elif isinstance(compositor, Openbox):
        # openbox offers minimising every dialog, GTK's modal ones too, and
        # minimises the window behind with it; the box's Motif hints ask
        # for no minimise function (real_window_test.py), which openbox
        # leaves unread. The known result; any other fails.
        check(box["minimizable"], f"{what}: as for every dialog, openbox offers minimising the box")
    form_middle = form["x"] + form["width"] / 2, form["y"] + form["height"] / 2
    box_middle = box["x"] + box["width"] / 2, box["y"] + box["height"] / 2
    dx, dy = box_middle[0] - form_middle[0], box_middle[1] - form_middle[1]
    if box["attached"]:
        check(abs(dx) <= TOLERANCE, f"{what}: the box is attached to Form1, centred across it ({dx:+} px)")
    else:
        check(abs(dx) <= TOLERANCE and abs(dy) <= TOLERANCE,
              f"{what}: the box is centred on Form1 ({dx:+}, {dy:+} px; Form1 {form}, box {box})")
    if x11:
        window_id = x_window_of("Pole figury", env)
        check(window_id is not None, f"{what}: the X server has the box")
        properties = subprocess.run(["xprop", "-id", window_id, "_NET_WM_STATE", "WM_TRANSIENT_FOR"],
                                    capture_output=True, text=True, env=env).stdout
        check("_NET_WM_STATE_MODAL" in properties, f"{what}: the X server has the box modal")


def extents(accessible):
    place = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return place.x, place.y, place.width, place.height


def captioned_places(form):
    """Form1's and each captioned control's place, in the program's pixels."""
    return extents(form.frame), {name: extents(form.control(name)) for name in CAPTIONED}


def settled(take, path, region=None, before=None):
    """Takes photographs with take(path) until two in a row show the same
    pixels, with ink among them: the desktop's animations over and the
    frame drawn. region(shot), where given, is the part that counts (a
    window's client area), which must differ from that part of the
    photograph before (taken before the window came: the window drawn
    there). Polled, no fixed wait; fails when it does not come."""
    previous = []

    def same_as_before():
        take(path)
        shot = sharpness.Grey.load(path)
        place = region(shot) if region else (0, 0, shot.width, shot.height)
        part = shot.crop(*place)
        pixels = part.pixels if part else b""
        earlier = before.crop(*place) if before else None
        same = (previous and pixels and previous[-1] == pixels and max(pixels) - min(pixels) >= READABLE_CONTRAST
                and (earlier is None or earlier.pixels != pixels))
        previous[:] = [pixels]
        return same
    wait_for(f"the screen to settle for {os.path.basename(path)}", same_as_before)


def x_screenshot(path):
    """The X server's whole screen, as the Xvfb shows it."""
    subprocess.run(["import", "-window", "root", path], check=True)


def x_client_area(window):
    """A window's client area on the X server's screen, as its photograph
    shows it (KWin on X11, openbox)."""
    return list(geometry(x_window_of(window["title"], os.environ)))


def reference_drawing(program, scale, work):
    """The program's own drawing at the scale (QT_SCALE_FACTOR) on the bare
    Xvfb, before any compositor runs there: each captioned control's pixels,
    and Form1's size in pixels."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
               QT_SCALE_FACTOR=f"{scale:g}")
    process = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    try:
        form = Form1Controls(process)
        frame, controls = captioned_places(form)
        path = os.path.join(work, "reference.png")
        settled(x_screenshot, path)  # its first frame drawn
        shot = sharpness.Grey.load(path)
    finally:
        process.kill()
        process.wait()
    return {name: shot.crop(*place) for name, place in controls.items()}, frame[2:]


def caption_of(button):
    """Where a button's caption lies in it: its ink inside the border,
    with two pixels around."""
    darkest, lightest = sharpness.levels(button)
    inset = button.height // 5
    inner = button.crop(inset, inset, button.width - 2 * inset, button.height - 2 * inset)
    left, top, right, bottom = sharpness.ink_extent(inner, darkest, lightest)
    return inset + left - 2, inset + top - 2, right - left + 4, bottom - top + 4


def wait_for_or_none(probe, timeout=TIMEOUT):
    """The first true result of probe(), polled until the timeout, or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    return None


def client_size(compositor, work):
    """Form1's client area in the monitor's pixels, as a photograph shows it."""
    path = os.path.join(work, "size.png")
    compositor.screenshot(path)
    try:
        return compositor.client_in_screenshot(window(compositor, "Form1"), sharpness.Grey.load(path))[2:]
    finally:
        os.remove(path)


def check_drawing(compositor, form, reference, what, path, scale, enlarged):
    """Form1 as the desktop shows it at the scale, against the program's
    own drawing: its size in the monitor's pixels, every caption whole, the
    caption of "Oblicz" sharp; enlarged: the desktop draws the program at
    scale 1 and enlarges it, which shows as a soft caption."""
    controls_reference, size_reference = reference
    shot = sharpness.Grey.load(path)
    client = compositor.client_in_screenshot(window(compositor, "Form1"), shot)
    check(all(abs(a - b) <= TOLERANCE for a, b in zip(client[2:], size_reference)),
          f"{what}: Form1 is {client[2]:.0f}x{client[3]:.0f} pixels of the monitor, as the program draws itself at "
          f"{scale:g} ({size_reference[0]}x{size_reference[1]})")
    frame, places = captioned_places(form)
    pixels = client[2] / frame[2]  # the monitor's pixels per pixel of the program
    found = {}
    for name, place in places.items():
        x, y = client[0] + (place[0] - frame[0]) * pixels, client[1] + (place[1] - frame[1]) * pixels
        found[name] = sharpness.compare(shot, controls_reference[name], x, y)
        check(found[name] is not None and sharpness.whole(found[name]),
              f"{what}: the caption of {CONTROLS[name][1]} is whole ({found[name] and found[name]['ink']} against "
              f"{found[name] and found[name]['reference_ink']})")
    button = controls_reference["Command1"]
    caption = caption_of(button)
    place = places["Command1"]
    measures = sharpness.compare(shot, button.crop(*caption), client[0] + (place[0] - frame[0]) * pixels + caption[0],
                                 client[1] + (place[1] - frame[1]) * pixels + caption[1])
    check(measures is not None, f"{what}: the caption of Oblicz on the screenshot")
    print(f"measured: {what}: Oblicz: {sharpness.describe(measures)}")
    if enlarged:
        # The known cost of running through Xwayland there: reported, and
        # any other result fails, so that the documentation stays true.
        check(not sharpness.sharp(measures),
              f"{what}: as known, mutter enlarges Xwayland's pixels with these features and the caption of Oblicz "
              f"is soft: {sharpness.describe(measures)}")
    else:
        check(sharpness.sharp(measures),
              f"{what}: the caption of Oblicz is sharp: {sharpness.describe(measures)} "
              f"(at least {sharpness.SHARP_LAPLACIAN_SHARE:.0%} of the reference's Laplacian)")
    return measures


def check_scale_change(compositor, what):
    """Form1 takes its size again in the new pixels when GNOME's scale for
    X11 programs changes while it runs, and back."""
    first = window(compositor, "Form1")["client"][2:]
    for factor in (2, 1):
        compositor.set_text_scaling(factor)
        wanted = [round(v * factor) for v in first]
        wait_for(f"Form1 at {wanted[0]}x{wanted[1]} pixels after the text scaling {factor}",
                 lambda: all(abs(a - b) <= TOLERANCE for a, b in zip(window(compositor, "Form1")["client"][2:],
                                                                      wanted)),
                 ok=f"{what}: with GNOME's text scaling {factor} while it runs, Form1 is {wanted[0]}x{wanted[1]} "
                    "pixels, as it draws itself at that scale")


def check_style(compositor, form, what, path):
    """Form1 in the desktop's dark style: its background against the
    window colour Qt's KDE theme takes from Breeze Dark (under Plasma),
    and every caption readable, read from a photograph retaken until every
    caption reads or the time is up (a first frame may still lack them)."""
    frame, places = captioned_places(form)
    readings = {}

    def read():
        compositor.screenshot(path)
        shot = sharpness.Grey.load(path)
        client = compositor.client_in_screenshot(window(compositor, "Form1"), shot)
        pixels = client[2] / frame[2]
        patch = shot.crop(client[0] + client[2] * 0.8, client[1] + client[3] * 0.75, 10, 10)
        readings["background"] = sorted(patch.pixels)[len(patch.pixels) // 2] if patch else None
        for name, place in places.items():
            crop = shot.crop(client[0] + (place[0] - frame[0]) * pixels, client[1] + (place[1] - frame[1]) * pixels,
                             place[2] * pixels, place[3] * pixels)
            readings[name] = max(crop.pixels) - min(crop.pixels) if crop else 0
        return all(readings[name] >= READABLE_CONTRAST for name in places)
    wait_for_or_none(read)
    background = readings["background"]
    print(f"measured: {what}: Form1's background is grey level {background}")
    if isinstance(compositor, Kwin):
        with open(DARK_COLOURS) as colours:
            window_colour = re.search(r"\[Colors:Window\][^[]*?BackgroundNormal=(\d+),(\d+),(\d+)",
                                      colours.read()).groups()
        expected = sum(w * int(c) for w, c in zip((0.2126, 0.7152, 0.0722), window_colour))
        check(background is not None and abs(background - expected) <= 16,
              f"{what}: Form1 takes Breeze Dark's window colour, as Qt's KDE theme gives it to every Qt program "
              f"(grey {background}, Breeze Dark's {expected:.0f})")
    for name in places:
        check(readings[name] >= READABLE_CONTRAST,
              f"{what}: the caption of {CONTROLS[name][1]} is readable ({readings[name]} grey levels from ink to "
              "ground)")


def main():
    parser = argparse.ArgumentParser(description="pole-figury under a desktop's own compositor")
    parser.add_argument("program")
    parser.add_argument("screenshots")
    parser.add_argument("desktop", choices=("gnome", "kwin", "openbox"))
    parser.add_argument("session", choices=("wayland", "x11"))
    parser.add_argument("--scale", type=float, default=1,
                        help="the monitor's scale (a Wayland session of GNOME or KWin): then also Form1's size, "
                             "its captions whole and sharp against the program's own drawing at that scale")
    parser.add_argument("--mutter-features", metavar="LIST",
                        help="GNOME's experimental-features, comma-separated (empty: none); "
                             "without it, the release's own defaults")
    parser.add_argument("--dark", action="store_true",
                        help="the desktop's dark style (GNOME's color-scheme prefer-dark, Plasma's Breeze Dark): "
                             "then also Form1's background and every caption readable")
    arguments = parser.parse_args()
    program, screenshots, desktop, session, scale = (arguments.program, arguments.screenshots, arguments.desktop,
                                                     arguments.session, arguments.scale)
    if (scale != 1 or arguments.dark) and (desktop == "openbox" or session != "wayland"):
        parser.error("--scale and --dark are for the Wayland sessions of GNOME and KWin")
    features = None
    if arguments.mutter_features is not None:
        features = [f for f in arguments.mutter_features.split(",") if f]
    global PROGRAM
    PROGRAM = os.path.abspath(program)
    screenshots = os.path.abspath(screenshots)  # GNOME Shell writes them from a folder of its own
    os.makedirs(screenshots, exist_ok=True)
    what = f"{desktop} {session}"
    prefix = f"{desktop}-{session}"
    if scale != 1:
        what += f" at {scale:g}" + ("" if features is None else f" with features [{', '.join(features)}]")
        prefix += f"-{scale:g}" + ("" if features is None else "-" + "-".join(features or ["none"]))
    if arguments.dark:
        what += " in the dark style"
        prefix += "-dark"
    work = tempfile.mkdtemp()
    os.environ.pop("WAYLAND_DISPLAY", None)
    reference = reference_drawing(program, scale, work) if scale != 1 else None
    compositor = {"gnome": Gnome, "kwin": Kwin, "openbox": Openbox}[desktop](session, work, scale, features,
                                                                             arguments.dark)
    started = time.monotonic()
    try:
        if scale != 1:
            reported = compositor.scale()
            if reported is None or abs(reported - scale) > 0.01:
                fail(f"{desktop} gives the monitor a scale of {reported}, not {scale:g}, with these settings")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8", **compositor.program_env)
        env.pop("QT_QPA_PLATFORM", None)  # the platform is the program's own choice, as in a user's session
        # The screen before the program's window, against which its first
        # frame is told.
        compositor.screenshot(os.path.join(work, "before.png"))
        before = sharpness.Grey.load(os.path.join(work, "before.png"))
        stderr = open(os.path.join(work, "program.err"), "w+")
        process = subprocess.Popen([program], env=env, stderr=stderr)
        try:
            form = Form1Controls(process)
            main_window = window(compositor, "Form1")
            print(f"ok: {what}: the desktop has the window titled Form1 ({main_window})")
            # GNOME Shell's window tracker matches the app id or WM_CLASS
            # itself; Plasma's task manager matches WM_CLASS with the desktop
            # file's StartupWMClass.
            check(main_window["app"] == f"{APP_ID}.desktop" or main_window.get("wmClass") == STARTUP_WM_CLASS,
                  f"{what}: the desktop finds the program's desktop file ({main_window})")
            # X11 programs: here, and in GNOME's Wayland session through Xwayland.
            x11 = session == "x11" or desktop == "gnome"
            if desktop == "gnome":
                check(main_window["x11"] == x11, f"{what}: the program runs through X11 "
                      "(Xwayland in a Wayland session), where GNOME draws its title bars and attaches its dialogs")
            # At a scale: Form1's first frame at its size in the monitor's
            # pixels, the program's own drawing at that scale. Then, at
            # every scale, the desktop's opening animation over.
            if scale != 1:
                size, seen = reference[1], []

                def at_size():
                    seen[:] = [client_size(compositor, work), extents(form.frame)[2:]]
                    return all(abs(a - b) <= TOLERANCE for a, b in zip(seen[0], size))
                if not wait_for_or_none(at_size):
                    fail(f"{what}: Form1 at {size[0]}x{size[1]} pixels of the monitor, as the program draws itself "
                         f"(the monitor shows {seen[0][0]:.0f}x{seen[0][1]:.0f}; the program says it is "
                         f"{seen[1][0]}x{seen[1][1]})")
            settled(compositor.screenshot, os.path.join(screenshots, f"{prefix}-1-form1.png"),
                    lambda shot: compositor.client_in_screenshot(window(compositor, "Form1"), shot), before)
            if arguments.dark:
                check_style(compositor, form, what, os.path.join(screenshots, f"{prefix}-1-form1.png"))
            if desktop == "gnome" and session == "wayland" and scale == 1 and not arguments.dark:
                check_scale_change(compositor, what)
            if scale != 1:
                check_drawing(compositor, form, reference, what, os.path.join(screenshots, f"{prefix}-1-form1.png"),
                              scale, main_window.get("x11", False) and compositor.enlarges_xwayland())

            press(form.oblicz)
            message = wait_for("the message wpisz dane", lambda: pyatspi.findDescendant(
                form.app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name == "wpisz dane"))
            check_box(compositor, what, x11, env)
            settled(compositor.screenshot, os.path.join(screenshots, f"{prefix}-2-wpisz-dane.png"))
            press(wait_for("the OK button", lambda: find(form.app, pyatspi.ROLE_PUSH_BUTTON, "OK")))
            wait_for("the message box to close", lambda: not showing(message))

            set_text(form.box["Bok a"], "3")
            set_text(form.box["Bok b"], "4")
            wait_for("the box gone from the desktop",
                     lambda: not [w for w in compositor.windows() if w["title"] == "Pole figury"])
            if session == "x11":  # real clicks and keys, through the X server, at the places AT-SPI tells
                # the desktop's own animations after the box closed
                settled(compositor.screenshot, os.path.join(work, "box-closed.png"))
                click(form.circle, 5)
                wait_for("the radius box", lambda: showing(form.box["Promien"]))
                click(form.box["Promien"])
                subprocess.run(["xdotool", "type", "--delay", "50", "2"], check=True)
                wait_for("the radius typed", lambda: form.box["Promien"].queryText().getText(0, -1) == "2")
                click(form.oblicz)
            else:
                press(form.circle)
                wait_for("the radius box", lambda: showing(form.box["Promien"]))
                set_text(form.box["Promien"], "2")
                press(form.oblicz)
            wait_for("the area 12.56",
                     lambda: form.box["POLE"].queryText().getText(0, -1) == "12.56",
                         ok=f"{what}: the circle of radius 2 gives 12.56")
            settled(compositor.screenshot, os.path.join(screenshots, f"{prefix}-3-area.png"))

            press(form.menu_entry("Wyjscie"))
            check_ended_by(process, f"{what}: Wyjscie")
        finally:
            if process.poll() is None:
                process.kill()
        stderr.seek(0)
        errors = "".join(line for line in stderr.readlines()
                         if not any(line.startswith(start) and said for start, said in SESSION_NOTICES))
        check(errors == "", f"{what}: nothing on standard error{': ' + errors if errors else ''}")
        if desktop == "gnome" and session == "wayland":
            # A platform the user chooses wins over the program's choice.
            process = subprocess.Popen([program], env=dict(env, QT_QPA_PLATFORM="wayland"), stderr=subprocess.DEVNULL)
            try:
                chosen = window(compositor, "Form1")
                check(not chosen["x11"], f"{what}: with QT_QPA_PLATFORM=wayland the program runs as a Wayland client")
            finally:
                process.kill()
    finally:
        compositor.end()
        print(f"{what}: the program's part took {time.monotonic() - started:.1f} s")
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
