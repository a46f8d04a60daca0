// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

#include "area/number_rules.h"

namespace window {

// How a locale writes numbers, as the number rules take it: its digits,
// decimal and group marks, group sizes, signs and exponent symbol, from Qt;
// and where its digits are not ASCII, the marks its language writes with
// ASCII digits, from ICU.
// The default QLocale is the system locale, which follows LC_ALL, LC_NUMERIC
// and LANG.
area::NumericConventions NumericConventionsOf(const QLocale& locale = QLocale());

}  // namespace window
