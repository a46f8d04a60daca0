// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

#include "area/number_rules.h"

namespace window {

// The decimal mark and group mark of a locale, as the number rules take them.
// The default QLocale is the system locale, which follows LC_ALL, LC_NUMERIC
// and LANG.
area::NumericConventions NumericConventionsOf(const QLocale& locale = QLocale());

}  // namespace window
