// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/area/number_rules_testing.h"

namespace area {

NumberRules NumberRulesTesting::GeneralPathOnly(NumberRules rules) {
    rules.fastPaths_ = false;
    return rules;
}

}  // namespace area
