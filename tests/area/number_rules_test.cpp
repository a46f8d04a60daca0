// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "area/number_rules.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "conventions_fixture.h"
#include "tests/area/number_rules_testing.h"

namespace area {
namespace {

using testing::ConventionsOf;
using testing::Locale;

// Checks both directions between text and double under a locale's conventions. A table of texts
// goes through IsNumberText, LeadingNumberValue and NumberOf, which must agree with one another,
// and a table of values goes through NumberToText. Reading is run inside OnBothPaths, which
// repeats the same checks on rules held to their general path, so a fast path that differs from it
// fails. The round trip joins the two directions: it writes each value in each locale listed and
// reads the text back under the same conventions.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Same double, bit for bit: tells 0 from -0.
::testing::AssertionResult SameDouble(double expected, double actual) {
    // With == the two zeros would be equal, and the row "-0", which must read as -0.0, would pass
    // for 0.0 as well. Infinity has one bit pattern for each sign, so the rows beyond the range
    // can be compared here too.
    if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual))
        return ::testing::AssertionSuccess();
    // The stream writes six significant digits by default: two doubles that differ only further on
    // look alike in this message, though the comparison told them apart.
    return ::testing::AssertionFailure()
           << "expected " << expected << " (signbit " << std::signbit(expected) << "), got " << actual
           << " (signbit " << std::signbit(actual) << ")";
}

// Runs the checks with the rules' fast paths and with their general path
// only: every case holds for both.
void OnBothPaths(const NumericConventions& conventions,
                 const std::function<void(const NumberRules&)>& checks) {
    // Both sets of rules are locals that outlive the loop below, so its pointers stay valid. The
    // checks get a reference and must not keep it after they return.
    const NumberRules rules(conventions);
    const NumberRules generalPathOnly = NumberRulesTesting::GeneralPathOnly(rules);
    // Pointers, so that nothing is copied for the loop and the address tells which of the two is
    // being run.
    for (const NumberRules* each : {&rules, &generalPathOnly}) {
        // Adds the path's name to each failure reported during this turn of the loop and goes away
        // at its end. Without it a failure would not tell whether the fast paths or the general
        // path gave the wrong answer.
        SCOPED_TRACE(each == &rules ? "fast paths" : "general path only");
        // An ASSERT that fails inside the checks returns from the checks alone, so the loop would
        // still go on to the other path.
        checks(*each);
    }
}

// ---------------------------------------------------------------- LeadingNumberValue and IsNumberText

struct RuleCase {
    // Need not be unique: "two signs" stands in the table twice. NameFromWhy appends the row's
    // index, which keeps the names apart, as GoogleTest requires; the first of them is
    // "two_signs_8".
    const char* why;
    Locale locale;
    // A std::string, so that rows can build texts of up to a million digits in place. Characters
    // outside ASCII are UTF-8, and some rows cut or split the bytes of one character to see that
    // the number ends there.
    std::string text;
    // True only where the whole text is a number within the range of a double. Blanks around it
    // are allowed, but "\t3" and "12abc" are refused. Too large and too small differ: "1E400" is
    // no number, while "1E-400" is one and reads as zero.
    bool isNumber;  // IsNumberText
    // Checked in the rows that are no number as well, where it is the value of what could be read
    // from the start: 12 for "12abc", 0 for "abc12", infinity for "1E400". A group mark followed
    // by a digit is passed over even where the grouping is wrong, so the German "4.5" gives 45,
    // whereas "1,,000" in English stops at 1.
    double value;   // LeadingNumberValue
    // Lets GoogleTest print a row as its reason instead of its bytes.
    friend std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.why; }
};

// Adds nothing to its base: TEST_P and the table below need a class of this name, and the base
// hands each test its row through GetParam.
class ReadingRulesTest : public ::testing::TestWithParam<RuleCase> {};

