// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/numeric_conventions.h"

namespace window {

area::NumericConventions NumericConventionsOf(const QLocale& locale) {
    area::NumericConventions conventions;
    conventions.decimalMark = locale.decimalPoint().toStdString();
    conventions.groupMark = locale.groupSeparator().toStdString();
    return conventions;
}

}  // namespace window
