// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_workarounds/box_accessible.h"

#include <QGlyphRun>
#include <QLineEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace qt_workarounds {
namespace {

// UTF-16 units of the character that starts at a unit: two for a surrogate
// pair (a character outside the BMP, such as a Chakma digit), else one.
qsizetype UnitsOfCharacterAt(const QString& text, qsizetype unit) {
    return unit + 1 < text.size() && text.at(unit).isHighSurrogate() && text.at(unit + 1).isLowSurrogate()
               ? 2
               : 1;
}

// The UTF-16 index where the character at an offset (in characters) starts:
// the end of the text for an offset past it. A negative offset stays as it
// is: AT-SPI's -1 stands for the end.
int UnitsOf(const QString& text, int offset) {
    if (offset < 0) return offset;
    qsizetype unit = 0;
    for (; offset > 0 && unit < text.size(); --offset) unit += UnitsOfCharacterAt(text, unit);
    return static_cast<int>(unit);
}

// The UTF-16 index where a range ending at an offset ends: -1 (or any
// negative offset) stands for the end of the text.
int EndUnitsOf(const QString& text, int offset) {
    return offset < 0 ? static_cast<int>(text.size()) : UnitsOf(text, offset);
}

// The characters before a UTF-16 index; a negative index stays as it is.
int CharactersOf(const QString& text, int units) {
    if (units < 0) return units;
    int characters = 0;
    for (qsizetype unit = 0; unit < std::min<qsizetype>(units, text.size()); ++characters)
        unit += UnitsOfCharacterAt(text, unit);
    return characters;
}

// The box's text laid out as the box lays it out to draw it (QLineEdit
// keeps its own layout private): its font, one line, trailing spaces
// included, control characters drawn as spaces, and the direction of the
// paragraph taken from the text unless the box was made right to left.
// The layout is placed where the box draws it by the box's cursor, whose
// rectangle Qt gives with the box's scrolling applied: it starts
// kCursorRectLead pixels left of the cursor's line and is one pixel taller
// than the line of text.
class DrawnText {
public:
    explicit DrawnText(const QLineEdit* box) : box_(box) {
        QString shown = box->text();
        for (QChar& c : shown)
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                c = QLatin1Char(' ');
        layout_.setText(shown);
        layout_.setFont(box->font());
        QTextOption option = layout_.textOption();
        option.setTextDirection(box->isRightToLeft() ? Qt::RightToLeft : Qt::LayoutDirectionAuto);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout_.setTextOption(option);
        layout_.beginLayout();
        line_ = layout_.createLine();
        layout_.endLayout();
        constexpr int kCursorRectLead = 5;
        cursor_ = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        shift_ = cursor_.x() + kCursorRectLead -
                 static_cast<int>(std::lround(line_.cursorToX(box->cursorPosition())));
    }

    // Where the UTF-16 units [from, from + length) are drawn, on the screen:
    // the advances of their glyphs, wherever the bidirectional algorithm put
    // them; a character drawn with no glyph (a direction mark) is an empty
    // span at its cursor position.
    QRect Rect(int from, int length) const {
        QRectF glyphs;
        const QList<QGlyphRun> runs = layout_.glyphRuns(from, length);
        for (const QGlyphRun& run : runs) glyphs |= run.boundingRect();
        const qreal left = glyphs.isNull() ? line_.cursorToX(from) : glyphs.left();
        const qreal right = glyphs.isNull() ? left : glyphs.right();
        const int x = static_cast<int>(std::lround(left)) + shift_;
        const int width = static_cast<int>(std::lround(right) - std::lround(left));
        return QRect(x, cursor_.y(), width, cursor_.height() - 1).translated(box_->mapToGlobal(QPoint(0, 0)));
    }

    // The UTF-16 index of the character that the layout draws under a point
    // on the screen, or of the nearest.
    int UnitAt(QPoint onScreen) const {
        const int x = onScreen.x() - box_->mapToGlobal(QPoint(0, 0)).x() - shift_;
        return line_.xToCursor(x, QTextLine::CursorOnCharacter);
    }

private:
    const QLineEdit* box_;
    QTextLayout layout_;
    QTextLine line_;
    QRect cursor_;
    int shift_ = 0;
};

}  // namespace

BoxAccessible::BoxAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

QAccessibleInterface* BoxAccessible::Factory(const QString& className, QObject* object) {
    if (className != QLatin1String("QLineEdit")) return nullptr;
    auto* box = qobject_cast<QLineEdit*>(object);
    return box ? new BoxAccessible(box) : nullptr;
}

QLineEdit* BoxAccessible::Box() const { return static_cast<QLineEdit*>(widget()); }

