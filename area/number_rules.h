// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three rules by which an entry text becomes a number and a number
// becomes the text of the result box. The user's numeric conventions arrive
// as a parameter; NumberRules prepares them once (which marks count for which
// digits, the signs, the exponent symbols, what each byte may begin), so
// that reading an entry only walks its bytes. Nothing here reads the
// environment or the C locale, and nothing keeps state between calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The number rules of one locale, prepared from its conventions. Made when
// the locale is read, and again when it changes.
class NumberRules {
public:
    explicit NumberRules(const NumericConventions& conventions);

    // The number with which the UTF-8 text begins. Blanks, tabs and line
    // feeds are passed over wherever they stand between characters; the
    // decimal mark is the user's; a group mark between digits of the whole
    // part is passed over. The digits are ASCII, full-width or the locale's
    // own, one kind in a number (ASCII and full-width ones take the
    // Latin-digit marks too); a sign is ASCII or the locale's, with the
    // direction marks the locale writes around it; the exponent letter is E,
    // e or the locale's own symbol, in either case. The full-width forms that
    // input methods type (U+FF0E, U+FF0C, U+FF0D, U+FF0B, U+FF25, U+FF45 and
    // the ideographic space U+3000) count as the ASCII characters that they
    // stand for (". , - + E e" and a blank). A text that does not begin with
    // a number gives 0; a value beyond the range of a double gives plus or
    // minus infinity, one too small for it a signed zero.
    double LeadingNumberValue(std::string_view text) const;

    // Whether the whole text, apart from spaces before and after it, is one
    // finite number written by the user's conventions: an optional sign,
    // digits of one kind with group marks where the locale's group sizes put
    // them (the highest group of any length), at most one decimal mark, at
    // least one digit, and an optional exponent. Digits, marks and full-width
    // forms as for LeadingNumberValue.
    bool IsNumberText(std::string_view text) const;

    // Both at once, as the calculation asks: the text's LeadingNumberValue
    // where IsNumberText holds for it, nothing where it does not.
    std::optional<double> NumberOf(std::string_view text) const;

    // The text shown for a number: at most 15 significant digits, no
    // trailing zeros, no group marks, the user's decimal mark and digits, a
    // "-" before a negative number, exponent form (1E+15, 1E-05) for
    // magnitudes of 10^15 or more and below 10^-4, and "0" for a negative
    // zero.
    std::string NumberToText(double value) const;

    // What the rules are prepared into, as their reader walks them.
    //
    // One kind of digits, ten code points in a row from its zero, and the
    // forms of the marks that a number in them takes, in the order they are
    // tried (the full-width forms last).
    struct DigitKind {
        std::array<char, 4> zero{};  // the zero in UTF-8
        std::size_t length = 0;      // its bytes; 0 for a kind the locale does not have
        std::vector<std::string> decimalMarks;
        std::vector<std::string> groupMarks;
    };
    struct Sign {
        std::string form;  // without the direction marks around it
        bool minus = false;
    };
    // What a byte may be: an ASCII digit, a blank, a tab or line feed, the
    // first byte of some mark, sign, symbol or digit of the locale, or
    // nothing a number holds.
    enum class ByteClass : std::uint8_t { Other, Digit, Blank, TabOrLineFeed, MayBegin };

    // Everything that depends only on the conventions.
    struct Prepared {
        std::array<DigitKind, 3> kinds;  // ASCII, the locale's own, full-width
        std::vector<Sign> signs;
        std::vector<std::string> exponentSymbols;  // beyond E and e
        bool writesDirectionMarks = false;         // around a sign
        std::int64_t primaryGroupSize = 3;
        std::int64_t secondaryGroupSize = 3;
        std::array<ByteClass, 256> byteClasses{};
    };

private:
    friend class NumberRulesTesting;  // tests/area/number_rules_testing.h

    Prepared prepared_;
    std::string decimalMark_;  // for writing
    char32_t zeroDigit_ = U'0';
    bool fastPaths_ = true;  // false only in tests, to run every case down the general path too
};

// The same rules as free functions, preparing the conventions on each call:
// for the fuzzers and the every-locale test.
double LeadingNumberValue(std::string_view text, const NumericConventions& conventions);
bool IsNumberText(std::string_view text, const NumericConventions& conventions);
std::string NumberToText(double value, const NumericConventions& conventions);

}  // namespace area
