// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "area/calculation.h"

#include <cmath>
#include <optional>

namespace area {

// Turns three entry texts and a shape into an outcome, testing entries first, then the shape, then
// the range. A bad entry is therefore rejected even when no shape is chosen.
CalculationResult Calculate(const CalculationInput& input, const NumberRules& rules) {
    using Outcome = CalculationResult::Outcome;

    // Every entry box must hold a number, the hidden ones included.
    const std::optional<double> sideA = rules.NumberOf(input.sideA);
    const std::optional<double> sideB = rules.NumberOf(input.sideB);
    const std::optional<double> radius = rules.NumberOf(input.radius);
    if (!sideA || !sideB || !radius) return {Outcome::RejectEntries, {}};

    double area = 0.0;
    switch (input.shape) {
    case Shape::Rectangle:
        area = *sideA * *sideB;
        break;
    case Shape::Circle:
        // The square is taken and rounded first, then scaled: radius 2 gives 3.14 * 4 = 12.56.
        area = kCircleFactor * (*radius * *radius);
        break;
    case Shape::None:
        return {Outcome::Nothing, {}};
    }
    // NumberOf gives only finite values, but their product can still overflow: sides of 1e200 each
    // multiply to infinity.
    if (!std::isfinite(area)) return {Outcome::AreaOutOfRange, {}};
    return {Outcome::Area, rules.NumberToText(area)};
}

}  // namespace area