// Asks the three reading methods about one text and holds them to the same row, so that they
// cannot drift apart: NumberOf must have a value exactly where IsNumberText says yes, and that
// value must be the one LeadingNumberValue gives.
TEST_P(ReadingRulesTest, TestAndReadTheText) {
    const RuleCase& c = GetParam();
    // Capturing by reference is sound because OnBothPaths runs the lambda before it returns, and
    // the row outlives the test's body. The temporary conventions also live until that call is
    // over.
    OnBothPaths(ConventionsOf(c.locale), [&](const NumberRules& rules) {
        // The message adds the locale and the text, since the same text can be right in one locale
        // and wrong in another: "1,5" is a number in Polish and none in English.
        EXPECT_EQ(c.isNumber, rules.IsNumberText(c.text)) << "[" << c.locale << "] \"" << c.text << "\"";
        // Not guarded by isNumber: the value is defined for a refused text too, and callers can
        // get it without asking IsNumberText first.
        EXPECT_TRUE(SameDouble(c.value, rules.LeadingNumberValue(c.text)))
            << "[" << c.locale << "] \"" << c.text << "\"";
        // Both at once: the value where the text is a number.
        const std::optional<double> number = rules.NumberOf(c.text);
        // An EXPECT that fails lets the test run on, so the optional may still be empty on the
        // next line.
        EXPECT_EQ(c.isNumber, number.has_value()) << "[" << c.locale << "] \"" << c.text << "\"";
        // Reading an empty optional is undefined, hence the test of the optional itself and not of
        // the row's isNumber. If the two disagree, the check above has already failed.
        if (number) {
            // Bit for bit here as well, so that the minus of "-0" has to come through NumberOf and
            // not only through LeadingNumberValue.
            EXPECT_TRUE(SameDouble(c.value, *number)) << "[" << c.locale << "] \"" << c.text << "\"";
        }
    });
}

