// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "area/number_rules.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "conventions_fixture.h"

namespace area {
namespace {

using testing::ConventionsOf;
using testing::Locale;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Same double, bit for bit: tells 0 from -0.
::testing::AssertionResult SameDouble(double expected, double actual) {
    if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << expected << " (signbit " << std::signbit(expected) << "), got " << actual
           << " (signbit " << std::signbit(actual) << ")";
}

// ---------------------------------------------------------------- LeadingNumberValue

struct ValueCase {
    const char* why;
    Locale locale;
    std::string text;
    double expected;
    friend std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.why; }
};

class LeadingNumberValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LeadingNumberValueTest, ReadsTheLeadingNumber) {
    const ValueCase& c = GetParam();
    EXPECT_TRUE(SameDouble(c.expected, LeadingNumberValue(c.text, ConventionsOf(c.locale))))
        << c.why << " [" << c.locale << "] \"" << c.text << "\"";
}

// A table, one row a line: kept as written.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, LeadingNumberValueTest, ::testing::Values(
    ValueCase{"plain integer", Locale::English, "3", 3.0},
    ValueCase{"empty text", Locale::English, "", 0.0},
    ValueCase{"no number at the start", Locale::English, "abc12", 0.0},
    ValueCase{"sign alone", Locale::English, "-", 0.0},
    ValueCase{"decimal mark alone", Locale::English, ".", 0.0},
    ValueCase{"leading period", Locale::English, ".5", 0.5},
    ValueCase{"trailing period", Locale::English, "5.", 5.0},
    ValueCase{"plus sign", Locale::English, "+7", 7.0},
    ValueCase{"two signs", Locale::English, "+-5", 0.0},
    ValueCase{"two signs with group marks", Locale::Polish, "+-2\u202F000", 0.0},
    ValueCase{"minus sign", Locale::English, "-2.5", -2.5},
    ValueCase{"negative zero keeps its sign", Locale::English, "-0", -0.0},
    ValueCase{"blank between digits", Locale::English, "1 2", 12.0},
    ValueCase{"tabs and line feeds anywhere", Locale::English, "\t1\n2 . 5\t", 12.5},
    ValueCase{"carriage return ends the number", Locale::English, "1\r2", 1.0},
    ValueCase{"rest of the text ignored", Locale::English, "12abc", 12.0},
    ValueCase{"exponent", Locale::English, "1E3", 1000.0},
    ValueCase{"lower-case exponent with sign", Locale::English, "25e-1", 2.5},
    ValueCase{"blanks inside the exponent", Locale::English, "1 E - 2", 0.01},
    ValueCase{"exponent letter without digits", Locale::English, "5E", 5.0},
    ValueCase{"exponent sign without digits", Locale::English, "5e+x", 5.0},
    ValueCase{"group mark between digits", Locale::English, "1,000", 1000.0},
    ValueCase{"group mark in any place between digits", Locale::English, "1,5", 15.0},
    ValueCase{"group mark not followed by a digit", Locale::English, "1,,000", 1.0},
    ValueCase{"group mark before any digit", Locale::English, ",5", 0.0},
    ValueCase{"group mark in the fraction ends it", Locale::English, "1.5,5", 1.5},
    ValueCase{"second decimal mark ends it", Locale::English, "1.2.3", 1.2},
    ValueCase{"comma as decimal mark", Locale::Polish, "12,56", 12.56},
    ValueCase{"period is no decimal mark in Polish", Locale::Polish, "12.56", 12.0},
    ValueCase{"no-break space groups", Locale::Polish, "1\u00A0000,5", 1000.5},
    ValueCase{"typed blank for the no-break space", Locale::Polish, " 1 000,5 ", 1000.5},
    ValueCase{"German grouping", Locale::German, "1.000,5", 1000.5},
    ValueCase{"German wrong decimal", Locale::German, "4.5", 45.0},
    ValueCase{"narrow no-break space groups", Locale::French, "1\u202F234,5", 1234.5},
    ValueCase{"right quotation mark groups", Locale::SwissGerman, "1\u2019234.5", 1234.5},
    ValueCase{"typed apostrophe for the quotation mark", Locale::SwissGerman, "1'234.5", 1234.5},
    ValueCase{"apostrophe is nothing in English", Locale::English, "1'234", 1.0},
    ValueCase{"line feeds inside a malformed character do not join it", Locale::French,
              "1\xE2\x80\n\xAF" "234", 1.0},
    ValueCase{"no hexadecimal", Locale::English, "0x10", 0.0},
    ValueCase{"no infinity word", Locale::English, "inf", 0.0},
    ValueCase{"no nan word", Locale::English, "nan", 0.0},
    ValueCase{"full-width digit", Locale::English, "\uFF11", 1.0},
    ValueCase{"full-width digits, mark, sign and exponent", Locale::English, "\uFF0D\uFF11\uFF12\uFF0E\uFF15\uFF25\uFF0B\uFF12", -1250.0},
    ValueCase{"ideographic spaces between full-width digits", Locale::English, "\u3000\uFF11\u3000\uFF12", 12.0},
    ValueCase{"full-width comma as the Polish decimal mark", Locale::Polish, "\uFF11\uFF0C\uFF15", 1.5},
    ValueCase{"an ASCII digit after full-width ones ends the number", Locale::English, "\uFF112", 1.0},
    ValueCase{"a full-width digit after ASCII ones ends the number", Locale::English, "1\uFF12", 1.0},
    ValueCase{"full-width digits take the Latin-digit marks", Locale::Arabic, "\uFF12\uFF0E\uFF15", 2.5},
    ValueCase{"correctly rounded", Locale::English, "0.1", 0.1},
    ValueCase{"halfway rounds to even", Locale::English, "9007199254740993", 9007199254740992.0},
    ValueCase{"largest double", Locale::English, "1.7976931348623157E308", 1.7976931348623157e308},
    ValueCase{"overflow gives infinity", Locale::English, "1E400", kInf},
    ValueCase{"just past the largest double", Locale::English, "1.8e308", kInf},
    ValueCase{"negative overflow", Locale::English, "-1E400", -kInf},
    ValueCase{"smallest subnormal", Locale::English, "4.9E-324", std::numeric_limits<double>::denorm_min()},
    ValueCase{"underflow gives zero", Locale::English, "1E-400", 0.0},
    ValueCase{"negative underflow gives negative zero", Locale::English, "-2e-324", -0.0},
    ValueCase{"huge exponent", Locale::English, "1e99999999999999999999999999", kInf},
    ValueCase{"huge negative exponent", Locale::English, "1e-99999999999999999999999999", 0.0},
    ValueCase{"zero with huge exponent", Locale::English, "0e99999999999999999999", 0.0},
    ValueCase{"many leading zeros", Locale::English, "0000000000000000000000000000000000001.5", 1.5},
    ValueCase{"many fraction zeros then exponent", Locale::English,
              "0." + std::string(500, '0') + "1e501", 1.0},
    ValueCase{"long run of digits", Locale::English, std::string(400, '1') + "e-399", 10.0 / 9.0},
    ValueCase{"million leading zeros made up by the exponent", Locale::English,
              "0." + std::string(1'000'000, '0') + "15e1000001", 1.5},
    ValueCase{"million digits made up by the exponent", Locale::English,
              "12" + std::string(999'998, '0') + "e-999999", 1.2},
    ValueCase{"one digit made up by a long exponent", Locale::English,
              "0." + std::string(1'000'000, '0') + "7e1000001", 7.0},
    ValueCase{"text of 100,000 digits", Locale::English, "1" + std::string(100000, '0') + "e-100000", 1.0},
    ValueCase{"100,000 blanks between digits", Locale::English, "4" + std::string(100000, ' ') + "2", 42.0},
    ValueCase{"100,000 group marks", Locale::English, "1" + std::string(100000, ','), 1.0},
    ValueCase{"line feed before the sign", Locale::English, "\n-12", -12.0},
    ValueCase{"subnormal read by the full rule", Locale::English, " 1E-310", 1e-310},
    ValueCase{"exponent of thousands", Locale::English, "1E3000", kInf},
    ValueCase{"Indian grouping", Locale::Hindi, "1,00,000", 100000.0},
    ValueCase{"Swedish minus sign", Locale::Swedish, "\u22123,5", -3.5},
    ValueCase{"Swedish exponent", Locale::Swedish, "1\u00D710^+20", 1e20},
    ValueCase{"blanks between the characters of an exponent symbol", Locale::Swedish, "1 \u00D7 1 0 ^ 3", 1000.0},
    ValueCase{"Hebrew minus with its direction mark", Locale::Hebrew, "\u200E-3.5", -3.5},
    ValueCase{"a direction mark is nothing in English", Locale::English, "\u200E-3.5", 0.0},
    ValueCase{"U+2212 is no sign in English", Locale::English, "\u22123", 0.0},
    ValueCase{"Arabic digits and decimal mark", Locale::Arabic, "\u0661\u0662\u066B\u0665\u0666", 12.56},
    ValueCase{"Arabic grouping", Locale::Arabic, "\u0661\u066C\u0662\u0663\u0664\u066C\u0665\u0666\u0667\u066B\u0665", 1234567.5},
    ValueCase{"Arabic minus with its letter mark", Locale::Arabic, "\u061C-\u0663\u066B\u0665", -3.5},
    ValueCase{"ASCII digits in Arabic", Locale::Arabic, "12\u066B5", 12.5},
    ValueCase{"Latin-digit marks in Arabic", Locale::Arabic, "1,234.5", 1234.5},
    ValueCase{"Latin-digit marks are not for Arabic digits", Locale::Arabic, "\u0661.\u0665", 1.0},
    ValueCase{"a Latin-digit mark that is the locale's own group mark stays one", Locale::Clash, "1.5", 15.0},
    ValueCase{"a Latin-digit mark that is the locale's own decimal mark stays one", Locale::Clash, "1,234", 1.234},
    ValueCase{"a digit of the other kind ends the number", Locale::Arabic, "\u06612", 1.0},
    ValueCase{"exponent digits of the other kind are no exponent", Locale::Arabic, "\u0661E+20", 1.0},
    ValueCase{"Arabic exponent", Locale::Arabic, "\u0661\u0627\u0633\u061C+\u0662\u0660", 1e20},
    ValueCase{"Persian minus and exponent", Locale::Persian,
              "\u200E\u2212\u06F2\u066B\u06F5\u00D7\u06F1\u06F0^\u200E\u2212\u06F0\u06F7", -2.5e-7},
    ValueCase{"Persian minus without its mark", Locale::Persian, "\u2212\u06F3", -3.0},
    ValueCase{"marks on both sides of the minus", Locale::Pashto, "\u200E-\u200E\u06F3\u066B\u06F5", -3.5},
    ValueCase{"Bengali digits with Indian grouping", Locale::Bengali, "\u09E7,\u09E6\u09E6,\u09E6\u09E6\u09E6", 100000.0},
    ValueCase{"Chakma digits outside the BMP", Locale::Chakma, "\U00011137\U00011138.\U0001113B", 12.5},
    ValueCase{"a cut Chakma digit ends the number", Locale::Chakma, "\U00011137\xF0\x91\x84", 1.0}),
    testing::NameFromWhy());
