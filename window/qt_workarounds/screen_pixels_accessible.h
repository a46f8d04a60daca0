// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Places told to assistive technology on X11, in the screen's own pixels.
//
// AT-SPI on X11 speaks of screen pixels; Qt's accessible interfaces and its
// AT-SPI bridge (6.4 and 6.8 alike) hand out Qt's logical pixels. At a scale
// of 2 (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS or Xft.dpi 192) every extent
// was half of what is drawn, and a point found the control drawn at half its
// place: a magnifier showed the wrong part of the screen and mouse review
// named the wrong control.
//
// On X11, every accessible interface of the program's widgets and menu
// entries is wrapped in one of these: Qt's own (QMenu, QMenuBar, QMessageBox
// and the rest) and the program's own (BoxAccessible, Announcer) alike. A
// place going out (rect, characterRect) is turned into screen pixels, a point
// coming in (childAt, offsetAtPoint) into logical pixels; everything else is
// answered by the wrapped interface.
//
// It converts only while there is evidence that Qt has not: the rectangle
// Qt's own interface gives for the window is compared with where Qt has put
// that window in logical pixels (see MappingOf in the .cpp file).
// Elsewhere than X11 (Wayland: surface coordinates, which are logical) the
// factory stands aside and nothing changes.
//
// Measured on Qt 6.4 (Debian 12) and Qt 6.8 (Debian 13): docs/desktops.md,
// "Where the pixels are". Qt's own places are probed at QT_SCALE_FACTOR=2 on
// every build, offscreen (qt_workarounds_probe_test) and on X11
// (screen_pixels_test): both fail once Qt gives screen pixels, and the
// wrapper, converting nothing then, can be removed. Qt 6.4 gives logical
// pixels.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

#include "window/qt_workarounds/text_near_interface.h"

namespace qt_workarounds {

class ScreenPixelsAccessible : public QAccessibleInterface, public TextNearInterface {
public:
    // Install last, after every other factory of the program, so that it is
    // asked first: QAccessible asks the factory installed last first.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    ~ScreenPixelsAccessible() override;
    Q_DISABLE_COPY_MOVE(ScreenPixelsAccessible)

    // Qt's own interface (or the program's) that this one wraps.
    QAccessibleInterface* Wrapped() const { return wrapped; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text which, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    void virtual_hook(int id, void* data) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    QString TextNear(Near where, int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                     int* endOffset) const override;

private:
    explicit ScreenPixelsAccessible(QAccessibleInterface* wrapped);

    QAccessibleTextInterface* WrappedText() const { return wrapped->textInterface(); }

    QAccessibleInterface* wrapped;
    QAccessible::Id wrappedId;
};

}  // namespace qt_workarounds