// A table, one row a line: kept as written.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ReadingRulesTest, ::testing::Values(
    RuleCase{"plain integer", Locale::English, "3", true, 3.0},
    RuleCase{"empty text", Locale::English, "", false, 0.0},
    RuleCase{"no number at the start", Locale::English, "abc12", false, 0.0},
    RuleCase{"sign alone", Locale::English, "-", false, 0.0},
    RuleCase{"decimal mark alone", Locale::English, ".", false, 0.0},
    RuleCase{"leading period", Locale::English, ".5", true, 0.5},
    RuleCase{"trailing period", Locale::English, "5.", true, 5.0},
    RuleCase{"plus sign", Locale::English, "+7", true, 7.0},
    RuleCase{"two signs", Locale::English, "+-5", false, 0.0},
    RuleCase{"two signs with group marks", Locale::Polish, "+-2\u202F000", false, 0.0},
    RuleCase{"minus sign", Locale::English, "-2.5", true, -2.5},
    RuleCase{"negative zero keeps its sign", Locale::English, "-0", true, -0.0},
    RuleCase{"blank between digits", Locale::English, "1 2", false, 12.0},
    RuleCase{"tabs and line feeds anywhere", Locale::English, "\t1\n2 . 5\t", false, 12.5},
    RuleCase{"carriage return ends the number", Locale::English, "1\r2", false, 1.0},
    RuleCase{"letters after the number: not a number, the rest ignored", Locale::English, "12abc", false, 12.0},
    RuleCase{"exponent", Locale::English, "1E3", true, 1000.0},
    RuleCase{"lower-case exponent with sign", Locale::English, "25e-1", true, 2.5},
    RuleCase{"blanks inside the exponent", Locale::English, "1 E - 2", false, 0.01},
    RuleCase{"exponent without digits", Locale::English, "5E", false, 5.0},
    RuleCase{"exponent sign without digits", Locale::English, "5e+x", false, 5.0},
    RuleCase{"grouped thousands", Locale::English, "1,000", true, 1000.0},
    RuleCase{"group of two digits: not a number, the mark passed over", Locale::English, "1,5", false, 15.0},
    RuleCase{"group mark not followed by a digit", Locale::English, "1,,000", false, 1.0},
    RuleCase{"group mark before any digit", Locale::English, ",5", false, 0.0},
    RuleCase{"group mark in the fraction ends it", Locale::English, "1.5,5", false, 1.5},
    RuleCase{"two decimal marks", Locale::English, "1.2.3", false, 1.2},
    RuleCase{"the program's own result in Polish", Locale::Polish, "12,56", true, 12.56},
    RuleCase{"period is no decimal mark in Polish", Locale::Polish, "12.56", false, 12.0},
    RuleCase{"no-break space groups", Locale::Polish, "1\u00A0000,5", true, 1000.5},
    RuleCase{"typed blank in Polish", Locale::Polish, " 1 000,5 ", true, 1000.5},
    RuleCase{"German grouping", Locale::German, "1.000,5", true, 1000.5},
    RuleCase{"German decimal typed as period", Locale::German, "4.5", false, 45.0},
    RuleCase{"French grouping", Locale::French, "1\u202F234,5", true, 1234.5},
    RuleCase{"Swiss grouping", Locale::SwissGerman, "1\u2019234.5", true, 1234.5},
    RuleCase{"typed apostrophe for the quotation mark", Locale::SwissGerman, "1'234.5", true, 1234.5},
    RuleCase{"apostrophe is nothing in English", Locale::English, "1'234", false, 1.0},
    RuleCase{"line feeds inside a malformed character do not join it", Locale::French, "1\xE2\x80\n\xAF" "234", false, 1.0},
    RuleCase{"no hexadecimal", Locale::English, "0x10", false, 0.0},
    RuleCase{"no infinity word", Locale::English, "inf", false, 0.0},
    RuleCase{"no nan word", Locale::English, "nan", false, 0.0},
    RuleCase{"full-width digit", Locale::English, "\uFF11", true, 1.0},
    RuleCase{"full-width digits, mark, sign and exponent", Locale::English, "\uFF0D\uFF11\uFF12\uFF0E\uFF15\uFF25\uFF0B\uFF12", true, -1250.0},
    RuleCase{"ideographic spaces between full-width digits", Locale::English, "\u3000\uFF11\u3000\uFF12", false, 12.0},
    RuleCase{"full-width comma as the Polish decimal mark", Locale::Polish, "\uFF11\uFF0C\uFF15", true, 1.5},
    RuleCase{"full-width and ASCII digits mixed", Locale::English, "\uFF112", false, 1.0},
    RuleCase{"ASCII and full-width digits mixed", Locale::English, "1\uFF12", false, 1.0},
    RuleCase{"full-width digits take the Latin-digit marks", Locale::Arabic, "\uFF12\uFF0E\uFF15", true, 2.5},
    RuleCase{"correctly rounded", Locale::English, "0.1", true, 0.1},
    RuleCase{"halfway rounds to even", Locale::English, "9007199254740993", true, 9007199254740992.0},
    RuleCase{"largest double", Locale::English, "1.7976931348623157E308", true, 1.7976931348623157e308},
    RuleCase{"beyond the range: not a number, infinity", Locale::English, "1E400", false, kInf},
    RuleCase{"just past the largest double", Locale::English, "1.8e308", false, kInf},
    RuleCase{"negative overflow", Locale::English, "-1E400", false, -kInf},
    RuleCase{"smallest subnormal", Locale::English, "4.9E-324", true, std::numeric_limits<double>::denorm_min()},
    RuleCase{"too small for a double reads as zero", Locale::English, "1E-400", true, 0.0},
    RuleCase{"negative underflow gives negative zero", Locale::English, "-2e-324", true, -0.0},
    RuleCase{"huge exponent", Locale::English, "1e99999999999999999999999999", false, kInf},
    RuleCase{"huge negative exponent", Locale::English, "1e-99999999999999999999999999", true, 0.0},
    RuleCase{"zero with huge exponent", Locale::English, "0e99999999999999999999", true, 0.0},
    RuleCase{"many leading zeros", Locale::English, "0000000000000000000000000000000000001.5", true, 1.5},
    RuleCase{"many fraction zeros then exponent", Locale::English, "0." + std::string(500, '0') + "1e501", true, 1.0},
    RuleCase{"long run of digits", Locale::English, std::string(400, '1') + "e-399", true, 10.0 / 9.0},
    RuleCase{"million leading zeros made up by the exponent", Locale::English, "0." + std::string(1'000'000, '0') + "15e1000001", true, 1.5},
    RuleCase{"million digits made up by the exponent", Locale::English, "12" + std::string(999'998, '0') + "e-999999", true, 1.2},
    RuleCase{"one digit made up by a long exponent", Locale::English, "0." + std::string(1'000'000, '0') + "7e1000001", true, 7.0},
    RuleCase{"text of 100,000 digits", Locale::English, "1" + std::string(100000, '0') + "e-100000", true, 1.0},
    RuleCase{"100,000 blanks between digits", Locale::English, "4" + std::string(100000, ' ') + "2", false, 42.0},
    RuleCase{"100,000 group marks", Locale::English, "1" + std::string(100000, ','), false, 1.0},
    RuleCase{"line feed before the sign", Locale::English, "\n-12", false, -12.0},
    RuleCase{"subnormal read by the full rule", Locale::English, " 1E-310", true, 1e-310},
    RuleCase{"exponent of thousands", Locale::English, "1E3000", false, kInf},
    RuleCase{"Indian grouping", Locale::Hindi, "1,00,000", true, 100000.0},
    RuleCase{"Swedish minus sign", Locale::Swedish, "\u22123,5", true, -3.5},
    RuleCase{"Swedish exponent", Locale::Swedish, "1\u00D710^+20", true, 1e20},
    RuleCase{"blanks between the characters of an exponent symbol", Locale::Swedish, "1 \u00D7 1 0 ^ 3", false, 1000.0},
    RuleCase{"Hebrew minus with its direction mark", Locale::Hebrew, "\u200E-3.5", true, -3.5},
    RuleCase{"a direction mark is nothing in English", Locale::English, "\u200E-3.5", false, 0.0},
    RuleCase{"U+2212 is no sign in English", Locale::English, "\u22123", false, 0.0},
    RuleCase{"Arabic digits and decimal mark", Locale::Arabic, "\u0661\u0662\u066B\u0665\u0666", true, 12.56},
    RuleCase{"Arabic grouping", Locale::Arabic, "\u0661\u066C\u0662\u0663\u0664\u066C\u0665\u0666\u0667\u066B\u0665", true, 1234567.5},
    RuleCase{"Arabic minus with its letter mark", Locale::Arabic, "\u061C-\u0663\u066B\u0665", true, -3.5},
    RuleCase{"ASCII digits in Arabic", Locale::Arabic, "12\u066B5", true, 12.5},
    RuleCase{"Latin-digit marks in Arabic", Locale::Arabic, "1,234.5", true, 1234.5},
    RuleCase{"period in Arabic: Latin-digit marks are not for Arabic digits", Locale::Arabic, "\u0661.\u0665", false, 1.0},
    RuleCase{"a Latin-digit decimal mark that is the locale's own group mark stays a group mark", Locale::Clash, "1.5", false, 15.0},
    RuleCase{"a Latin-digit mark that is the locale's own decimal mark stays one", Locale::Clash, "1,234", true, 1.234},
    RuleCase{"Arabic and ASCII digits mixed", Locale::Arabic, "\u06612", false, 1.0},
    RuleCase{"exponent digits of the other kind are no exponent", Locale::Arabic, "\u0661E+20", false, 1.0},
    RuleCase{"Arabic exponent", Locale::Arabic, "\u0661\u0627\u0633\u061C+\u0662\u0660", true, 1e20},
    RuleCase{"Persian minus and exponent", Locale::Persian, "\u200E\u2212\u06F2\u066B\u06F5\u00D7\u06F1\u06F0^\u200E\u2212\u06F0\u06F7", true, -2.5e-7},
    RuleCase{"Persian minus without its mark", Locale::Persian, "\u2212\u06F3", true, -3.0},
    RuleCase{"marks on both sides of the minus", Locale::Pashto, "\u200E-\u200E\u06F3\u066B\u06F5", true, -3.5},
    RuleCase{"Bengali digits with Indian grouping", Locale::Bengali, "\u09E7,\u09E6\u09E6,\u09E6\u09E6\u09E6", true, 100000.0},
    RuleCase{"Chakma digits outside the BMP", Locale::Chakma, "\U00011137\U00011138.\U0001113B", true, 12.5},
    RuleCase{"a cut Chakma digit ends the number", Locale::Chakma, "\U00011137\xF0\x91\x84", false, 1.0},
    RuleCase{"blanks only", Locale::English, "   ", false, 0.0},
    RuleCase{"blanks around", Locale::English, "  3.5  ", true, 3.5},
    RuleCase{"tab around", Locale::English, "\t3", false, 3.0},
    RuleCase{"sign and decimal mark only", Locale::English, "-.", false, 0.0},
    RuleCase{"signs", Locale::English, "+.5", true, 0.5},
    RuleCase{"exponent with sign", Locale::English, "-1.5e-3", true, -0.0015},
    RuleCase{"exponent sign without digits", Locale::English, "5E+", false, 5.0},
    RuleCase{"two signs", Locale::English, "--1", false, 0.0},
    RuleCase{"grouped millions with fraction", Locale::English, "-12,345,678.5", true, -12345678.5},
    RuleCase{"first group of any length", Locale::English, "1234,567", true, 1234567.0},
    RuleCase{"group of four digits", Locale::English, "1,0000", false, 10000.0},
    RuleCase{"group mark before the exponent", Locale::English, "1,000e3", true, 1e+06},
    RuleCase{"group mark at the start", Locale::English, ",000", false, 0.0},
    RuleCase{"group mark at the end", Locale::English, "1,", false, 1.0},
    RuleCase{"group mark in the fraction", Locale::English, "1.000,000", false, 1.0},
    RuleCase{"comma in Polish", Locale::Polish, "1,5", true, 1.5},
    RuleCase{"period in Polish", Locale::Polish, "1.5", false, 1.0},
    RuleCase{"no-break space in Polish", Locale::Polish, "1\u00A0000", true, 1000.0},
    RuleCase{"typed blank before two digits", Locale::Polish, "1 00", false, 100.0},
    RuleCase{"typed blank in French", Locale::French, "1 234,5", true, 1234.5},
    RuleCase{"hexadecimal", Locale::English, "0x1A", false, 0.0},
    RuleCase{"currency sign", Locale::English, "$5", false, 0.0},
    RuleCase{"parentheses", Locale::English, "(5)", false, 0.0},
    RuleCase{"largest double", Locale::English, "1.7976931348623157e308", true, 1.7976931348623157e+308},
    RuleCase{"largest double written with 15 digits", Locale::English, "1.79769313486232E+308", false, kInf},
    RuleCase{"long digits beyond the range", Locale::English, std::string(400, '9'), false, kInf},
    RuleCase{"300 digits, read without their value", Locale::English, std::string(300, '9'), true, 1e+300},
    RuleCase{"308 digits, the largest that stay within range", Locale::English, std::string(308, '9'), true, 1e+308},
    RuleCase{"309 digits, just beyond the range", Locale::English, std::string(309, '9'), false, kInf},
    RuleCase{"100,000 digits within range", Locale::English, "0." + std::string(100000, '5'), true, 0.5555555555555556},
    RuleCase{"100,000 blanks around", Locale::English, std::string(100000, ' ') + "7" + std::string(100000, ' '), true, 7.0},
    RuleCase{"Indian grouping with a fraction", Locale::Hindi, "-12,34,567.5", true, -1234567.5},
    RuleCase{"ten crore", Locale::Hindi, "10,00,00,000", true, 1e+08},
    RuleCase{"highest Indian group of any length", Locale::Hindi, "100,000", true, 1e+05},
    RuleCase{"lowest Indian group of two", Locale::Hindi, "1,000,00", false, 1e+05},
    RuleCase{"Indian grouping in English", Locale::English, "12,34,567", false, 1234567.0},
    RuleCase{"ASCII minus in Swedish", Locale::Swedish, "-3,5", true, -3.5},
    RuleCase{"Swedish exponent with its minus", Locale::Swedish, "-2,5\u00D710^\u221207", true, -2.5e-07},
    RuleCase{"minus sign after the number", Locale::Swedish, "3,5\u2212", false, 3.5},
    RuleCase{"two minus signs", Locale::Swedish, "\u2212\u22123", false, 0.0},
    RuleCase{"another direction mark before the minus", Locale::Hebrew, "\u200F-3.5", true, -3.5},
    RuleCase{"Hebrew exponent sign with its mark", Locale::Hebrew, "1E\u200E+20", true, 1e+20},
    RuleCase{"a direction mark alone", Locale::Hebrew, "\u200E3.5", false, 0.0},
    RuleCase{"Arabic group of two", Locale::Arabic, "\u0661\u066C\u0662\u0663", false, 123.0},
    RuleCase{"ASCII and Arabic digits mixed", Locale::Arabic, "1\u0662", false, 1.0},
    RuleCase{"E with Arabic digits", Locale::Arabic, "\u0661E+\u0662\u0660", true, 1e+20},
    RuleCase{"Arabic digits in English", Locale::English, "\u0661\u0662", false, 0.0},
    RuleCase{"Persian minus after the number", Locale::Persian, "\u06F3\u200E\u2212", false, 3.0},
    RuleCase{"Chakma digits outside the BMP", Locale::Chakma, "\U00011137,\U00011138\U00011139,\U0001113A\U0001113B\U0001113C.\U0001113B", true, 123456.5},
    RuleCase{"full-width digits", Locale::English, "\uFF11\uFF12", true, 12.0},
    RuleCase{"full-width number with sign, mark and exponent", Locale::English, "\uFF0D\uFF11\uFF0E\uFF15\uFF45\uFF0D\uFF13", true, -0.0015},
    RuleCase{"full-width groups", Locale::English, "\uFF11\uFF0C\uFF10\uFF10\uFF10", true, 1000.0},
    RuleCase{"ideographic spaces around", Locale::English, "\u3000\uFF11\uFF12\u3000", true, 12.0},
    RuleCase{"ideographic space typed for the Polish group mark", Locale::Polish, "\uFF11\u3000\uFF10\uFF10\uFF10", true, 1000.0},
    RuleCase{"ideographic space between digits in English", Locale::English, "\uFF11\u3000\uFF12", false, 12.0},
    RuleCase{"full-width and Arabic digits mixed", Locale::Arabic, "\uFF11\u0662", false, 1.0},
    RuleCase{"ASCII digits with full-width marks", Locale::Polish, "1\uFF0C5", true, 1.5},
    RuleCase{"full-width form of no mark of the locale", Locale::English, "1\uFF0F2", false, 1.0},
    RuleCase{"Latin-digit decimal mark in Arabic", Locale::Arabic, "2.5", true, 2.5},
    RuleCase{"Latin-digit decimal mark in Persian", Locale::Persian, "2.5", true, 2.5},
    RuleCase{"Latin-digit groups misplaced in Arabic", Locale::Arabic, "12,34.5", false, 1234.5},
    RuleCase{"Arabic digits keep their own marks", Locale::Arabic, "\u0662.\u0665", false, 2.0},
    RuleCase{"a Latin-digit group mark that is the locale's own decimal mark is refused as one", Locale::Clash, "1,234.5", false, 1.234},
    RuleCase{"Dhivehi lakh grouping", Locale::Dhivehi, "1,23,45,678.5", true, 12345678.5},
    RuleCase{"Dhivehi highest group of any length", Locale::Dhivehi, "100,000", true, 100000.0},
    RuleCase{"Dhivehi groups of three above the lowest", Locale::Dhivehi, "12,345,678", false, 12345678.0},
    RuleCase{"Dhivehi lowest group of two", Locale::Dhivehi, "1,000,00", false, 100000.0},
    RuleCase{"Ukrainian exponent letter as Qt 6.11 writes it", Locale::Ukrainian, "-2,5\u0435-07", true, -2.5e-7},
    RuleCase{"Ukrainian exponent letter as Qt gives it", Locale::Ukrainian, "1\u0415+20", true, 1e20},
    RuleCase{"a Latin e in Ukrainian", Locale::Ukrainian, "1e3", true, 1000.0},
    RuleCase{"a Cyrillic exponent letter is nothing in English", Locale::English, "1\u0435+20", false, 1.0},
    RuleCase{"Adlam exponent letter as Qt 6.11 writes it", Locale::Adlam, "\U0001E951\U0001E92B+\U0001E952\U0001E950", true, 1e20},
    RuleCase{"Adlam capital exponent letter", Locale::Adlam, "-\U0001E952.\U0001E955\U0001E909-\U0001E957", true, -2.5e-7},
    RuleCase{"Adlam groups", Locale::Adlam, "\U0001E951\u2E41\U0001E952\U0001E953\U0001E954.\U0001E955", true, 1234.5},
    RuleCase{"Adlam exponent letter with ASCII exponent digits", Locale::Adlam, "\U0001E951\U0001E92B+20", false, 1.0}),
    testing::NameFromWhy());
