// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_failure.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "window/qt_workarounds/start_messages.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};

struct Platform {
    std::string name;    // as asked for, possibly a list "a;b"; empty: Qt's own choice
    std::string origin;  // "-platform" or "QT_QPA_PLATFORM"
};

std::mutex heldMutex;
QtMessageHandler previousHandler = nullptr;
// The held messages and the platform asked for are built on first use, not
// when the program is loaded: no global constructor runs before main().
std::vector<HeldMessage>& Held() {
    static std::vector<HeldMessage> held;
    return held;
}
Platform& Asked() {
    static Platform platform;
    return platform;
}
// What the platform plugins said on their way to failing.
bool xDisplayFailed = false;
bool waylandDisplayFailed = false;

void Replay(const std::vector<HeldMessage>& messages) {
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                         message.category.c_str());
        previousHandler(message.type, context, message.text);
    }
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// As Qt reads it: the last -platform (or --platform) argument, else the
// environment.
Platform AskedPlatform(int argc, char** argv) {
    Platform asked{Environment("QT_QPA_PLATFORM"), "QT_QPA_PLATFORM"};
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            asked = {argv[++i], "-platform"};
    }
    return asked;
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// The one line that says why no window could be opened.
std::string Diagnosis(const QString& fatalText) {
    const std::string display = Environment("DISPLAY");
    const std::string waylandDisplay = Environment("WAYLAND_DISPLAY");
    if (xDisplayFailed || waylandDisplayFailed) {
        if (display.empty() && waylandDisplay.empty())
            return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        std::string tried;
        if (xDisplayFailed && !display.empty()) tried = "the display " + Quoted(display);
        if (waylandDisplayFailed && !waylandDisplay.empty())
            tried += (tried.empty() ? "" : " nor ") + ("the Wayland display " + Quoted(waylandDisplay));
        if (!tried.empty()) return "cannot open " + tried;
        return xDisplayFailed ? "no X display (DISPLAY is unset)"
                              : "no Wayland display (WAYLAND_DISPLAY is unset)";
    }
    const Platform& platform = Asked();
    std::string line = platform.name.empty() ? "no window system platform could be started"
                                             : "cannot start the platform " + Quoted(platform.name) +
                                                   " named by " + platform.origin;
    // A plugin's own reason is worth passing on; Qt's general closing words
    // (which suggest reinstalling) are not.
    if (!qt_workarounds::IsGeneralClosingAdvice(fatalText))
        line += ": " + fatalText.section(QLatin1Char('\n'), 0, 0).toStdString();
    return line;
}

void Note(QtMsgType type, const char* category, const QString& text) {
    if (qt_workarounds::SaysXDisplayFailed(type, category, text)) xDisplayFailed = true;
    if (qt_workarounds::SaysWaylandDisplayFailed(text)) waylandDisplayFailed = true;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::lock_guard lock(heldMutex);
    const char* category = context.category ? context.category : "";
    if (type != QtFatalMsg) {
        Note(type, category, text);
        Held().push_back({type, category, context.file ? context.file : "",
                          context.function ? context.function : "", context.line, text});
        return;
    }
    // Qt would abort next. Its earlier messages said what failed: answer
    // with that, plainly, and end here, running neither destructors nor
    // atexit handlers over a half-built application. When neither a display
    // nor a named platform explains it (a library missing, say), Qt's own
    // words come first: they name the cause.
    if (!xDisplayFailed && !waylandDisplayFailed && Asked().name.empty()) Replay(Held());
    const std::string line = "pole-figury: " + Diagnosis(text) + '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

StartFailureReport::StartFailureReport(int argc, char** argv) {
    Asked() = AskedPlatform(argc, argv);
    previousHandler = qInstallMessageHandler(HoldMessage);
}

StartFailureReport::~StartFailureReport() { Started(); }

void StartFailureReport::Started() {
    std::lock_guard lock(heldMutex);
    if (!previousHandler) return;
    qInstallMessageHandler(previousHandler);
    Replay(Held());
    Held().clear();
    previousHandler = nullptr;
}
