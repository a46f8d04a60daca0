// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program asks Qt for X11 first (window/qt_workarounds/
// gnome_platform.h): in GNOME's Wayland session with Xwayland, and nowhere
// else; never over a platform the user chose.
#include <QByteArray>
#include <QList>
#include <QTest>

#include <vector>

#include "window/qt_workarounds/gnome_platform.h"

namespace {

// A null value means the variable is to be absent, which differs from being set to an empty
// string. A default-constructed QByteArray is null, so a table row can ask for absence without an
// extra flag.
void SetOrUnset(const char* variable, const QByteArray& value) {
    if (value.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, value);
}

}  // namespace

class GnomePlatformTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot of the same name without the _data suffix once per row. The values of
    // a row must follow the order of the addColumn calls, as they are streamed in by position.
    void xcbFirstInGnomeOnWaylandOnly_data() {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");  // QT_QPA_PLATFORM before; null: unset
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("platform");  // QT_QPA_PLATFORM after

        const QByteArray none;
        const QByteArray wayland("wayland-0");
        const QByteArray x(":0");
        // Qt tries the platforms in this list from left to right, so Wayland remains the fallback
        // when xcb cannot start.
        const QByteArray preferX("xcb;wayland");
        QTest::newRow("GNOME, Wayland session")
            << QByteArray("GNOME") << wayland << x << none << QList<QByteArray>() << preferX;
        QTest::newRow("Ubuntu's GNOME")
            << QByteArray("ubuntu:GNOME") << wayland << x << none << QList<QByteArray>() << preferX;
        QTest::newRow("GNOME Flashback")
            << QByteArray("GNOME-Flashback:GNOME") << wayland << x << none << QList<QByteArray>() << preferX;
        QTest::newRow("Plasma, Wayland session")
            << QByteArray("KDE") << wayland << x << none << QList<QByteArray>() << none;
        // GNOME is only part of a longer name here, whereas in "ubuntu:GNOME" it is a whole entry
        // between colons; only the latter counts.
        QTest::newRow("a desktop named like GNOME")
            << QByteArray("X-GNOME-Like") << wayland << x << none << QList<QByteArray>() << none;
        QTest::newRow("no desktop named") << none << wayland << x << none << QList<QByteArray>() << none;
        QTest::newRow("GNOME without Xwayland")
            << QByteArray("GNOME") << wayland << none << none << QList<QByteArray>() << none;
        QTest::newRow("GNOME, X11 session")
            << QByteArray("GNOME") << none << x << none << QList<QByteArray>() << none;
        QTest::newRow("GNOME, QT_QPA_PLATFORM=wayland")
            << QByteArray("GNOME") << wayland << x << QByteArray("wayland") << QList<QByteArray>()
            << QByteArray("wayland");
        // The choice made on the command line leaves the variable unset, so the expected value is
        // null and not "wayland".
        QTest::newRow("GNOME, -platform wayland")
            << QByteArray("GNOME") << wayland << x << none
            << QList<QByteArray>{QByteArray("-platform"), QByteArray("wayland")} << none;
        QTest::newRow("GNOME, --platform wayland")
            << QByteArray("GNOME") << wayland << x << none
            << QList<QByteArray>{QByteArray("--platform"), QByteArray("wayland")} << none;
    }

    void xcbFirstInGnomeOnWaylandOnly() {
        QFETCH(QByteArray, desktop);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, platform);
        // The environment outlives a row, so all four variables are set or removed each time.
        // Otherwise the "xcb;wayland" written during one row would look like the user's choice in
        // the next.
        SetOrUnset("XDG_CURRENT_DESKTOP", desktop);
        SetOrUnset("WAYLAND_DISPLAY", waylandDisplay);
        SetOrUnset("DISPLAY", display);
        SetOrUnset("QT_QPA_PLATFORM", chosen);
        QByteArray program("pole-figury");
        // The pointers refer to the buffers of program and arguments, which must stay alive and
        // unchanged until the call returns.
        std::vector<char*> argv{program.data()};
        for (QByteArray& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        // The count leaves out the closing null pointer: with "-platform" and "wayland", argv
        // holds four entries and 3 is passed.
        qt_workarounds::PreferXwaylandInGnome(static_cast<int>(argv.size()) - 1, argv.data());
        // For an unset variable qgetenv gives a null array, which compares equal to a null
        // expectation.
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
    }
};

// Without a GUI application no platform plugin is loaded, so the test needs no display and its
// changes to these variables don't disturb its own run.
QTEST_GUILESS_MAIN(GnomePlatformTest)
#include "gnome_platform_test.moc"
