// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/box_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace window {

// Presents a line edit to assistive technology as editable text, so that a screen reader can read,
// select, edit and locate its characters. The factory builds one object per box; Qt then reaches
// the text functions through interface_cast. Nothing is cached: each answer is taken from the
// widget at the moment of the call. Offsets count QChars from 0, and a range leaves out its end. A
// box whose echo mode is not Normal gives out its length but not its characters, and the functions
// that find text or places build on that.
BoxAccessible::BoxAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

// Qt asks with the name of each class an object inherits, the most derived first, so a subclass of
// QLineEdit gets here too unless a factory answers for it earlier. Null leaves the object to the
// other factories.
QAccessibleInterface* BoxAccessible::Factory(const QString& className, QObject* object) {
    if (className != QLatin1String("QLineEdit")) return nullptr;
    auto* box = qobject_cast<QLineEdit*>(object);
    return box ? new BoxAccessible(box) : nullptr;
}

QLineEdit* BoxAccessible::Box() const { return static_cast<QLineEdit*>(widget()); }

bool BoxAccessible::Hidden() const { return Box()->echoMode() != QLineEdit::Normal; }

// The cast to the exact base comes before the conversion to void*: each base has its own address
// within the object, and the caller casts back from void* without any adjustment.
void* BoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State BoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (Box()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.passwordEdit = Hidden();
    state.selectableText = true;
    return state;
}

QString BoxAccessible::text(QAccessible::Text which) const {
    if (which == QAccessible::Value) {
        // A box set to Password that holds "abc" gives "***", and one set to NoEcho gives nothing.
        if (Box()->echoMode() == QLineEdit::Normal) return Box()->text();
        if (Box()->echoMode() == QLineEdit::NoEcho) return QString();
        return QString(Box()->text().size(), QLatin1Char('*'));
    }
    return QAccessibleWidget::text(which);
}

void BoxAccessible::setText(QAccessible::Text which, const QString& text) {
    if (which != QAccessible::Value) {
        QAccessibleWidget::setText(which, text);
        return;
    }
    if (!Box()->isReadOnly()) Box()->setText(text);
}

// One run of attributes spans the whole text, whatever the offset: a box
// draws all its text in one font and one colour.
QString BoxAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QString BoxAccessible::text(int startOffset, int endOffset) const {
    // Text "12,5" with offsets 1 and 3 gives "2,". mid() cuts off an end beyond the text.
    if (Hidden() || startOffset > endOffset) return QString();
    return Box()->text().mid(startOffset, endOffset - startOffset);
}

int BoxAccessible::characterCount() const { return static_cast<int>(Box()->text().size()); }

int BoxAccessible::cursorPosition() const { return Box()->cursorPosition(); }

void BoxAccessible::setCursorPosition(int position) { Box()->setCursorPosition(position); }

void BoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so only index 0 can name one; otherwise both offsets
    // stay 0.
    if (selectionIndex != 0 || !Box()->hasSelectedText()) return;
    *startOffset = Box()->selectionStart();
    *endOffset = Box()->selectionEnd();
}

int BoxAccessible::selectionCount() const { return Box()->hasSelectedText() ? 1 : 0; }

void BoxAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void BoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Box()->deselect();
}

void BoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // Qt takes a length, not an end: offsets 1 and 4 select 3 characters.
    if (selectionIndex == 0) Box()->setSelection(startOffset, endOffset - startOffset);
}

// Offset -2 stands for the cursor position.
QString BoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                        int* endOffset) const {
    // With text() empty here but characterCount() not, no offset could be matched to a word or
    // character.
    if (Hidden()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset, boundary,
                                                      startOffset, endOffset);
}

QString BoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                       int* endOffset) const {
    if (Hidden()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset, boundary,
                                                     startOffset, endOffset);
}

QString BoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                    int* endOffset) const {
    if (Hidden()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset, boundary,
                                                  startOffset, endOffset);
}

// Measured from the cursor, which Qt places with the box's scrolling applied.
// Qt widens the cursor's rectangle for repainting: it starts
// kCursorRectLead pixels to the left of the cursor's line, and is one
// pixel taller than the line of text.
QRect BoxAccessible::characterRect(int offset) const {
    constexpr int kCursorRectLead = 5;
    const QString character = text(offset, offset + 1);
    // Empty for a hidden text and for an offset at the end, where no character stands.
    if (character.isEmpty()) return QRect();
    const QString all = Box()->text();
    const QFontMetrics metrics(Box()->font());
    const QRect cursor = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // With characters 8 pixels wide, the cursor after the fourth and its rectangle at 29, the line
    // is at 34, and the character at offset 1 starts at 34 + 8 - 32 = 10.
    const int x = cursor.x() + kCursorRectLead + metrics.horizontalAdvance(all.left(offset)) -
                  metrics.horizontalAdvance(all.left(Box()->cursorPosition()));
    const QRect rect(x, cursor.y(), metrics.horizontalAdvance(character), cursor.height() - 1);
    return rect.translated(Box()->mapToGlobal(QPoint(0, 0)));
}

// Qt gives the place between characters nearest to the point; the character
// at the point is the one before that place when the point lies left of it.
int BoxAccessible::offsetAtPoint(const QPoint& point) const {
    const int offset = Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    if (offset == 0) return offset;
    const QRect before = characterRect(offset - 1);
    // If the first character spans 100 to 108, both 106 and 110 are nearest to place 1: 106 gives
    // 0, 110 gives 1.
    return point.x() < before.x() + before.width() ? offset - 1 : offset;
}

void BoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The box scrolls to follow its cursor; the start comes last, so the cursor rests there.
    Box()->setCursorPosition(endIndex);
    Box()->setCursorPosition(startIndex);
}

void BoxAccessible::deleteText(int startOffset, int endOffset) {
    Box()->setText(Box()->text().remove(startOffset, endOffset - startOffset));
}

void BoxAccessible::insertText(int offset, const QString& text) {
    Box()->setText(Box()->text().insert(offset, text));
}

void BoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // Offsets 1 and 3 of "12345" replaced by "0" give "1045"; equal offsets only insert.
    Box()->setText(Box()->text().replace(startOffset, endOffset - startOffset, text));
}

}  // namespace window
