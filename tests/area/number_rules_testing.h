// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// For the tests only, as Go keeps its switches in export_test.go: the rules
// without their fast paths, so that every case can be run down the general
// path too.
#pragma once

#include "area/number_rules.h"

namespace area {

class NumberRulesTesting {
public:
    // The same rules, taking their general path where they have a shorter one.
    static NumberRules GeneralPathOnly(NumberRules rules);
};

}  // namespace area
