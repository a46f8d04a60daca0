// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The five typical entries that the number rules are measured on, in time
// (number_rules_bench) and in instructions (number_rules_instructions), with
// the rules prepared once, as the window prepares them.
#pragma once

#include <array>
#include <string>

#include "area/number_rules.h"

namespace bench {

inline const area::NumberRules kEnglish(area::NumericConventions{".", ","});
inline const area::NumberRules kPolish(area::NumericConventions{",", "\u00A0"});

struct Entry {
    std::string text;  // as typed
    const area::NumberRules* rules;
    const char* locale;  // whose rules they are, for the peers
    std::string clean;   // what std::from_chars reads
    double value;
};

inline const std::array<Entry, 5> kTypical{{
    {"3", &kEnglish, "en_US", "3", 3.0},
    {"12.56", &kEnglish, "en_US", "12.56", 12.56},
    {" 1 000,5 ", &kPolish, "pl_PL", "1000.5", 1000.5},
    {"-1.2345678901234E+17", &kEnglish, "en_US", "-1.2345678901234E+17", -1.2345678901234e17},
    {"0.0314", &kEnglish, "en_US", "0.0314", 0.0314},
}};

}  // namespace bench
