// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a press of the calculate button decides, from the three entry texts
// and the chosen shape. The window applies the result and words it for the
// user; it does no arithmetic and no number testing of its own.
#pragma once

#include <string>
#include <string_view>

#include "area/number_rules.h"

namespace area {

enum class Shape { None, Rectangle, Circle };

// The constant that stands for pi in the circle's area.
inline constexpr double kCircleFactor = 3.14;

struct CalculationInput {
    std::string_view sideA;   // Text1
    std::string_view sideB;   // Text2
    std::string_view radius;  // Text3
    Shape shape = Shape::None;
};

struct CalculationResult {
    enum class Outcome {
        Area,            // show areaText in the result box
        RejectEntries,   // an entry is not a number: say so, then empty the three entry boxes
        AreaOutOfRange,  // the area is beyond the range of a double: say so, then empty the result box
        Nothing,         // no shape chosen: change nothing
    };
    Outcome outcome = Outcome::Nothing;
    std::string areaText;  // set for Outcome::Area only
};

// The area of the chosen shape: side a times side b, or 3.14 times the
// square of the radius. All three entry texts must be numbers by the user's
// rules, whichever shape is chosen; each is read once.
CalculationResult Calculate(const CalculationInput& input, const NumberRules& rules);

}  // namespace area
