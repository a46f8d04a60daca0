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

#include "area/number_rules.h"
#include "oracle.h"

namespace {

// The number an accepted text stands for: blanks around it dropped, every
// group mark dropped, the decimal mark turned into a period.
double AcceptedValue(const std::string& text, const area::NumericConventions& conventions) {
    std::string plain;
    const std::string typed = oracle::TypedStandIn(conventions.groupMark);
    std::size_t i = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ') + 1;
    while (i < end) {
        if (oracle::StartsWith(text, i, conventions.decimalMark)) {
            plain += '.';
            i += conventions.decimalMark.size();
        } else if (oracle::StartsWith(text, i, conventions.groupMark)) {
            i += conventions.groupMark.size();
        } else if (oracle::StartsWith(text, i, typed)) {
            i += typed.size();
        } else if (text[i] == '+') {
            ++i;
        } else {
            plain += text[i++];
        }
    }
    return oracle::ReadPlain(plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 2048) return 0;  // std::regex recurses once per character
    const std::uint8_t selector = data[0] % 5;
    static const std::regex grammars[5] = {
        oracle::NumberGrammar(oracle::PickConventions(0)), oracle::NumberGrammar(oracle::PickConventions(1)),
        oracle::NumberGrammar(oracle::PickConventions(2)), oracle::NumberGrammar(oracle::PickConventions(3)),
        oracle::NumberGrammar(oracle::PickConventions(4))};
    const area::NumericConventions conventions = oracle::PickConventions(selector);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const bool accepted = area::IsNumberText(text, conventions);
    const bool grammatical = std::regex_match(text, grammars[selector]);
    const bool expected = grammatical && std::isfinite(AcceptedValue(text, conventions));
    if (accepted != expected) {
        std::fprintf(stderr, "IsNumberText %d, grammar %d, reference %d\n", accepted, grammatical, expected);
        std::abort();
    }
    if (accepted) {
        const double value = area::LeadingNumberValue(text, conventions);
        const double read = AcceptedValue(text, conventions);
        if (!std::isfinite(value) ||
            std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(read)) {
            std::fprintf(stderr, "accepted text reads %.17g, the test read %.17g\n", value, read);
            std::abort();
        }
    }
    return 0;
}
