// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric conventions of the locales that the tests read and write in.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "area/number_rules.h"

namespace area::testing {

enum class Locale { English, Polish, German, French, SwissGerman };

inline NumericConventions ConventionsOf(Locale locale) {
    // A table, one row a line: kept as written.
    // clang-format off
    switch (locale) {
    case Locale::English: return {".", ","};
    case Locale::Polish: return {",", "\u00A0"};         // no-break space
    case Locale::German: return {",", "."};
    case Locale::French: return {",", "\u202F"};         // narrow no-break space
    case Locale::SwissGerman: return {".", "\u2019"};    // right single quotation mark
    }
    // clang-format on
    return {};
}

inline std::ostream& operator<<(std::ostream& out, Locale locale) {
    constexpr const char* names[] = {"en", "pl", "de", "fr", "de_CH"};
    return out << names[static_cast<int>(locale)];
}

// A test name from the row's "why": letters and digits, the rest as '_'.
struct NameFromWhy {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (const char* p = info.param.why; *p; ++p) {
            const bool keep =
                (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9');
            name += keep ? *p : '_';
        }
        return name + "_" + std::to_string(info.index);
    }
};

}  // namespace area::testing