// clang-format on

// A text that owns no characters at all, as an empty std::string_view: no
// number, and nothing read or copied from it (the sanitizer build holds the
// rules to that).
TEST(ReadingRules, TextWithoutCharacters) {
    // Differs from the row "empty text": an empty std::string still points at its terminator,
    // while a default std::string_view holds a null pointer and the length 0. Code that looks at
    // the first character before the length would pass that row and fail here.
    OnBothPaths(ConventionsOf(Locale::English), [](const NumberRules& rules) {
        EXPECT_FALSE(rules.IsNumberText(std::string_view()));
        // Plain zero, not negative zero: SameDouble would tell them apart.
        EXPECT_TRUE(SameDouble(0.0, rules.LeadingNumberValue(std::string_view())));
        // An empty optional and not one that holds 0, since a caller could not tell the latter
        // from a typed "0".
        EXPECT_FALSE(rules.NumberOf(std::string_view()));
    });
}

// ---------------------------------------------------------------- NumberToText

struct TextCase {
    // Serves as the test's name and as the message, as in RuleCase.
    const char* why;
    Locale locale;
    // Given as the double nearest the literal, often with more digits than are written:
    // 0.031400000000000004 has to come out as "0.0314".
    double value;
    // At most 15 significant digits, without group marks. Rounding comes before the choice of
    // form: 999999999999999.9 rounds to 1000000000000000, which has 16 digits, and is therefore
    // written "1E+15", while 999999999999999 stays as it is. At the small end 0.0001 is written
    // out and 0.00001 becomes "1E-05", with two digits in the exponent.
    std::string expected;
    // Prints a row by its reason, as for RuleCase.
    friend std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.why; }
};

