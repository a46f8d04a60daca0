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
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>

#include "area/number_rules.h"

namespace oracle {

// The conventions a fuzzer runs in, picked by one byte of its input: the
// first five as the seeds of the first corpus have them, then locales that
// write numbers otherwise: their own digits (inside and outside the Basic
// Multilingual Plane), a minus sign of several characters, Indian grouping,
// direction marks, exponent symbols of their own.
inline constexpr int kLocales = 11;

inline area::NumericConventions PickConventions(std::uint8_t selector) {
    // A table, one row a line: kept as written.
    // clang-format off
    switch (selector % kLocales) {
    case 0: return {".", ","};               // C, English
    case 1: return {",", "\u00A0"};          // Polish
    case 2: return {",", "."};               // German
    case 3: return {",", "\u202F"};          // French
    case 4: return {".", "\u2019"};          // Swiss German
    case 5: return {".", ",", U'0', 3, 2};   // Hindi
    case 6: return {"\u066B", "\u066C", U'\u0660', 3, 3, "\u061C-", "\u061C+", "\u0627\u0633"};         // Arabic (Egypt)
    case 7: return {".", ",", U'\U00011136', 3, 2};                                                   // Chakma
    case 8: return {"\u066B", "\u066C", U'\u06F0', 3, 3, "\u200E\u2212", "\u200E+", "\u00D7\u06F1\u06F0^"}; // Persian
    case 9: return {",", "\u00A0", U'0', 3, 3, "\u2212", "+", "\u00D710^"};                           // Swedish
    default: return {".", ",", U'0', 3, 3, "\u200E-", "\u200E+", "E"};                              // Hebrew
    }
    // clang-format on
}

// What people type for a group mark they cannot type.
inline std::string TypedStandIn(const std::string& groupMark) {
    if (groupMark == "\u00A0" || groupMark == "\u202F") return " ";
    if (groupMark == "\u2019") return "'";
    return "";
}

// The code points of well-formed UTF-8, or nothing for anything else.
inline std::optional<std::u32string> CodePoints(std::string_view text) {
    std::u32string codes;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            codes += static_cast<char32_t>(lead);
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
        } else {
            return std::nullopt;
        }
        if (i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        codes += static_cast<char32_t>(code);
        i += length;
    }
    return codes;
}

inline bool ValidUtf8(std::string_view text) { return CodePoints(text).has_value(); }

inline std::u32string U32(std::string_view text) { return CodePoints(text).value_or(std::u32string()); }

