// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_workarounds/start_messages.h"

#include <QLatin1String>

#include <cstring>

namespace qt_workarounds {

// Recognises Qt's start-up failures by fixed, case-sensitive phrases; the X11 check also needs a
// warning with exactly this category, which must not be null, since strcmp reads it.
bool SaysXDisplayFailed(QtMsgType type, const char* category, const QString& text) {
    return type == QtWarningMsg && std::strcmp(category, "qt.qpa.xcb") == 0 &&
           text.startsWith(QLatin1String("could not connect to display"));
}

bool SaysWaylandDisplayFailed(const QString& text) {
    return text.startsWith(QLatin1String("Failed to create wl_display"));
}

// Searched anywhere, because the phrase stands mid-sentence.
bool IsGeneralClosingAdvice(const QString& fatalText) {
    return fatalText.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

}  // namespace qt_workarounds
