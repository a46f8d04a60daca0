// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation on any three entry texts: never a crash, never a
// non-finite area, and an area exactly when all three texts pass the test.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "area/calculation.h"
#include "oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const area::NumericConventions conventions = oracle::PickConventions(data[0]);
    const area::Shape shape = static_cast<area::Shape>(data[1] % 3);
    // The three texts, separated by the byte 0x00.
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string_view texts[3];
    for (auto& text : texts) {
        const std::size_t end = rest.find('\0');
        text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    const area::CalculationResult result =
        area::Calculate({texts[0], texts[1], texts[2], shape}, area::NumberRules(conventions));

    using Outcome = area::CalculationResult::Outcome;
    bool allNumbers = true;
    for (auto text : texts) allNumbers = allNumbers && area::IsNumberText(text, conventions);
    const bool expectRejection = !allNumbers;
    if ((result.outcome == Outcome::RejectEntries) != expectRejection) std::abort();
    if (allNumbers && (shape == area::Shape::None) != (result.outcome == Outcome::Nothing)) std::abort();
    if (result.outcome == Outcome::Area) {
        const double area = area::LeadingNumberValue(result.areaText, conventions);
        if (!std::isfinite(area) || !area::IsNumberText(result.areaText, conventions)) {
            std::fprintf(stderr, "area text \"%s\"\n", result.areaText.c_str());
            std::abort();
        }
    }
    if (result.outcome != Outcome::Area && !result.areaText.empty()) std::abort();
    return 0;
}
