// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's three queries for the text near an offset (before it, at it, after
// it, by character, word or line), answered by one function: the text
// interfaces of qt_workarounds change what they are asked and what they
// answer the same way whichever of the three it is.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>

namespace qt_workarounds {

class TextNearInterface : public QAccessibleTextInterface {
public:
    enum class Near { Before, At, After };

    TextNearInterface() = default;
    ~TextNearInterface() override = default;
    Q_DISABLE_COPY_MOVE(TextNearInterface)

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const final;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const final;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const final;

protected:
    virtual QString TextNear(Near where, int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const = 0;

    // What another text interface answers to the same query.
    static QString AskNear(const QAccessibleTextInterface& text, Near where, int offset,
                           QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset);

    // What Qt's own answer is, found over text(0, characterCount()).
    QString QtNear(Near where, int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                   int* endOffset) const;

private:
    static QString Ask(const QAccessibleTextInterface& text, bool qtsOwn, Near where, int offset,
                       QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset);
};

}  // namespace qt_workarounds