inline std::string Utf8(char32_t code) {
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

inline bool DirectionMark(char32_t c) { return c == 0x200E || c == 0x200F || c == 0x061C; }

// A sign without the direction marks around it.
inline std::u32string Core(const std::string& sign) {
    std::u32string core;
    for (char32_t c : U32(sign)) {
        if (!DirectionMark(c)) core += c;
    }
    return core;
}

// Whether the locale writes direction marks around its signs.
inline bool WritesMarks(const area::NumericConventions& conventions) {
    for (const std::string& sign : {conventions.minusSign, conventions.plusSign}) {
        for (char32_t c : U32(sign)) {
            if (DirectionMark(c)) return true;
        }
    }
    return false;
}

// The digit that the code point is, in the kind of digits given: 0 for ASCII,
// the locale's zero for its own. -1 for anything else.
inline int DigitOf(char32_t c, char32_t zero) {
    return c >= zero && c <= zero + 9 ? static_cast<int>(c - zero) : -1;
}

inline bool StartsWith(const std::u32string& text, std::size_t at, const std::u32string& part) {
    return !part.empty() && text.compare(at, part.size(), part) == 0;
}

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

// A sign at `i`: direction marks (where the locale writes them), an ASCII or
// the locale's sign, direction marks. Moves `i` past it and gives whether it
// is a minus; leaves `i` where it was when there is none.
inline std::optional<bool> ReadSign(const std::u32string& text, std::size_t& i,
                                    const area::NumericConventions& conventions) {
    const bool marks = WritesMarks(conventions);
    std::size_t at = i;
    while (marks && at < text.size() && DirectionMark(text[at])) ++at;
    const std::pair<std::u32string, bool> signs[] = {{U"-", true},
                                                     {U"+", false},
                                                     {Core(conventions.minusSign), true},
                                                     {Core(conventions.plusSign), false}};
    for (const auto& [sign, minus] : signs) {
        if (!StartsWith(text, at, sign)) continue;
        at += sign.size();
        while (marks && at < text.size() && DirectionMark(text[at])) ++at;
        i = at;
        return minus;
    }
    return std::nullopt;
}

// The value rule: blanks, tabs and line feeds taken out first; then the
// longest leading number, in ASCII digits or the locale's (the first digit
// decides), with group marks between digits of the whole part dropped and the
// decimal mark turned into a period. Well-formed UTF-8 only.
inline double LeadingValue(std::string_view input, const area::NumericConventions& conventions) {
    std::u32string text;
    for (char32_t c : U32(input)) {
        if (c != ' ' && c != '\t' && c != '\n') text += c;
    }
    const std::u32string decimal = U32(conventions.decimalMark);
    const std::u32string group = U32(conventions.groupMark);
    const std::u32string typed = U32(TypedStandIn(conventions.groupMark));
    const std::u32string exponentSymbol = U32(conventions.exponentSymbol);

    std::string plain;
    std::size_t i = 0;
    if (ReadSign(text, i, conventions).value_or(false)) plain += '-';
    // The kind of the number's digits, from its first digit.
    char32_t zero = U'0';
    for (char32_t c : text) {
        if (DigitOf(c, U'0') >= 0) break;
        if (DigitOf(c, conventions.zeroDigit) >= 0) {
            zero = conventions.zeroDigit;
            break;
        }
    }
    const auto digitAt = [&](std::size_t at) { return at < text.size() ? DigitOf(text[at], zero) : -1; };
    int digits = 0;
    while (i < text.size()) {
        if (digitAt(i) >= 0) {
            plain += static_cast<char>('0' + digitAt(i++));
            ++digits;
        } else if (digits > 0 && StartsWith(text, i, group) && digitAt(i + group.size()) >= 0) {
            i += group.size();
        } else if (digits > 0 && StartsWith(text, i, typed) && digitAt(i + typed.size()) >= 0) {
            i += typed.size();
        } else {
            break;
        }
    }
    if (StartsWith(text, i, decimal)) {
        i += decimal.size();
        plain += '.';
        while (digitAt(i) >= 0) {
            plain += static_cast<char>('0' + digitAt(i++));
            ++digits;
        }
    }
    if (digits == 0) return 0.0;
    std::size_t j = i;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E'))
        ++j;
    else if (StartsWith(text, j, exponentSymbol))
        j += exponentSymbol.size();
    if (j != i) {
        std::string exponent = "e";
        if (ReadSign(text, j, conventions).value_or(false)) exponent += '-';
        if (digitAt(j) >= 0) {
            while (digitAt(j) >= 0) exponent += static_cast<char>('0' + digitAt(j++));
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

inline std::string Utf8(const std::u32string& text) {
    std::string utf8;
    for (char32_t c : text) utf8 += Utf8(c);
    return utf8;
}

// The grammar of a whole number, as a regular expression over UTF-8 bytes.
inline std::regex NumberGrammar(const area::NumericConventions& conventions) {
    std::string group = "(?:" + RegexEscape(conventions.groupMark);
    const std::string typed = TypedStandIn(conventions.groupMark);
    if (!typed.empty()) group += "|" + RegexEscape(typed);
    group += ")";
    const std::string decimal = RegexEscape(conventions.decimalMark);
    const std::string marks = WritesMarks(conventions) ? "(?:\u200E|\u200F|\u061C)*" : "";
    std::string signs = "-|\\+";
    for (const std::string& sign : {conventions.minusSign, conventions.plusSign}) {
        const std::u32string core = Core(sign);
        if (!core.empty()) signs += "|" + RegexEscape(Utf8(core));
    }
    const std::string sign = "(?:" + marks + "(?:" + signs + ")" + marks + ")?";
    std::string exponent = "(?:[eE]";
    if (!conventions.exponentSymbol.empty()) exponent += "|" + RegexEscape(conventions.exponentSymbol);
    exponent += ")";
    const std::string primary = std::to_string(conventions.primaryGroupSize);
    const std::string secondary = std::to_string(conventions.secondaryGroupSize);

    const auto number = [&](const std::string& d) {
        return sign + "(?:" + d + "+(?:(?:" + group + d + "{" + secondary + "})*" + group + d + "{" +
               primary + "})?(?:" + decimal + d + "*)?|" + decimal + d + "+)(?:" + exponent + sign + d +
               "+)?";
    };
    std::string pattern = " *(?:" + number("[0-9]");
    if (conventions.zeroDigit != U'0') {
        std::string native = "(?:";
        for (char32_t d = 0; d < 10; ++d) native += (d ? "|" : "") + Utf8(conventions.zeroDigit + d);
        pattern += "|" + number(native + ")");
    }
    pattern += ") *";
    return std::regex(pattern, std::regex::ECMAScript | std::regex::optimize);
}

// The number an accepted text stands for, read as plainly as possible: the
// blanks around it dropped, then each mark the locale writes replaced by what
// std::from_chars reads or dropped, and its digits made ASCII.
inline double AcceptedValue(const std::string& accepted, const area::NumericConventions& conventions) {
    const std::size_t first = accepted.find_first_not_of(' ');
    const std::u32string text = U32(accepted.substr(first, accepted.find_last_not_of(' ') + 1 - first));
    const std::pair<std::u32string, std::string> replacements[] = {
        {U32(conventions.exponentSymbol), "e"},
        {U"E", "e"},
        {Core(conventions.minusSign), "-"},
        {Core(conventions.plusSign), ""},
        {U"+", ""},
        {U32(conventions.decimalMark), "."},
        {U32(conventions.groupMark), ""},
        {U32(TypedStandIn(conventions.groupMark)), ""}};
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [mark, by] : replacements) {
            if (StartsWith(text, i, mark)) {
                plain += by;
                i += mark.size();
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        const char32_t c = text[i++];
        if (DirectionMark(c)) continue;
        if (DigitOf(c, conventions.zeroDigit) >= 0)
            plain += static_cast<char>('0' + DigitOf(c, conventions.zeroDigit));
        else
            plain += Utf8(c);
    }
    return ReadPlain(plain);
}

}  // namespace oracle
