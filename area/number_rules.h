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

struct NumericConventions {        // the user's numeric conventions, UTF-8
    std::string decimalMark = ".";
    std::string groupMark = ",";
};

// The number with which the UTF-8 text begins. Blanks, tabs and line feeds
// are skipped wherever they stand; the decimal mark is the user's; a group
// mark between digits of the whole part is passed over. A text that does not
// begin with a number gives 0; a value beyond the range of a double gives
// plus or minus infinity, one too small for it a signed zero.
double LeadingNumberValue(std::string_view text, const NumericConventions& conventions);

// Whether the whole text, apart from blanks before and after it, is one
// finite number written by the user's conventions: an optional sign, digits
// with group marks each followed by exactly three digits, at most one decimal
// mark, at least one digit, and an optional exponent.
bool IsNumberText(std::string_view text, const NumericConventions& conventions);

// The text shown for a number: at most 15 significant digits, no trailing
// zeros, no group marks, the user's decimal mark, exponent form (1E+15,
// 1E-05) for magnitudes of 10^15 or more and below 10^-4, and "0" for a
// negative zero.
std::string NumberToText(double value, const NumericConventions& conventions);

// The character that people type on an ordinary keyboard for a group mark
// that they cannot type (a blank for a no-break space, an apostrophe for a
// right single quotation mark); empty where the group mark needs no stand-in.
std::string_view TypedGroupMark(std::string_view groupMark);

}  // namespace area
