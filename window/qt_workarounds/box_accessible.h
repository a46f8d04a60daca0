// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interface of the program's one-line boxes (QLineEdit).
//
// Qt 6.4's own interface reports a box's text attributes as empty runs, one
// at each offset ((0,0), (1,1) for "12"). Orca splits a text by those runs
// and then reads only part of it: "12" is read "1", and a one-character value
// not at all. A box has one font and one colour, so here the whole text is a
// single run.
//
// Offsets count characters (code points), as AT-SPI clients do, where Qt's
// interfaces count UTF-16 units: a Chakma digit is one character, not two.
// A character's extents are where the box's text layout draws it, also in a
// right-to-left run. Editing through the interface goes through the box's
// own editing, so that it can be undone as typing can; Qt's sets the whole
// text, which clears the box's undo history.
//
// Measured on Qt 6.4 (Debian 12; docs/desktops.md, "A screen reader" and "A
// box's text to AT-SPI"). qt_workarounds_probe_test (tests/window) probes
// Qt's own interface for the empty runs, the UTF-16 counting and the undo
// history on every build, and fails once a Qt no longer has one of them;
// Qt 6.4 and Qt 6.8 (Debian 13) have all three.
#pragma once

#include <QAccessibleInterface>
#include <QAccessibleWidget>

#include "window/qt_workarounds/text_near_interface.h"

class QLineEdit;

namespace qt_workarounds {

class BoxAccessible : public QAccessibleWidget,
                      public TextNearInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(QLineEdit* box);

    // Serves every QLineEdit of the program; install with QAccessible::installFactory.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text which, const QString& text) override;

    // QAccessibleTextInterface
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    QString TextNear(Near where, int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                     int* endOffset) const override;

private:
    QLineEdit* Box() const;
    bool Hidden() const;  // a password box gives no text away
};

}  // namespace qt_workarounds
