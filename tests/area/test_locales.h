// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The locales that the number rules are tested and fuzzed in, with their
// numeric conventions: one table for the unit tests and the fuzzers.
#pragma once

#include <array>
#include <ostream>

#include "area/number_rules.h"

namespace area::testing {

enum class Locale {
    English,
    Polish,
    German,
    French,
    SwissGerman,
    Hindi,
    Swedish,
    Hebrew,
    Arabic,
    Persian,
    Pashto,
    Bengali,
    Chakma,
    Clash,  // made up: own marks that are the other's Latin-digit marks
    Dhivehi,
    Ukrainian,
    Adlam,  // Fulah in Adlam script
};

inline NumericConventions ConventionsOf(Locale locale) {
    // A table, one row a line: kept as written.
    // clang-format off
    switch (locale) {
    case Locale::English: return {".", ","};
    case Locale::Polish: return {",", "\u00A0"};         // no-break space
    case Locale::German: return {",", "."};
    case Locale::French: return {",", "\u202F"};         // narrow no-break space
    case Locale::SwissGerman: return {".", "\u2019"};    // right single quotation mark
    // Groups of 3, then 2.
    case Locale::Hindi: return {".", ",", U'0', 3, 2};
    case Locale::Swedish: return {",", "\u00A0", U'0', 3, 3, "\u2212", "+", "\u00D710^"};
    // A left-to-right mark before the sign.
    case Locale::Hebrew: return {".", ",", U'0', 3, 3, "\u200E-", "\u200E+", "E"};
    // Arabic-Indic digits; an Arabic letter mark before the sign.
    case Locale::Arabic: return {"\u066B", "\u066C", U'\u0660', 3, 3, "\u061C-", "\u061C+", "\u0627\u0633", ".", ","};
    // Extended Arabic-Indic digits, in the exponent symbol too.
    case Locale::Persian: return {"\u066B", "\u066C", U'\u06F0', 3, 3, "\u200E\u2212", "\u200E+", "\u00D7\u06F1\u06F0^", ".", ","};
    // Left-to-right marks on both sides of the sign.
    case Locale::Pashto: return {"\u066B", "\u066C", U'\u06F0', 3, 3, "\u200E-\u200E", "\u200E+\u200E", "\u00D7\u06F1\u06F0^"};
    case Locale::Bengali: return {".", ",", U'\u09E6', 3, 2};
    // Digits outside the Basic Multilingual Plane: four bytes each.
    case Locale::Chakma: return {".", ",", U'\U00011136', 3, 2};
    case Locale::Clash: return {",", ".", U'\u0660', 3, 3, "-", "+", "E", ".", ","};
    // As Qt 6.11 writes it: groups of 3, then 2.
    case Locale::Dhivehi: return {.decimalMark = ".", .groupMark = ",", .secondaryGroupSize = 2, .otherCaseExponentSymbol = "e"};
    // A Cyrillic exponent letter, in upper case as Qt gives it, in lower case as Qt 6.11 writes it.
    case Locale::Ukrainian: return {.decimalMark = ",", .groupMark = "\u00A0", .exponentSymbol = "\u0415", .otherCaseExponentSymbol = "\u0435"};
    // Adlam digits (four bytes each), group mark and exponent letter.
    case Locale::Adlam: return {.decimalMark = ".", .groupMark = "\u2E41", .zeroDigit = U'\U0001E950', .exponentSymbol = "\U0001E909", .otherCaseExponentSymbol = "\U0001E92B"};
    }
    // clang-format on
    return {};
}

inline std::ostream& operator<<(std::ostream& out, Locale locale) {
    constexpr const char* names[] = {"en",     "pl",    "de",    "fr",    "de_CH",  "hi_IN",
                                     "sv_SE",  "he_IL", "ar_EG", "fa_IR", "ps_AF",  "bn_BD",
                                     "ccp_BD", "clash", "dv",    "uk",    "ff_Adlm"};
    return out << names[static_cast<int>(locale)];
}

// The locales a fuzzer runs in, picked by the first byte of its input (that
// byte modulo their number): the seeds in fuzz/make_seed_corpus.py name them
// by their place here.
inline constexpr std::array kFuzzedLocales{
    Locale::English, Locale::Polish, Locale::German,  Locale::French,  Locale::SwissGerman, Locale::Hindi,
    Locale::Arabic,  Locale::Chakma, Locale::Persian, Locale::Swedish, Locale::Hebrew};

}  // namespace area::testing
