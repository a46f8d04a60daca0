// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// NumberToText on any double: at most 15 significant digits, no trailing
// zero, never "-0"; read back in the same conventions it passes the test and
// lies within half a unit of its 15th digit (except where that rounding
// lies beyond the largest double); a double of 15 or fewer significant
// digits reads back exactly.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "area/number_rules.h"
#include "oracle.h"

namespace {

[[noreturn]] void Fail(const char* what, double value, const std::string& text) {
    std::fprintf(stderr, "%s: %.17g written as \"%s\"\n", what, value, text.c_str());
    std::abort();
}

bool HasAtMost15Digits(double value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    double back = 0.0;
    std::from_chars(buffer, end, back);
    return back == value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const area::NumericConventions conventions = oracle::PickConventions(data[0]);
    std::uint64_t bits = 0;
    std::memcpy(&bits, data + 1, sizeof bits);
    const double value = std::bit_cast<double>(bits);

    const std::string written = area::NumberToText(value, conventions);
    if (!std::isfinite(value)) return 0;  // the calculation never asks for these

    // The digits are the locale's own: none of the other kind, and with
    // them made ASCII, the text is what the checks below read.
    std::string text;
    for (char32_t c : oracle::U32(written)) {
        const int digit = oracle::DigitOf(c, conventions.zeroDigit);
        if (conventions.zeroDigit != U'0' && oracle::DigitOf(c, U'0') >= 0)
            Fail("ASCII digit where the locale has its own", value, written);
        text += digit >= 0 ? std::string(1, static_cast<char>('0' + digit)) : oracle::Utf8(c);
    }

    if (text.empty()) Fail("empty text", value, text);
    if (text == "-0") Fail("negative zero", value, text);
    const std::size_t exponentAt = text.find('E');
    const std::string mantissa = text.substr(0, exponentAt);
    int digits = 0;
    bool leading = true;
    for (char c : mantissa) {
        if (c >= '1' && c <= '9') leading = false;
        if (c >= '0' && c <= '9' && !leading) ++digits;
    }
    if (digits > 15) Fail("more than 15 significant digits", value, text);
    if (mantissa.find(conventions.decimalMark) != std::string::npos &&
        (mantissa.back() == '0' || mantissa.ends_with(conventions.decimalMark)))
        Fail("trailing zero or decimal mark", value, text);
    if (text.find(conventions.groupMark) != std::string::npos) Fail("group mark", value, text);

    const double back = area::LeadingNumberValue(written, conventions);
    // The doubles closest to the largest one round, at 15 digits, to a
    // number beyond it: 1.79769313486232E+308 reads as infinity and is
    // rightly refused. Every other text must read back.
    if (std::isinf(back)) {
        if (std::fabs(value) < 1.797693134862315e308) Fail("reads back as infinity", value, text);
        if (area::IsNumberText(written, conventions))
            Fail("accepted although beyond the range", value, written);
        return 0;
    }
    if (!area::IsNumberText(written, conventions)) Fail("refused when read back", value, written);
    if (value != 0.0) {
        const long double magnitude = std::fabs(static_cast<long double>(value));
        const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        const long double halfUnit = 0.5L * std::pow(10.0L, exponent - 14);
        const long double ulp =
            std::max<long double>(magnitude * 0x1p-52L, std::numeric_limits<double>::denorm_min());
        if (std::fabs(static_cast<long double>(back) - value) > halfUnit * (1 + 1e-9L) + ulp)
            Fail("read back too far from the value", value, text);
    }
    if (HasAtMost15Digits(value) && back != value)
        Fail("15-digit value does not read back exactly", value, text);
    return 0;
}
