// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "area/calculation.h"

#include <cmath>

namespace area {

CalculationResult Calculate(const CalculationInput& input, const NumericConventions& conventions) {
    using Outcome = CalculationResult::Outcome;

    // Every entry box must hold a number, the hidden ones included.
    const bool sideAIsNumber = IsNumberText(input.sideA, conventions);
    const bool sideBIsNumber = IsNumberText(input.sideB, conventions);
    const bool radiusIsNumber = IsNumberText(input.radius, conventions);
    if (!sideAIsNumber || !sideBIsNumber || !radiusIsNumber) return {Outcome::RejectEntries, {}};

    double area = 0.0;
    switch (input.shape) {
    case Shape::Rectangle:
        area = LeadingNumberValue(input.sideA, conventions) * LeadingNumberValue(input.sideB, conventions);
        break;
    case Shape::Circle: {
        const double radius = LeadingNumberValue(input.radius, conventions);
        area = kCircleFactor * (radius * radius);
        break;
    }
    case Shape::None:
        return {Outcome::Nothing, {}};
    }
    if (!std::isfinite(area)) return {Outcome::AreaOutOfRange, {}};
    return {Outcome::Area, NumberToText(area, conventions)};
}

}  // namespace area
