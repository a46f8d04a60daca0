// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>

class QString;

namespace window {

// Has a screen reader speak a message at once, leaving the keyboard focus
// where it is, and showing nothing on the screen.
//
// Qt 6.10 and later send an announcement event, which the AT-SPI bridge
// passes on as such and Orca 51 speaks (measured with Qt 6.11; Orca 51 no
// longer speaks the name of a notification shown anew).
//
// Qt 6.4 has no announcement event for assistive technology, and its
// description and name change events carry the object rather than the new
// text, so Orca cannot speak them. What Orca 43 and 48 do speak, from any
// program and whatever has the focus, is a notification that comes into
// view. Before Qt 6.10 the announcer is such a notification, of no size:
// each message becomes its accessible name as it is shown again (measured
// with Qt 6.4 and 6.8).
//
// With no screen reader listening, it only takes the message as its name:
// showing a widget under the mouse makes Qt ask the X server where the
// pointer is and wait for the answer, which would cost every click on
// "Oblicz" a round trip that changes nothing anyone can see or hear.
class Announcer : public QWidget, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);
    ~Announcer() override;

    void Announce(const QString& message);

    // Gives the announcer its notification role; install with QAccessible::installFactory.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

signals:
    // Each message told to a listening screen reader, as it is told.
    void Announced(const QString& message);

private:
    void accessibilityActiveChanged(bool active) override { listening = active; }

    bool listening = QAccessible::isActive();  // a screen reader is listening
};

}  // namespace window
