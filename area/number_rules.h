// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three rules by which an entry text becomes a number and a number
// becomes the text of the result box. Plain functions without state: the
// user's numeric conventions arrive as a parameter, nothing here reads the
// environment or the C locale.
#pragma once

#include <string>
#include <string_view>

namespace area {

// The user's numeric conventions: how the locale writes a number. Marks and
// signs are UTF-8 and may be several characters long (a direction mark and a
// minus sign, "\u200E\u2212"); the ten digits are the code points from
// zeroDigit on. The defaults are English's: ASCII digits, a period, commas
// between groups of three, "-", "+" and "E".
struct NumericConventions {
    std::string decimalMark = ".";  // an empty one counts as the period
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
    // The locale's exponent symbol in its other case, where it has one: Qt
    // gives Ukrainian's as "\u0415" and writes it as "\u0435" since 6.11.
    std::string otherCaseExponentSymbol{};
};

// The number with which the UTF-8 text begins. Blanks, tabs and line feeds
// are passed over wherever they stand between characters; the decimal mark is
// the user's; a group mark between digits of the whole part is passed over.
// The digits are ASCII, full-width or the locale's own, one kind in a number
// (ASCII and full-width ones take the Latin-digit marks too); a sign is ASCII
// or the locale's, with the direction marks the locale writes around it; the
// exponent letter is E, e or the locale's own symbol, in either case. The full-width forms
// that input methods type (U+FF0E, U+FF0C, U+FF0D, U+FF0B, U+FF25, U+FF45
// and the ideographic space U+3000) count as the ASCII characters that they
// stand for (". , - + E e" and a blank). A text that does not begin with a
// number gives 0; a value beyond the range of a double gives plus or minus
// infinity, one too small for it a signed zero.
double LeadingNumberValue(std::string_view text, const NumericConventions& conventions);

// Whether the whole text, apart from spaces before and after it, is one
// finite number written by the user's conventions: an optional sign, digits
// of one kind with group marks where the locale's group sizes put them (the
// highest group of any length), at most one decimal mark, at least one digit,
// and an optional exponent. Digits, marks and full-width forms as for
// LeadingNumberValue.
bool IsNumberText(std::string_view text, const NumericConventions& conventions);

// The text shown for a number: at most 15 significant digits, no trailing
// zeros, no group marks, the user's decimal mark and digits, a "-" before a
// negative number, exponent form (1E+15, 1E-05) for magnitudes of 10^15 or
// more and below 10^-4, and "0" for a negative zero.
std::string NumberToText(double value, const NumericConventions& conventions);

// For the tests: false makes the two reading rules take their general path
// where they have a shorter one, so that every case can be run down both.
// True unless a test sets it.
void SetFastPaths(bool enabled);

}  // namespace area
