// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_workarounds/gnome_platform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qt_workarounds {

// Decides from the environment and raw arguments alone, then passes the choice to Qt through
// QT_QPA_PLATFORM, which Qt reads when the application is built.
bool InGnomeSessionWithXwayland(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) return false;
    // Whole entries are compared, case included: "ubuntu:GNOME" matches, "GNOME-Classic" alone
    // does not.
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':').contains(QStringLiteral("GNOME"));
}

void PreferXwaylandInGnome(int argc, char* argv[]) {
    // Once this is set, InGnomeSessionWithXwayland returns false, as for a user's choice.
    if (InGnomeSessionWithXwayland(argc, argv)) qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

}  // namespace qt_workarounds
