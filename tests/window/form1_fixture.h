// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a real Form1 as a user would: clicks, keys and menu choices, and
// answers the modal message box from a timer while recording what it showed.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <string_view>

#include "window/form1.h"

namespace form1_testing {

// A name or caption of the layout table, which holds UTF-8.
inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

template <typename T>
T* Control(const QWidget& form, const char* name) {
    T* control = form.findChild<T*>(QString::fromLatin1(name));
    if (!control) qFatal("no control named %s", name);
    return control;
}

inline QLineEdit* Box(const QWidget& form, const char* name) { return Control<QLineEdit>(form, name); }
inline QLabel* Label(const QWidget& form, const char* name) { return Control<QLabel>(form, name); }
inline QRadioButton* Option(const QWidget& form, const char* name) {
    return Control<QRadioButton>(form, name);
}

// A radio button wider than its text ignores a click at its centre: click
// beside the indicator.
inline void ClickOption(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(5, option->height() / 2));
}

inline void ClickButton(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Opens "Plik" on the menu bar with the mouse, moves the pointer down to the
// named entry and clicks it. The mouse goes through the window system, as a
// user's does: a menu judges where the pointer has been by the window
// system's cursor position, and since Qt 6.8 a menu closes, choosing nothing,
// when pressed where the pointer was as it opened. True once the entry has
// been chosen and the menu has closed.
inline bool ChooseMenuEntry(const QMainWindow& form, const char* name) {
    auto* fileMenu = Control<QMenu>(form, "mplik");
    auto* entry = Control<QAction>(form, name);
    QMenuBar* bar = form.menuBar();
    const QPoint onPlik = bar->mapTo(&form, bar->actionGeometry(fileMenu->menuAction()).center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, onPlik);
    if (!QTest::qWaitFor([&] { return fileMenu->isVisible(); })) return false;
    QSignalSpy chosen(entry, &QAction::triggered);
    const QPoint onEntry = fileMenu->actionGeometry(entry).center();
    QTest::mouseMove(fileMenu->windowHandle(), onEntry);
    QTest::mouseClick(fileMenu->windowHandle(), Qt::LeftButton, {}, onEntry);
    return QTest::qWaitFor([&] { return !fileMenu->isVisible(); }) && chosen.count() == 1;
}

inline void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// What a modal message box showed while it was open.
struct SeenMessage {
    bool seen = false;
    QString text;
    QString title;
    int buttonCount = 0;
    bool okButton = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QPoint centre;  // of the box, on the screen
    Qt::WindowModality modality = Qt::NonModal;
    QStringList entryTexts;  // Text1..Text3 while the box was open
};

// Watches for a modal message box, records it and presses its OK button.
// Start it before the action that may open the box.
class MessageBoxAnswerer : public QObject {
    Q_OBJECT

public:
    explicit MessageBoxAnswerer(const QWidget& form) : form_(form) {
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start(10);
    }
    const SeenMessage& Seen() const { return seen_; }

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen_.seen) return;
        seen_.seen = true;
        seen_.text = box->text();
        seen_.title = box->windowTitle();
        seen_.buttonCount = box->buttons().size();
        seen_.okButton = box->button(QMessageBox::Ok) != nullptr;
        seen_.icon = box->icon();
        seen_.centre = box->frameGeometry().center();
        seen_.modality = box->windowModality();
        for (const char* name : {"Text1", "Text2", "Text3"}) seen_.entryTexts << Box(form_, name)->text();
        QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
    }

    const QWidget& form_;
    QTimer timer_;
    SeenMessage seen_;
};

}  // namespace form1_testing
