// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A probe of the words of Qt's messages that the program reads when no
// window system can be reached (window/qt_workarounds/start_messages.h): a
// plain Qt program, without the program's own start-up, asks a platform
// plugin for a display that is not there and checks what Qt says on its
// way to giving up. Fails, printing every message Qt gave, once Qt's words
// differ from those read, and where the plugin is not installed.
// Usage: start_message_probe xcb|wayland
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "window/qt_workarounds/start_messages.h"

namespace {

struct Platform {
    const char* name;  // as QT_QPA_PLATFORM names it
    // Its file under Qt's plugins/platforms, by either name: Qt 6.10 and
    // later build the Wayland one in qtbase, without the "-generic".
    const char* plugins[2];
    const char* variable;  // the display it is pointed at, which no server answers
    const char* display;
    const char* unset;  // the other display, which could otherwise be found
    bool (*saysDisplayFailed)(QtMsgType type, const char* category, const QString& text);
    const char* expected;  // what the program looks for, as told when it is not found
};

constexpr Platform kPlatforms[] = {
    {"xcb",
     {"libqxcb.so", "libqxcb.so"},
     "DISPLAY",
     ":9273",
     "WAYLAND_DISPLAY",
     qt_workarounds::SaysXDisplayFailed,
     "a warning of qt.qpa.xcb starting \"could not connect to display\""},
    {"wayland",
     {"libqwayland.so", "libqwayland-generic.so"},
     "WAYLAND_DISPLAY",
     "wayland-9273",
     "DISPLAY",
     [](QtMsgType /*type*/, const char* /*category*/, const QString& text) {
         return qt_workarounds::SaysWaylandDisplayFailed(text);
     },
     "a message starting \"Failed to create wl_display\""},
};

const Platform* probed = nullptr;
bool displayFailedHeard = false;
std::unique_ptr<QTemporaryDir> runtimeDir;  // an empty XDG_RUNTIME_DIR: no compositor's socket

void Say(const std::string& line) {
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

void Listen(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const char* category = context.category ? context.category : "";
    Say(std::string("Qt said (") + category + "): " + text.toStdString());
    if (probed->saysDisplayFailed(type, category, text)) displayFailedHeard = true;
    if (type != QtFatalMsg) return;
    int failed = 0;
    if (!displayFailedHeard) {
        Say(std::string("FAIL: Qt no longer says why the display could not be opened in the words "
                        "window/qt_workarounds/start_messages.cpp reads: ") +
            probed->expected + "; the program then names no display. Read Qt's words anew there.");
        failed = 1;
    }
    if (!qt_workarounds::IsGeneralClosingAdvice(text)) {
        Say("FAIL: Qt's last message is no longer its general closing advice (\"no Qt platform plugin could "
            "be initialized\"), which the program leaves out: read its words anew in "
            "window/qt_workarounds/start_messages.cpp.");
        failed = 1;
    }
    if (!failed) Say(std::string("PASS: Qt's words for ") + probed->name + " are those the program reads");
    runtimeDir.reset();
    std::_Exit(failed);  // Qt would abort next
}

}  // namespace

int main(int argc, char* argv[]) {
    for (const Platform& platform : kPlatforms)
        if (argc == 2 && std::strcmp(argv[1], platform.name) == 0) probed = &platform;
    if (!probed) {
        std::fputs("usage: start_message_probe xcb|wayland\n", stderr);
        return 2;
    }
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    if (!platforms.exists(QLatin1String(probed->plugins[0])) &&
        !platforms.exists(QLatin1String(probed->plugins[1]))) {
        Say("FAIL: Qt's " + std::string(probed->name) + " platform plugin is not installed in " +
            platforms.path().toStdString());
        return 1;
    }
    runtimeDir = std::make_unique<QTemporaryDir>();
    qputenv("XDG_RUNTIME_DIR", runtimeDir->path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", probed->name);
    qputenv(probed->variable, probed->display);
    qunsetenv(probed->unset);
    qInstallMessageHandler(Listen);
    const QGuiApplication app(argc, argv);
    Say(std::string("FAIL: a display answered at ") + probed->variable + "=" + probed->display +
        ": Qt started, so its words for a missing one could not be read");
    runtimeDir.reset();
    return 1;
}
