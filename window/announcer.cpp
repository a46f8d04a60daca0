// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/announcer.h"

#include <QAccessibleWidget>
#include <QString>

namespace window {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
    QAccessible::installActivationObserver(this);
}

Announcer::~Announcer() { QAccessible::removeActivationObserver(this); }

void Announcer::Announce(const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    // Qt 6.10 and later tell assistive technology an announcement as such
    // (AT-SPI's Announcement), which Orca 51 speaks; a notification shown
    // anew it names only by its role there.
    setAccessibleName(message);
    if (listening) {
        QAccessibleAnnouncementEvent event(parentWidget(), message);
        QAccessible::updateAccessibility(&event);
        emit Announced(message);
    }
    return;
#endif
    if (!listening) {
        setAccessibleName(message);
        return;
    }
    hide();
    setAccessibleName(message);
    show();
    emit Announced(message);
}

QAccessibleInterface* Announcer::Factory(const QString& className, QObject* object) {
    if (className != QLatin1String(staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<Announcer*>(object), QAccessible::Notification);
}

}  // namespace window