bool BoxAccessible::Hidden() const { return Box()->echoMode() != QLineEdit::Normal; }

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
        if (Box()->echoMode() == QLineEdit::Normal) return Box()->text();
        if (Box()->echoMode() == QLineEdit::NoEcho) return QString();
        return QString(characterCount(), QLatin1Char('*'));  // a star a character, as AT-SPI counts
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
    if (Hidden() || startOffset > endOffset) return QString();
    const QString all = Box()->text();
    const int from = UnitsOf(all, startOffset);
    return all.mid(from, UnitsOf(all, endOffset) - from);
}

int BoxAccessible::characterCount() const {
    const QString all = Box()->text();
    return CharactersOf(all, static_cast<int>(all.size()));
}

int BoxAccessible::cursorPosition() const { return CharactersOf(Box()->text(), Box()->cursorPosition()); }

void BoxAccessible::setCursorPosition(int position) {
    Box()->setCursorPosition(UnitsOf(Box()->text(), position));
}

void BoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Box()->hasSelectedText()) return;
    const QString all = Box()->text();
    *startOffset = CharactersOf(all, Box()->selectionStart());
    *endOffset = CharactersOf(all, Box()->selectionEnd());
}

int BoxAccessible::selectionCount() const { return Box()->hasSelectedText() ? 1 : 0; }

void BoxAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void BoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Box()->deselect();
}

void BoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const QString all = Box()->text();
    const int from = UnitsOf(all, startOffset);
    Box()->setSelection(from, EndUnitsOf(all, endOffset) - from);
}

// Qt's own boundaries (characters, words, lines) are found in UTF-16 units
// over text(0, characterCount()), the whole text: the offsets are turned
// into units on the way in and back into characters on the way out.
// Offset -2 stands for the cursor position, -1 for the end of the text.
QString BoxAccessible::TextNear(Near where, int offset, QAccessible::TextBoundaryType boundary,
                                int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    if (Hidden()) return QString();
    const QString all = Box()->text();
    const int units = offset == -2 ? Box()->cursorPosition() : UnitsOf(all, offset);
    const QString found = QtNear(where, units, boundary, startOffset, endOffset);
    *startOffset = CharactersOf(all, *startOffset);
    *endOffset = CharactersOf(all, *endOffset);
    return found;
}

QRect BoxAccessible::characterRect(int offset) const {
    if (Hidden() || offset < 0 || offset >= characterCount()) return QRect();
    const QString all = Box()->text();
    const int from = UnitsOf(all, offset);
    return DrawnText(Box()).Rect(from, UnitsOf(all, offset + 1) - from);
}

// The character drawn at a point, found by the same extents that
// characterRect gives; -1 where none is drawn. The layout names the
// character under the point; its extents, rounded to whole pixels, may
// leave the point to a neighbour, which in a text of mixed directions may
// be a few characters away in the text's order.
int BoxAccessible::offsetAtPoint(const QPoint& point) const {
    if (Hidden()) return -1;
    constexpr int kNeighbours = 8;
    const QString all = Box()->text();
    const DrawnText drawn(Box());
    const int at = CharactersOf(all, drawn.UnitAt(point));
    const int last = UnitsOf(all, at + kNeighbours);
    for (int unit = UnitsOf(all, std::max(at - kNeighbours, 0)); unit <= last && unit < all.size();) {
        const int length = static_cast<int>(UnitsOfCharacterAt(all, unit));
        if (drawn.Rect(unit, length).contains(point)) return CharactersOf(all, unit);
        unit += length;
    }
    return -1;
}

void BoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

// Editing moves the cursor to the range, as a click there would, and then
// inserts or deletes through the box, as typing over a selection does: the
// change lands in the box's undo history as a step of its own (Ctrl+Z takes
// it back), passes the box's length limit, and the box tells of it with the
// signals that typing gives (textEdited, textChanged).
void BoxAccessible::deleteText(int startOffset, int endOffset) {
    if (Box()->isReadOnly()) return;
    const QString all = Box()->text();
    const int from = UnitsOf(all, startOffset);
    const int to = EndUnitsOf(all, endOffset);
    if (to <= from) return;
    Box()->setCursorPosition(from);
    Box()->setSelection(from, to - from);
    Box()->del();
}

void BoxAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void BoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (Box()->isReadOnly()) return;
    const QString all = Box()->text();
    const int from = UnitsOf(all, startOffset);
    const int to = std::max(EndUnitsOf(all, endOffset), from);
    Box()->setCursorPosition(from);
    if (to > from) Box()->setSelection(from, to - from);
    Box()->insert(text);
}

}  // namespace qt_workarounds
