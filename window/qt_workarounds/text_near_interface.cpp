// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_workarounds/text_near_interface.h"

namespace qt_workarounds {

// Funnels Qt's three text queries into the one virtual TextNear, marking each with a Near value. A
// subclass's TextNear can then get an answer from another interface through AskNear, or from Qt's
// default code through QtNear. Both go through Ask, which turns the Near value back into the
// matching Qt call. No state is kept, and the two offset pointers pass through unchanged.
QString TextNearInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int* startOffset, int* endOffset) const {
    return TextNear(Near::Before, offset, boundary, startOffset, endOffset);
}

QString TextNearInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int* startOffset, int* endOffset) const {
    return TextNear(Near::After, offset, boundary, startOffset, endOffset);
}

QString TextNearInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                        int* endOffset) const {
    return TextNear(Near::At, offset, boundary, startOffset, endOffset);
}

// Qt's own answer is QAccessibleTextInterface's, called past the override
// that a text interface may have.
QString TextNearInterface::Ask(const QAccessibleTextInterface& text, bool qtsOwn, Near where, int offset,
                               QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) {
    // The qualified calls skip virtual dispatch. For QtNear a virtual call would land in the
    // overrides above, re-enter TextNear and recurse without end.
    switch (where) {
    case Near::Before:
        return qtsOwn
                   ? text.QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset)
                   : text.textBeforeOffset(offset, boundary, startOffset, endOffset);
    case Near::At:
        return qtsOwn ? text.QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset)
                      : text.textAtOffset(offset, boundary, startOffset, endOffset);
    case Near::After:
        return qtsOwn
                   ? text.QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset)
                   : text.textAfterOffset(offset, boundary, startOffset, endOffset);
    }
    // Reached only when where holds none of the three enumerators; the offsets are then left
    // unwritten.
    return QString();
}

QString TextNearInterface::AskNear(const QAccessibleTextInterface& text, Near where, int offset,
                                   QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) {
    // Dispatch stays virtual, so the other interface's overrides count; passing the caller's own
    // object from TextNear would loop.
    return Ask(text, false, where, offset, boundary, startOffset, endOffset);
}

QString TextNearInterface::QtNear(Near where, int offset, QAccessible::TextBoundaryType boundary,
                                  int* startOffset, int* endOffset) const {
    // Only the outer query is pinned to Qt's code: its calls to text and characterCount still
    // reach the subclass.
    return Ask(*this, true, where, offset, boundary, startOffset, endOffset);
}

}  // namespace qt_workarounds
