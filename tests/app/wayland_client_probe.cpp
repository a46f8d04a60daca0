// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A probe of what Qt's Wayland client could do for the message box in
// GNOME's Wayland session, where the program runs through Xwayland instead
// (window/qt_workarounds/gnome_platform.h). Natively, the box is right only
// where Qt can tell mutter that it is modal and Qt's own title bar offers no
// maximising of it. Qt 6.4 speaks neither protocol mutter hears that from
// (gtk_surface1, GNOME 43; xdg_wm_dialog_v1, GNOME 46 and later); Qt 6.8
// speaks xdg_wm_dialog_v1, but its title bars, "bradient" (Qt 6.4 and 6.8)
// and "adwaita" (Qt 6.8), offer maximising the fixed-size box whatever its
// window flags (docs/desktops.md, "The choice: Xwayland on GNOME still").
//
// Without a GNOME session the box itself cannot be seen here: the probe
// reads which protocols Qt's Wayland libraries name and which title bar
// plugins Qt has. It fails where Qt can tell mutter that the box is modal
// and has a title bar not measured yet, which calls for measuring the box
// in GNOME's Wayland session anew, and where Qt's Wayland platform plugin
// is not installed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>

namespace {

// The protocols through which mutter hears that a dialog is modal.
constexpr const char* kModalProtocols[] = {"gtk_surface1", "xdg_wm_dialog_v1"};

// Qt's title bar plugins that were measured offering to maximise the box.
constexpr const char* kMeasuredTitleBars[] = {"bradient", "adwaita"};

void Say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The files of Qt's Wayland client: its library and its shell plugins.
QStringList WaylandClientFiles() {
    QStringList files;
    const QDir libraries(QLibraryInfo::path(QLibraryInfo::LibrariesPath));
    const QStringList libraryNames =
        libraries.entryList({QStringLiteral("libQt6WaylandClient.so*")}, QDir::Files);
    for (const QString& name : libraryNames) files << libraries.filePath(name);
    const QDir shells(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                      QStringLiteral("/wayland-shell-integration"));
    const QStringList shellNames = shells.entryList({QStringLiteral("*.so")}, QDir::Files);
    for (const QString& name : shellNames) files << shells.filePath(name);
    return files;
}

QStringList ProtocolsNamed(const QStringList& files) {
    QStringList named;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray contents = file.readAll();
        for (const char* protocol : kModalProtocols)
            if (contents.contains(protocol) && !named.contains(QLatin1String(protocol)))
                named << QLatin1String(protocol);
    }
    return named;
}

bool Measured(const QString& titleBar) {
    for (const char* measured : kMeasuredTitleBars)
        if (titleBar.contains(QLatin1String(measured))) return true;
    return false;
}

}  // namespace

int main() {
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    // Qt 6.10 and later build the plugin in qtbase, without the "-generic".
    if (!QFileInfo::exists(plugins + QStringLiteral("/platforms/libqwayland.so")) &&
        !QFileInfo::exists(plugins + QStringLiteral("/platforms/libqwayland-generic.so"))) {
        Say(QStringLiteral("FAIL: Qt's Wayland platform plugin is not installed under %1").arg(plugins));
        return 1;
    }
    const QStringList files = WaylandClientFiles();
    const QStringList modal = ProtocolsNamed(files);
    const QStringList titleBars = QDir(plugins + QStringLiteral("/wayland-decoration-client"))
                                      .entryList({QStringLiteral("*.so")}, QDir::Files);
    QStringList unmeasured;
    for (const QString& titleBar : titleBars)
        if (!Measured(titleBar)) unmeasured << titleBar;
    Say(QStringLiteral("read: %1").arg(files.join(QStringLiteral(", "))));
    Say(QStringLiteral("protocols for a modal dialog named: %1").arg(modal.join(QStringLiteral(", "))));
    Say(QStringLiteral("title bar plugins: %1").arg(titleBars.join(QStringLiteral(", "))));
    if (modal.isEmpty()) {
        Say(QStringLiteral(
            "PASS: Qt cannot tell mutter that the box is modal: running through Xwayland in GNOME "
            "is still needed"));
        return 0;
    }
    if (!titleBars.isEmpty() && unmeasured.isEmpty()) {
        Say(
            QStringLiteral("PASS: Qt's title bars are those that offer maximising the box: running through "
                           "Xwayland in GNOME is still needed"));
        return 0;
    }
    Say(QStringLiteral(
            "FAIL: Qt can tell mutter that the box is modal (%1), and its title bars are not those "
            "measured (%2). Measure the box in GNOME's Wayland session with QT_QPA_PLATFORM=wayland "
            "(docs/desktops.md): where it is attached, titled whole and offers no maximising, "
            "PreferXwaylandInGnome (window/qt_workarounds/gnome_platform.h) can be removed; "
            "otherwise add the title bar to those measured here.")
            .arg(modal.join(QStringLiteral(", ")),
                 titleBars.isEmpty() ? QStringLiteral("none") : unmeasured.join(QStringLiteral(", "))));
    return 1;
}
