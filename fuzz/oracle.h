// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Independent references for the number rules, written as plainly as
// possible and sharing no code with area/: the fuzzers compare the rules
// against them on every input.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "area/number_rules.h"

namespace oracle {

// The conventions a fuzzer runs in, picked by one byte of its input.
inline area::NumericConventions PickConventions(std::uint8_t selector) {
    // A table, one row a line: kept as written.
    // clang-format off
    switch (selector % 5) {
    case 0: return {".", ","};               // C, English
    case 1: return {",", "\u00A0"};          // Polish
    case 2: return {",", "."};               // German
    case 3: return {",", "\u202F"};          // French
    default: return {".", "\u2019"};         // Swiss German
    }
    // clang-format on
}

// What people type for a group mark they cannot type.
inline std::string TypedStandIn(const std::string& groupMark) {
    if (groupMark == "\u00A0" || groupMark == "\u202F") return " ";
    if (groupMark == "\u2019") return "'";
    return "";
}

// Whether the bytes are well-formed UTF-8, as every text from the window is.
inline bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else
            return false;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

inline bool Digit(char c) { return c >= '0' && c <= '9'; }

inline bool StartsWith(const std::string& text, std::size_t at, const std::string& part) {
    return !part.empty() && text.compare(at, part.size(), part) == 0;
}

// Reads a plain number of the form [-]digits[.digits][e[+-]digits] the way
// std::from_chars does, and where it leaves the range of a double, gives
// what glibc's strtod gives (an infinity or a signed zero).
inline double ReadPlain(const std::string& plain) {
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) return std::strtod(plain.c_str(), nullptr);
    return value;
}

// The value rule: blanks, tabs and line feeds taken out first; then the
// longest leading number, with group marks between digits of the whole part
// dropped and the decimal mark turned into a period.
inline double LeadingValue(std::string_view input, const area::NumericConventions& conventions) {
    std::string text;
    for (char c : input) {
        if (c != ' ' && c != '\t' && c != '\n') text += c;
    }
    const std::string decimal = conventions.decimalMark;
    const std::string group = conventions.groupMark;
    const std::string typed = TypedStandIn(group);

    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    int digits = 0;
    while (i < text.size()) {
        if (Digit(text[i])) {
            plain += text[i++];
            ++digits;
        } else if (digits > 0 && StartsWith(text, i, group) && i + group.size() < text.size() &&
                   Digit(text[i + group.size()])) {
            i += group.size();
        } else if (digits > 0 && StartsWith(text, i, typed) && i + typed.size() < text.size() &&
                   Digit(text[i + typed.size()])) {
            i += typed.size();
        } else {
            break;
        }
    }
    if (StartsWith(text, i, decimal)) {
        i += decimal.size();
        plain += '.';
        while (i < text.size() && Digit(text[i])) {
            plain += text[i++];
            ++digits;
        }
    }
    if (digits == 0) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        if (j < text.size() && Digit(text[j])) {
            while (j < text.size() && Digit(text[j])) exponent += text[j++];
            plain += exponent;
        }
    }
    if (plain.back() == '.') plain.pop_back();
    if (plain == "-") plain = "-0";
    return ReadPlain(plain);
}

inline std::string RegexEscape(const std::string& mark) {
    std::string escaped;
    for (char c : mark) {
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The grammar of a whole number, as a regular expression.
inline std::regex NumberGrammar(const area::NumericConventions& conventions) {
    const std::string decimal = RegexEscape(conventions.decimalMark);
    std::string group = "(?:" + RegexEscape(conventions.groupMark);
    const std::string typed = TypedStandIn(conventions.groupMark);
    if (!typed.empty()) group += "|" + RegexEscape(typed);
    group += ")";
    const std::string pattern = " *[+-]?(?:[0-9]+(?:" + group + "[0-9]{3})*(?:" + decimal + "[0-9]*)?|" +
                                decimal + "[0-9]+)(?:[eE][+-]?[0-9]+)? *";
    return std::regex(pattern, std::regex::ECMAScript | std::regex::optimize);
}

}  // namespace oracle
