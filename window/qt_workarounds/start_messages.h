// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Why Qt's platform plugin could not start, read from Qt's own words.
//
// When no window system can be reached, Qt says why only in the text of its
// messages (a warning from the plugin, then a fatal message, after which it
// aborts); it gives no error code or status that a program could ask for.
// So app/start_failure.cpp reads the reason from these texts, as Qt 6.4
// writes them (Debian 12), and the no_display tests (tests/app), which
// depend on them, pass on Qt 6.8 (Debian 13) too, where CI runs them.
// Should Qt reword them, the program no longer names the display it could
// not open: it passes Qt's own messages on, then a general line.
// start_message_probe (tests/app) reads Qt's words with these functions on
// every build, for the X11 and the Wayland plugin, and fails once they
// differ; on Qt 6.4 and Qt 6.8 they match.
#pragma once

#include <QString>
#include <QtGlobal>

namespace qt_workarounds {

// Qt's X11 plugin reached no X server at DISPLAY: its warning in the
// category qt.qpa.xcb, "could not connect to display :N".
bool SaysXDisplayFailed(QtMsgType type, const char* category, const QString& text);

// Qt's Wayland plugin reached no compositor at WAYLAND_DISPLAY: "Failed to
// create wl_display (...)".
bool SaysWaylandDisplayFailed(const QString& text);

// The fatal message is Qt's general closing words, which suggest reinstalling
// the program, not a plugin's own reason: "This application failed to start
// because no Qt platform plugin could be initialized. ...".
bool IsGeneralClosingAdvice(const QString& fatalText);

}  // namespace qt_workarounds
