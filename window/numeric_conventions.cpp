// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/numeric_conventions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace window {
namespace {

// Qt has no call for a locale's group sizes: they are read off the way the
// locale writes a number of twelve digits, the lowest group and the one above
// it. A locale that writes no group marks keeps groups of three.
void TakeGroupSizes(const QLocale& locale, area::NumericConventions& conventions) {
    const QString group = locale.groupSeparator();
    if (group.isEmpty()) return;
    const QStringList groups = locale.toString(Q_INT64_C(123456789012)).split(group);
    const auto digits = [](const QString& text) { return static_cast<int>(text.toUcs4().size()); };
    if (groups.size() >= 2)
        conventions.primaryGroupSize = conventions.secondaryGroupSize = digits(groups.last());
    if (groups.size() >= 3) conventions.secondaryGroupSize = digits(groups[groups.size() - 2]);
}

}  // namespace

area::NumericConventions NumericConventionsOf(const QLocale& locale) {
    area::NumericConventions conventions;
    conventions.decimalMark = locale.decimalPoint().toStdString();
    conventions.groupMark = locale.groupSeparator().toStdString();
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    if (zero.size() == 1) conventions.zeroDigit = zero.front();
    TakeGroupSizes(locale, conventions);
    conventions.minusSign = locale.negativeSign().toStdString();
    conventions.plusSign = locale.positiveSign().toStdString();
    conventions.exponentSymbol = locale.exponential().toStdString();
    return conventions;
}

}  // namespace window
