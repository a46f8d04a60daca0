// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "area/calculation.h"

#include <gtest/gtest.h>

#include <bit>

#include <string>

#include "conventions_fixture.h"

namespace area {
namespace {

using testing::ConventionsOf;
using testing::Locale;
using Outcome = CalculationResult::Outcome;

// Puts the texts of the two side boxes and the radius box, a shape and a locale through Calculate,
// and compares the outcome and the written area with those of the table's row. The rules are built
// from the row's locale, so reading the entries, multiplying and writing the area are checked as
// one. A box the shape does not use must still hold a number, so some rows reject a rectangle for
// its radius. A test of its own pins the circle's factor and the order of its multiplications,
// which a text of 15 digits cannot show.
struct CalculationCase {
    // Becomes the test's name through NameFromWhy, and is the message when a check fails.
    const char* why;
    Locale locale;
    Shape shape;
    std::string sideA, sideB, radius;
    Outcome outcome;
    // Written with the locale's decimal mark, so 12.56 is "12,56" in Polish. Empty in the rows
    // whose outcome is not Area.
    std::string areaText;
    // GoogleTest finds this through the argument's type and prints the row by its reason.
    friend std::ostream& operator<<(std::ostream& out, const CalculationCase& c) { return out << c.why; }
};

class CalculationTest : public ::testing::TestWithParam<CalculationCase> {};

TEST_P(CalculationTest, DecidesTheResult) {
    const CalculationCase& c = GetParam();
    // The order here is not the order of the row: the shape comes last. The three texts have one
    // type, so a radius swapped with a side would still compile.
    const CalculationResult result =
        Calculate({c.sideA, c.sideB, c.radius, c.shape}, NumberRules(ConventionsOf(c.locale)));
    // EXPECT rather than ASSERT, so a wrong outcome does not keep the text from being compared as
    // well.
    EXPECT_EQ(c.outcome, result.outcome) << c.why;
    EXPECT_EQ(c.areaText, result.areaText) << c.why;
}

constexpr Shape kRect = Shape::Rectangle;
constexpr Shape kCircle = Shape::Circle;

// A table, one row a line: kept as written.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CalculationTest, ::testing::Values(
    CalculationCase{"all boxes empty", Locale::English, kRect, "", "", "", Outcome::RejectEntries, ""},
    CalculationCase{"hidden radius box empty", Locale::English, kRect, "3", "4", "", Outcome::RejectEntries, ""},
    CalculationCase{"hidden side box empty", Locale::English, kCircle, "", "4", "2", Outcome::RejectEntries, ""},
    CalculationCase{"rectangle", Locale::English, kRect, "3", "4", "7", Outcome::Area, "12"},
    CalculationCase{"circle", Locale::English, kCircle, "3", "4", "2", Outcome::Area, "12.56"},
    CalculationCase{"circle in Polish", Locale::Polish, kCircle, "3", "4", "2", Outcome::Area, "12,56"},
    CalculationCase{"radius 1", Locale::English, kCircle, "0", "0", "1", Outcome::Area, "3.14"},
    CalculationCase{"radius 10", Locale::English, kCircle, "0", "0", "10", Outcome::Area, "314"},
    CalculationCase{"radius 0.5", Locale::English, kCircle, "0", "0", "0.5", Outcome::Area, "0.785"},
    CalculationCase{"radius 0.1 cut to 15 digits", Locale::English, kCircle, "0", "0", "0.1", Outcome::Area, "0.0314"},
    CalculationCase{"negative radius is squared", Locale::English, kCircle, "0", "0", "-2", Outcome::Area, "12.56"},
    CalculationCase{"negative side", Locale::English, kRect, "-3", "4", "0", Outcome::Area, "-12"},
    CalculationCase{"zero side and negative side", Locale::English, kRect, "0", "-3", "0", Outcome::Area, "0"},
    CalculationCase{"zero radius", Locale::English, kCircle, "1", "1", "0", Outcome::Area, "0"},
    CalculationCase{"letters after a number", Locale::English, kRect, "12abc", "4", "1", Outcome::RejectEntries, ""},
    CalculationCase{"Polish fraction", Locale::Polish, kRect, "1,5", "2", "1", Outcome::Area, "3"},
    CalculationCase{"comma fraction in English", Locale::English, kRect, "1,5", "2", "1", Outcome::RejectEntries, ""},
    CalculationCase{"English thousands", Locale::English, kRect, "1,000", "2", "1", Outcome::Area, "2000"},
    CalculationCase{"German thousands and fraction", Locale::German, kRect, "1.000,5", "2", "1", Outcome::Area, "2001"},
    CalculationCase{"the Polish result typed back", Locale::Polish, kRect, "12,56", "1", "1", Outcome::Area, "12,56"},
    CalculationCase{"blanks around", Locale::English, kRect, "  3 ", " 4", "1 ", Outcome::Area, "12"},
    CalculationCase{"exponent", Locale::English, kRect, "1E3", "2", "1", Outcome::Area, "2000"},
    CalculationCase{"10 to the 15th", Locale::English, kRect, "10000000", "100000000", "1", Outcome::Area, "1E+15"},
    CalculationCase{"entry beyond the range", Locale::English, kRect, "1E400", "1", "1", Outcome::RejectEntries, ""},
    CalculationCase{"product beyond the range", Locale::English, kRect, "1E200", "1E200", "1", Outcome::AreaOutOfRange, ""},
    CalculationCase{"square beyond the range", Locale::English, kCircle, "1", "1", "1E160", Outcome::AreaOutOfRange, ""},
    CalculationCase{"3.14 times the square beyond the range", Locale::English, kCircle, "1", "1", "1.3E154",
                    Outcome::AreaOutOfRange, ""},
    CalculationCase{"product too small reads as zero", Locale::English, kRect, "1E-200", "-1E-200", "1", Outcome::Area, "0"},
    CalculationCase{"no shape chosen", Locale::English, Shape::None, "3", "4", "2", Outcome::Nothing, ""},
    CalculationCase{"no shape chosen, bad entries", Locale::English, Shape::None, "x", "4", "2", Outcome::RejectEntries, ""}),
    testing::NameFromWhy());
// clang-format on

// The circle's factor is the double nearest 3.14, and the square comes first.
TEST(CalculationConstant, CircleUsesSquareThenFactor) {
    // Compared as bits because a neighbouring double would also be written as 3.14 at 15 digits.
    EXPECT_EQ(0x40091EB851EB851FULL, std::bit_cast<unsigned long long>(kCircleFactor));
    const double r = 0.1;
    // Multiplication of doubles is not associative, so the grouping can decide the last bit. The
    // expected value shows the rounding that remains: the table's row with radius 0.1 takes the
    // same number through Calculate, where the 15 digits leave "0.0314".
    EXPECT_EQ(0.031400000000000004, kCircleFactor * (r * r));
}

}  // namespace
}  // namespace area
