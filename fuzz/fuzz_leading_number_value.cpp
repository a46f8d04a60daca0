// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// LeadingNumberValue against the plain reference on well-formed UTF-8: the
// same double, bit for bit; on any bytes, no crash.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "area/number_rules.h"
#include "oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const area::NumericConventions conventions = oracle::PickConventions(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const double value = area::LeadingNumberValue(text, conventions);
    if (std::isnan(value)) {
        std::fprintf(stderr, "NaN\n");
        std::abort();
    }
    // The rule reads characters: a line feed inside the bytes of one
    // character of malformed text does not join them as the reference would.
    if (!oracle::ValidUtf8(text)) return 0;
    const double expected = oracle::LeadingValue(text, conventions);
    if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(expected)) {
        std::fprintf(stderr, "value %.17g, reference %.17g\n", value, expected);
        std::abort();
    }
    return 0;
}
