// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// IsNumberText against the grammar as a regular expression (plus the rule
// that the value must be finite), and, for every accepted text, the value
// rule giving exactly the number that the test read.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "area/number_rules.h"
#include "oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 2048) return 0;  // std::regex recurses once per character
    const std::uint8_t selector = data[0] % oracle::kLocales;
    static const std::vector<std::regex> grammars = [] {
        std::vector<std::regex> all;
        for (int locale = 0; locale < oracle::kLocales; ++locale)
            all.push_back(oracle::NumberGrammar(oracle::PickConventions(static_cast<std::uint8_t>(locale))));
        return all;
    }();
    const area::NumericConventions conventions = oracle::PickConventions(selector);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const bool accepted = area::IsNumberText(text, conventions);
    const bool grammatical = std::regex_match(oracle::WithAsciiForms(text), grammars[selector]);
    const bool expected = grammatical && std::isfinite(oracle::AcceptedValue(text, conventions));
    if (accepted != expected) {
        std::fprintf(stderr, "IsNumberText %d, grammar %d, reference %d\n", accepted, grammatical, expected);
        std::abort();
    }
    if (accepted) {
        const double value = area::LeadingNumberValue(text, conventions);
        const double read = oracle::AcceptedValue(text, conventions);
        if (!std::isfinite(value) ||
            std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(read)) {
            std::fprintf(stderr, "accepted text reads %.17g, the test read %.17g\n", value, read);
            std::abort();
        }
    }
    return 0;
}
