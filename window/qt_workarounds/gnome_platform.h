// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// In GNOME's Wayland session the program runs through Xwayland.
//
// GNOME attaches a modal dialog to its window only when told that it is
// modal; through Wayland, mutter 43 hears that only from GNOME's own
// protocol (gtk_shell1), which Qt 6.4 does not speak, and Qt 6.8's title bar
// in GNOME (the only one mutter leaves to Wayland programs) offers maximising
// the fixed-size message box and cuts its title. Through Xwayland mutter
// draws the title bars itself and attaches the box, as with Qt 5, which ran
// so in GNOME by default. Measured in GNOME 43 (Debian 12, Qt 6.4) and
// GNOME 48 (Debian 13, Qt 6.8): docs/desktops.md, "GNOME: through
// Xwayland". Elsewhere the program stays native; a platform the user chose
// (QT_QPA_PLATFORM or -platform) always wins.
//
// What GNOME makes of the program is checked in GNOME's own sessions
// (desktop_gnome_wayland and the other GNOME rows, label desktop). On every
// build, wayland_client_probe (tests/app) reads which of mutter's modal
// protocols Qt's Wayland client names and which title bars Qt has, and
// fails once Qt could tell mutter the box is modal with a title bar not
// measured yet. Qt 6.4 names neither protocol; Qt 6.8 names
// xdg_wm_dialog_v1 and has the title bars bradient and adwaita only.
#pragma once

namespace qt_workarounds {

// In a GNOME session (XDG_CURRENT_DESKTOP names GNOME) with both a Wayland
// and an X display, and no platform chosen by the user.
bool InGnomeSessionWithXwayland(int argc, char* argv[]);

// Asks Qt for X11 first, and for Wayland should Xwayland not answer, where
// InGnomeSessionWithXwayland. Call before the application is built.
void PreferXwaylandInGnome(int argc, char* argv[]);

}  // namespace qt_workarounds