// clang-format on

// ---------------------------------------------------------------- IsNumberText

struct TestCase {
    const char* why;
    Locale locale;
    std::string text;
    bool expected;
    friend std::ostream& operator<<(std::ostream& out, const TestCase& c) { return out << c.why; }
};

class IsNumberTextTest : public ::testing::TestWithParam<TestCase> {};

TEST_P(IsNumberTextTest, TellsWholeNumbers) {
    const TestCase& c = GetParam();
    EXPECT_EQ(c.expected, IsNumberText(c.text, ConventionsOf(c.locale)))
        << c.why << " [" << c.locale << "] \"" << c.text << "\"";
}

// A table, one row a line: kept as written.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, IsNumberTextTest, ::testing::Values(
    TestCase{"integer", Locale::English, "3", true},
    TestCase{"empty text", Locale::English, "", false},
    TestCase{"blanks only", Locale::English, "   ", false},
    TestCase{"blanks around", Locale::English, "  3.5  ", true},
    TestCase{"tab around", Locale::English, "\t3", false},
    TestCase{"blank between digits", Locale::English, "1 2", false},
    TestCase{"letters after the number", Locale::English, "12abc", false},
    TestCase{"sign and decimal mark only", Locale::English, "-.", false},
    TestCase{"signs", Locale::English, "+.5", true},
    TestCase{"trailing decimal mark", Locale::English, "5.", true},
    TestCase{"exponent", Locale::English, "1E3", true},
    TestCase{"exponent with sign", Locale::English, "-1.5e-3", true},
    TestCase{"exponent without digits", Locale::English, "5E", false},
    TestCase{"exponent sign without digits", Locale::English, "5E+", false},
    TestCase{"two decimal marks", Locale::English, "1.2.3", false},
    TestCase{"two signs", Locale::English, "--1", false},
    TestCase{"grouped thousands", Locale::English, "1,000", true},
    TestCase{"grouped millions with fraction", Locale::English, "-12,345,678.5", true},
    TestCase{"first group of any length", Locale::English, "1234,567", true},
    TestCase{"group of two digits", Locale::English, "1,5", false},
    TestCase{"group of four digits", Locale::English, "1,0000", false},
    TestCase{"group mark before the exponent", Locale::English, "1,000e3", true},
    TestCase{"group mark at the start", Locale::English, ",000", false},
    TestCase{"group mark at the end", Locale::English, "1,", false},
    TestCase{"group mark in the fraction", Locale::English, "1.000,000", false},
    TestCase{"comma in Polish", Locale::Polish, "1,5", true},
    TestCase{"period in Polish", Locale::Polish, "1.5", false},
    TestCase{"the program's own result in Polish", Locale::Polish, "12,56", true},
    TestCase{"no-break space in Polish", Locale::Polish, "1\u00A0000", true},
    TestCase{"typed blank in Polish", Locale::Polish, " 1 000,5 ", true},
    TestCase{"typed blank before two digits", Locale::Polish, "1 00", false},
    TestCase{"German grouping", Locale::German, "1.000,5", true},
    TestCase{"German decimal typed as period", Locale::German, "4.5", false},
    TestCase{"French grouping", Locale::French, "1\u202F234,5", true},
    TestCase{"typed blank in French", Locale::French, "1 234,5", true},
    TestCase{"Swiss grouping", Locale::SwissGerman, "1\u2019234.5", true},
    TestCase{"typed apostrophe in Swiss German", Locale::SwissGerman, "1'234.5", true},
    TestCase{"apostrophe in English", Locale::English, "1'234", false},
    TestCase{"hexadecimal", Locale::English, "0x1A", false},
    TestCase{"infinity word", Locale::English, "inf", false},
    TestCase{"currency sign", Locale::English, "$5", false},
    TestCase{"parentheses", Locale::English, "(5)", false},
    TestCase{"beyond the range of a double", Locale::English, "1E400", false},
    TestCase{"just past the largest double", Locale::English, "1.8e308", false},
    TestCase{"largest double", Locale::English, "1.7976931348623157e308", true},
    TestCase{"largest double written with 15 digits", Locale::English, "1.79769313486232E+308", false},
    TestCase{"too small for a double reads as zero", Locale::English, "1E-400", true},
    TestCase{"long digits beyond the range", Locale::English, std::string(400, '9'), false},
    TestCase{"300 digits, read without their value", Locale::English, std::string(300, '9'), true},
    TestCase{"308 digits, the largest that stay within range", Locale::English, std::string(308, '9'), true},
    TestCase{"309 digits, just beyond the range", Locale::English, std::string(309, '9'), false},
    TestCase{"huge exponent", Locale::English, "1e99999999999999999999999999", false},
    TestCase{"zero with huge exponent", Locale::English, "0e99999999999999999999", true},
    TestCase{"100,000 digits within range", Locale::English, "0." + std::string(100000, '5'), true},
    TestCase{"100,000 blanks around", Locale::English, std::string(100000, ' ') + "7" + std::string(100000, ' '), true},
    TestCase{"100,000 group marks", Locale::English, "1" + std::string(100000, ','), false},
    TestCase{"exponent of thousands", Locale::English, "1E3000", false},
    TestCase{"Indian grouping", Locale::Hindi, "1,00,000", true},
    TestCase{"Indian grouping with a fraction", Locale::Hindi, "-12,34,567.5", true},
    TestCase{"ten crore", Locale::Hindi, "10,00,00,000", true},
    TestCase{"highest Indian group of any length", Locale::Hindi, "100,000", true},
    TestCase{"lowest Indian group of two", Locale::Hindi, "1,000,00", false},
    TestCase{"Indian grouping in English", Locale::English, "12,34,567", false},
    TestCase{"Swedish minus sign", Locale::Swedish, "\u22123,5", true},
    TestCase{"ASCII minus in Swedish", Locale::Swedish, "-3,5", true},
    TestCase{"Swedish exponent", Locale::Swedish, "1\u00D710^+20", true},
    TestCase{"Swedish exponent with its minus", Locale::Swedish, "-2,5\u00D710^\u221207", true},
    TestCase{"minus sign after the number", Locale::Swedish, "3,5\u2212", false},
    TestCase{"two minus signs", Locale::Swedish, "\u2212\u22123", false},
    TestCase{"U+2212 in English", Locale::English, "\u22123", false},
    TestCase{"Hebrew minus with its direction mark", Locale::Hebrew, "\u200E-3.5", true},
    TestCase{"another direction mark before the minus", Locale::Hebrew, "\u200F-3.5", true},
    TestCase{"Hebrew exponent sign with its mark", Locale::Hebrew, "1E\u200E+20", true},
    TestCase{"a direction mark alone", Locale::Hebrew, "\u200E3.5", false},
    TestCase{"direction mark in English", Locale::English, "\u200E-3.5", false},
    TestCase{"Arabic digits and decimal mark", Locale::Arabic, "\u0661\u0662\u066B\u0665\u0666", true},
    TestCase{"Arabic grouping", Locale::Arabic, "\u0661\u066C\u0662\u0663\u0664\u066C\u0665\u0666\u0667\u066B\u0665", true},
    TestCase{"Arabic group of two", Locale::Arabic, "\u0661\u066C\u0662\u0663", false},
    TestCase{"Arabic minus with its letter mark", Locale::Arabic, "\u061C-\u0663\u066B\u0665", true},
    TestCase{"ASCII digits in Arabic", Locale::Arabic, "12\u066B5", true},
    TestCase{"Arabic and ASCII digits mixed", Locale::Arabic, "\u06612", false},
    TestCase{"ASCII and Arabic digits mixed", Locale::Arabic, "1\u0662", false},
    TestCase{"period in Arabic", Locale::Arabic, "\u0661.\u0665", false},
    TestCase{"Arabic exponent", Locale::Arabic, "\u0661\u0627\u0633\u061C+\u0662\u0660", true},
    TestCase{"E with Arabic digits", Locale::Arabic, "\u0661E+\u0662\u0660", true},
    TestCase{"exponent digits of the other kind", Locale::Arabic, "\u0661E+20", false},
    TestCase{"Arabic digits in English", Locale::English, "\u0661\u0662", false},
    TestCase{"Persian minus and exponent", Locale::Persian,
             "\u200E\u2212\u06F2\u066B\u06F5\u00D7\u06F1\u06F0^\u200E\u2212\u06F0\u06F7", true},
    TestCase{"Persian minus without its mark", Locale::Persian, "\u2212\u06F3", true},
    TestCase{"Persian minus after the number", Locale::Persian, "\u06F3\u200E\u2212", false},
    TestCase{"marks on both sides of the minus", Locale::Pashto, "\u200E-\u200E\u06F3\u066B\u06F5", true},
    TestCase{"Bengali digits with Indian grouping", Locale::Bengali, "\u09E7,\u09E6\u09E6,\u09E6\u09E6\u09E6", true},
    TestCase{"Chakma digits outside the BMP", Locale::Chakma, "\U00011137,\U00011138\U00011139,\U0001113A\U0001113B\U0001113C.\U0001113B", true},
    TestCase{"a cut Chakma digit", Locale::Chakma, "\U00011137\xF0\x91\x84", false},
    TestCase{"full-width digits", Locale::English, "\uFF11\uFF12", true},
    TestCase{"full-width number with sign, mark and exponent", Locale::English, "\uFF0D\uFF11\uFF0E\uFF15\uFF45\uFF0D\uFF13", true},
    TestCase{"full-width groups", Locale::English, "\uFF11\uFF0C\uFF10\uFF10\uFF10", true},
    TestCase{"ideographic spaces around", Locale::English, "\u3000\uFF11\uFF12\u3000", true},
    TestCase{"ideographic space typed for the Polish group mark", Locale::Polish, "\uFF11\u3000\uFF10\uFF10\uFF10", true},
    TestCase{"ideographic space between digits in English", Locale::English, "\uFF11\u3000\uFF12", false},
    TestCase{"full-width and ASCII digits mixed", Locale::English, "\uFF112", false},
    TestCase{"ASCII and full-width digits mixed", Locale::English, "1\uFF12", false},
    TestCase{"full-width and Arabic digits mixed", Locale::Arabic, "\uFF11\u0662", false},
    TestCase{"ASCII digits with full-width marks", Locale::Polish, "1\uFF0C5", true},
    TestCase{"full-width form of no mark of the locale", Locale::English, "1\uFF0F2", false},
    TestCase{"Latin-digit decimal mark in Arabic", Locale::Arabic, "2.5", true},
    TestCase{"Latin-digit groups in Arabic", Locale::Arabic, "1,234.5", true},
    TestCase{"Latin-digit decimal mark in Persian", Locale::Persian, "2.5", true},
    TestCase{"Latin-digit groups misplaced in Arabic", Locale::Arabic, "12,34.5", false},
    TestCase{"Arabic digits keep their own marks", Locale::Arabic, "\u0662.\u0665", false},
    TestCase{"full-width digits with Latin-digit marks in Arabic", Locale::Arabic, "\uFF12\uFF0E\uFF15", true},
    TestCase{"a Latin-digit decimal mark that is the locale's own group mark is refused as one", Locale::Clash, "1.5", false},
    TestCase{"a Latin-digit group mark that is the locale's own decimal mark is refused as one", Locale::Clash, "1,234.5", false}),
    testing::NameFromWhy());