// A class apart from ReadingRulesTest because the type of the row is part of the fixture, and one
// fixture takes one type.
class NumberToTextTest : public ::testing::TestWithParam<TextCase> {};

// Compares whole strings, so the digits, the decimal mark, the sign and the form of the exponent
// all have to match byte for byte.
TEST_P(NumberToTextTest, WritesTheResult) {
    const TextCase& c = GetParam();
    // Writing takes the conventions themselves and no NumberRules, so there are no two paths to
    // run here as there are for reading.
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

// Runs for each pair of a locale and a value: 16 locales and 11 values make 176 tests. It needs no
// expected texts, only that writing and reading agree, so a new locale can be covered by adding it
// to the list.
TEST_P(RoundTripTest, WrittenNumberReadsBack) {
    // Picking by type works because the tuple holds each type once. The same conventions serve
    // both directions, as they must: a Polish "1,5" read by the English rules would give 15.
    const NumericConventions conventions = ConventionsOf(std::get<Locale>(GetParam()));
    const double value = std::get<double>(GetParam());  // a variable of its own, for the lambda
    // Written once, outside the checks, so that both paths read the very same text.
    const std::string text = NumberToText(value, conventions);
    OnBothPaths(conventions, [&](const NumberRules& rules) {
        // Asked separately because LeadingNumberValue alone would accept a text with something
        // unreadable after the number, as it does with "12abc".
        EXPECT_TRUE(rules.IsNumberText(text)) << text;
        // An exact comparison, which holds because the values listed have at most 15 significant
        // digits, as many as are written. The largest double has more: it is written
        // "1.79769313486232E+308", which is rounded up and reads back as infinity, so the list has
        // 1.7976931348623e308 instead. This comparison takes 0 and -0 as equal, and NumberToText
        // writes both as "0", so a negative zero would not come back with its sign.
        EXPECT_EQ(value, rules.LeadingNumberValue(text)) << text;
    });
}

// A table, one row a line: kept as written.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RoundTripTest, ::testing::Combine(
    ::testing::Values(Locale::English, Locale::Polish, Locale::German, Locale::French, Locale::SwissGerman,
                      Locale::Hindi, Locale::Swedish, Locale::Hebrew, Locale::Arabic, Locale::Persian,
                      Locale::Pashto, Locale::Bengali, Locale::Chakma, Locale::Dhivehi, Locale::Ukrainian,
                      Locale::Adlam),
    ::testing::Values(12.56, 3.14, 0.785, -12.0, 1e15, 1.23456789012345e17, 1e-5, 0.0314, 123456789.125,
                      1.7976931348623e308, 0.0)));
// clang-format on

}  // namespace
}  // namespace area
