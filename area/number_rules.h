// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three rules by which an entry text becomes a number and a number
// becomes the text of the result box. Plain functions without state: the
// user's numeric conventions arrive as a parameter, nothing here reads the
// environment or the C locale.
#pragma once

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace area {

// The user's numeric conventions: how the locale writes a number. Marks and
// signs are UTF-8 and may be several characters long (a direction mark and a
// minus sign, "\u200E\u2212"); the ten digits are the code points from
// zeroDigit on. The defaults are English's: ASCII digits, a period, commas
// between groups of three, "-", "+" and "E".
struct NumericConventions {
    std::string decimalMark = ".";
    std::string groupMark = ",";
    char32_t zeroDigit = U'0';
    int primaryGroupSize = 3;    // digits in the lowest group
    int secondaryGroupSize = 3;  // digits in each group above it (2 in India)
    std::string minusSign = "-";
    std::string plusSign = "+";
    std::string exponentSymbol = "E";  // "×10^" in Swedish, "أس" in Arabic
    // The marks and signs of the language's Latin (ASCII) digits, where the
    // locale's own digits are others and they differ: "." and "," in Arabic,
    // "\u200E\u2212" in Pashto. A number in ASCII digits may use these too.
    // Empty where there are none.
    std::string latinDecimalMark{};
    std::string latinGroupMark{};
    std::string latinMinusSign{};
    std::string latinPlusSign{};
};

// The number with which the UTF-8 text begins. Blanks, tabs and line feeds
// are passed over wherever they stand between characters; the decimal mark is the
// user's; a group mark between digits of the whole part is passed over. The
// digits are ASCII, full-width or the locale's own, one kind in a number
// (ASCII and full-width ones take the Latin-digit marks too); a sign is ASCII
// or the locale's, with the direction marks the locale writes around it; the
// exponent letter is E, e or the locale's own symbol. The full-width forms
// that input methods type (U+FF0E, U+FF0C, U+FF0D, U+FF0B, U+FF25, U+FF45
// and the ideographic space U+3000) count as the ASCII characters that they
// stand for (". , - + E e" and a blank). A text that does not
// begin with a number gives 0; a value beyond the range of a double gives
// plus or minus infinity, one too small for it a signed zero. Defined at the
// end of this header: the common case is read inline.
inline double LeadingNumberValue(std::string_view text, const NumericConventions& conventions);

// Whether the whole text, apart from spaces before and after it, is one
// finite number written by the user's conventions: an optional sign, digits
// of one kind with group marks where the locale's group sizes put them (the
// highest group of any length), at most one decimal mark, at least one digit,
// and an optional exponent. Digits, marks and full-width forms as for
// LeadingNumberValue.
// Defined at the end of this header: the common case is tested inline.
inline bool IsNumberText(std::string_view text, const NumericConventions& conventions);

// The text shown for a number: at most 15 significant digits, no trailing
// zeros, no group marks, the user's decimal mark and digits, a "-" before a
// negative number, exponent form (1E+15, 1E-05) for magnitudes of 10^15 or
// more and below 10^-4, and "0" for a negative zero.
std::string NumberToText(double value, const NumericConventions& conventions);

namespace detail {

inline bool IsAsciiDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Whether the period is the decimal mark, as for the C locale's conventions
// (an empty mark counts as the period).
inline bool PeriodIsTheDecimalMark(const NumericConventions& conventions) {
    const std::string& decimal = conventions.decimalMark;
    return decimal.empty() || (decimal.size() == 1 && decimal[0] == '.');
}

// The two reading rules in full, out of line.
double ScanLeadingNumber(std::string_view text, const NumericConventions& conventions);
bool ScanIsNumberText(std::string_view text, const NumericConventions& conventions);

// Most entries are written the way std::from_chars reads them ("3", "12.56",
// "-1.2E+17"): digits, perhaps after a minus sign, to the end, within the
// range of a double, with the period as the decimal mark or none at all.
// Both rules read those as std::from_chars does; this tells them, at the cost
// of std::from_chars and a few comparisons, and gives the value.
inline bool ReadAsTheStandardLibraryDoes(std::string_view text, const NumericConventions& conventions,
                                         double& value) {
    const char* const first = text.data();
    const char* const last = first + text.size();
    // A test of the first character only, in the common case: no second
    // load waits on the first.
    if (text.empty() ||
        !(IsAsciiDigit(first[0]) || (first[0] == '-' && text.size() > 1 && IsAsciiDigit(first[1]))))
        return false;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last || ec != std::errc()) return false;
    return PeriodIsTheDecimalMark(conventions) || std::memchr(first, '.', text.size()) == nullptr;
}

// Most entries that pass the test are plain decimals ("3", "12.56"): ASCII
// digits, perhaps after a minus sign, and at most one period where the period
// is the decimal mark. A plain decimal of at most 300 characters is a number
// well within the range of a double: this tells so without reading its value.
inline bool IsShortPlainDecimal(std::string_view text, const NumericConventions& conventions) {
    if (text.size() > 300) return false;
    const char* at = text.data();
    const char* const last = at + text.size();
    if (at != last && *at == '-') ++at;
    if (at == last || !IsAsciiDigit(*at)) return false;
    bool point = false;
    for (++at; at != last; ++at) {
        if (IsAsciiDigit(*at)) continue;
        if (*at != '.' || point) return false;
        point = true;
    }
    return !point || PeriodIsTheDecimalMark(conventions);
}

}  // namespace detail

inline double LeadingNumberValue(std::string_view text, const NumericConventions& conventions) {
    double value = 0.0;
    if (detail::ReadAsTheStandardLibraryDoes(text, conventions, value)) return value;
    return detail::ScanLeadingNumber(text, conventions);
}

inline bool IsNumberText(std::string_view text, const NumericConventions& conventions) {
    double value = 0.0;
    return detail::IsShortPlainDecimal(text, conventions) ||
           detail::ReadAsTheStandardLibraryDoes(text, conventions, value) ||
           detail::ScanIsNumberText(text, conventions);
}

}  // namespace area