// clang-format on

// ---------------------------------------------------------------- NumberToText

struct TextCase {
    const char* why;
    Locale locale;
    double value;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.why; }
};

class NumberToTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberToTextTest, WritesTheResult) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.expected, NumberToText(c.value, ConventionsOf(c.locale))) << c.why << " [" << c.locale << "]";
}

// A table, one row a line: kept as written.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, NumberToTextTest, ::testing::Values(
    TextCase{"integer without decimal mark", Locale::English, 12.0, "12"},
    TextCase{"fraction", Locale::English, 12.56, "12.56"},
    TextCase{"Polish decimal mark", Locale::Polish, 12.56, "12,56"},
    TextCase{"no group marks", Locale::German, 1234567.5, "1234567,5"},
    TextCase{"cut to 15 significant digits", Locale::English, 0.031400000000000004, "0.0314"},
    TextCase{"rounded to nearest", Locale::English, 2.0 / 3.0, "0.666666666666667"},
    TextCase{"negative", Locale::English, -12.0, "-12"},
    TextCase{"negative zero", Locale::English, -0.0, "0"},
    TextCase{"zero", Locale::English, 0.0, "0"},
    TextCase{"largest without exponent", Locale::English, 999999999999999.0, "999999999999999"},
    TextCase{"10 to the 15th", Locale::English, 1e15, "1E+15"},
    TextCase{"rounds up into exponent form", Locale::English, 999999999999999.9, "1E+15"},
    TextCase{"long mantissa", Locale::English, 1.2345678901234567e17, "1.23456789012346E+17"},
    TextCase{"long mantissa in Polish", Locale::Polish, -1.2345678901234e17, "-1,2345678901234E+17"},
    TextCase{"three-digit exponent", Locale::English, 1e300, "1E+300"},
    TextCase{"smallest without exponent", Locale::English, 0.0001, "0.0001"},
    TextCase{"small value in exponent form", Locale::English, 0.00001, "1E-05"},
    TextCase{"largest double rounds beyond the range", Locale::English, 1.7976931348623157e308,
             "1.79769313486232E+308"},
    TextCase{"smallest subnormal", Locale::English, 4.9406564584124654e-324, "4.94065645841247E-324"},
    TextCase{"Hindi writes no group marks", Locale::Hindi, 1234567.5, "1234567.5"},
    TextCase{"Swedish negative keeps the ASCII minus", Locale::Swedish, -3.5, "-3,5"},
    TextCase{"Arabic digits and decimal mark", Locale::Arabic, 12.56, "\u0661\u0662\u066B\u0665\u0666"},
    TextCase{"Arabic negative", Locale::Arabic, -12.0, "-\u0661\u0662"},
    TextCase{"Arabic exponent form", Locale::Arabic, 1e-5, "\u0661E-\u0660\u0665"},
    TextCase{"Bengali digits", Locale::Bengali, 12.56, "\u09E7\u09E8.\u09EB\u09EC"},
    TextCase{"Bengali exponent form", Locale::Bengali, 1e15, "\u09E7E+\u09E7\u09EB"},
    TextCase{"Chakma digits outside the BMP", Locale::Chakma, 12.5, "\U00011137\U00011138.\U0001113B"}),
    testing::NameFromWhy());
// clang-format on

// A number written by the program and typed back reads as the same number.
class RoundTripTest : public ::testing::TestWithParam<std::tuple<Locale, double>> {};

TEST_P(RoundTripTest, WrittenNumberReadsBack) {
    const auto [locale, value] = GetParam();
    const NumericConventions conventions = ConventionsOf(locale);
    const std::string text = NumberToText(value, conventions);
    EXPECT_TRUE(IsNumberText(text, conventions)) << text;
    EXPECT_EQ(value, LeadingNumberValue(text, conventions)) << text;
}

// A table, one row a line: kept as written.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RoundTripTest, ::testing::Combine(
    ::testing::Values(Locale::English, Locale::Polish, Locale::German, Locale::French, Locale::SwissGerman,
                      Locale::Hindi, Locale::Swedish, Locale::Hebrew, Locale::Arabic, Locale::Persian,
                      Locale::Pashto, Locale::Bengali, Locale::Chakma),
    ::testing::Values(12.56, 3.14, 0.785, -12.0, 1e15, 1.23456789012345e17, 1e-5, 0.0314, 123456789.125,
                      1.7976931348623e308, 0.0)));
// clang-format on

}  // namespace
}  // namespace area
