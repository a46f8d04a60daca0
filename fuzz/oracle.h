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
#include <initializer_list>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "area/number_rules.h"
#include "tests/area/test_locales.h"

namespace oracle {

// The conventions a fuzzer runs in, picked by one byte of its input: the
// table that the unit tests read and write in (tests/area/test_locales.h).
inline constexpr int kLocales = static_cast<int>(area::testing::kFuzzedLocales.size());

inline area::NumericConventions PickConventions(std::uint8_t selector) {
    return area::testing::ConventionsOf(area::testing::kFuzzedLocales[selector % kLocales]);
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

// The full-width forms that input methods type for ". , - + E e" and a
// blank, replaced by those ASCII characters (their compatibility forms);
// the full-width digits stay, a kind of digits of their own. On bytes, so
// that malformed text stays as it is around them.
inline std::string WithAsciiForms(std::string_view text) {
    static const std::pair<std::string_view, char> forms[] = {
        {"\uFF0E", '.'}, {"\uFF0C", ','}, {"\uFF0D", '-'}, {"\uFF0B", '+'},
        {"\uFF25", 'E'}, {"\uFF45", 'e'}, {"\u3000", ' '}};
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [form, ascii] : forms) {
            if (text.substr(i, form.size()) == form) {
                plain += ascii;
                i += form.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) plain += text[i++];
    }
    return plain;
}

inline constexpr char32_t kFullWidthZero = 0xFF10;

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
    for (const std::string& sign : {conventions.minusSign, conventions.plusSign, conventions.latinMinusSign,
                                    conventions.latinPlusSign}) {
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
                                                     {Core(conventions.plusSign), false},
                                                     {Core(conventions.latinMinusSign), true},
                                                     {Core(conventions.latinPlusSign), false}};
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
    for (char32_t c : U32(WithAsciiForms(input))) {
        if (c != ' ' && c != '\t' && c != '\n') text += c;
    }
    const std::u32string exponentSymbol = U32(conventions.exponentSymbol);

    std::string plain;
    std::size_t i = 0;
    if (ReadSign(text, i, conventions).value_or(false)) plain += '-';
    // The kind of the number's digits, from its first digit.
    char32_t zero = U'0';
    for (char32_t c : text) {
        if (DigitOf(c, U'0') >= 0) break;
        if (DigitOf(c, conventions.zeroDigit) >= 0 || DigitOf(c, kFullWidthZero) >= 0) {
            zero = DigitOf(c, conventions.zeroDigit) >= 0 ? conventions.zeroDigit : kFullWidthZero;
            break;
        }
    }
    // The marks of that kind: the locale's own, and for digits other than
    // its own the Latin-digit ones.
    std::u32string decimal = U32(conventions.decimalMark);
    std::vector<std::u32string> groups = {U32(conventions.groupMark),
                                          U32(TypedStandIn(conventions.groupMark))};
    std::u32string latinDecimal;
    if (zero != conventions.zeroDigit) {
        latinDecimal = U32(conventions.latinDecimalMark);
        groups.push_back(U32(conventions.latinGroupMark));
    }
    const auto digitAt = [&](std::size_t at) { return at < text.size() ? DigitOf(text[at], zero) : -1; };
    const auto groupAt = [&](std::size_t at) -> std::size_t {
        for (const std::u32string& group : groups) {
            if (StartsWith(text, at, group)) return group.size();
        }
        return 0;
    };
    int digits = 0;
    while (i < text.size()) {
        if (digitAt(i) >= 0) {
            plain += static_cast<char>('0' + digitAt(i++));
            ++digits;
        } else if (const std::size_t size = digits > 0 ? groupAt(i) : 0; size > 0 && digitAt(i + size) >= 0) {
            i += size;
        } else {
            break;
        }
    }
    if (StartsWith(text, i, latinDecimal)) decimal = latinDecimal;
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
// The grammar of a whole number, as a regular expression over UTF-8 bytes,
// to match against WithAsciiForms() of the text.
inline std::regex NumberGrammar(const area::NumericConventions& conventions) {
    const auto either = [](std::initializer_list<std::string> marks) {
        std::string any;
        for (const std::string& mark : marks) {
            if (!mark.empty()) any += (any.empty() ? "" : "|") + RegexEscape(mark);
        }
        return "(?:" + any + ")";
    };
    const std::string ownGroup = either({conventions.groupMark, TypedStandIn(conventions.groupMark)});
    const std::string ownDecimal = either({conventions.decimalMark});
    const std::string latinGroup =
        either({conventions.groupMark, TypedStandIn(conventions.groupMark), conventions.latinGroupMark});
    const std::string latinDecimal = either({conventions.decimalMark, conventions.latinDecimalMark});
    const std::string marks = WritesMarks(conventions) ? "(?:\u200E|\u200F|\u061C)*" : "";
    std::string signs = "-|\\+";
    for (const std::string& sign : {conventions.minusSign, conventions.plusSign, conventions.latinMinusSign,
                                    conventions.latinPlusSign}) {
        const std::u32string core = Core(sign);
        if (!core.empty()) signs += "|" + RegexEscape(Utf8(core));
    }
    const std::string sign = "(?:" + marks + "(?:" + signs + ")" + marks + ")?";
    std::string exponent = "(?:[eE]";
    if (!conventions.exponentSymbol.empty()) exponent += "|" + RegexEscape(conventions.exponentSymbol);
    exponent += ")";
    const std::string primary = std::to_string(conventions.primaryGroupSize);
    const std::string secondary = std::to_string(conventions.secondaryGroupSize);

    const auto number = [&](const std::string& d, const std::string& group, const std::string& decimal) {
        return sign + "(?:" + d + "+(?:(?:" + group + d + "{" + secondary + "})*" + group + d + "{" +
               primary + "})?(?:" + decimal + d + "*)?|" + decimal + d + "+)(?:" + exponent + sign + d +
               "+)?";
    };
    const auto digitsFrom = [](char32_t zero) {
        std::string digits = "(?:";
        for (char32_t d = 0; d < 10; ++d) digits += (d ? "|" : "") + Utf8(zero + d);
        return digits + ")";
    };
    std::string pattern = " *(?:" + number("[0-9]", latinGroup, latinDecimal);
    pattern += "|" + number(digitsFrom(kFullWidthZero), latinGroup, latinDecimal);
    if (conventions.zeroDigit != U'0')
        pattern += "|" + number(digitsFrom(conventions.zeroDigit), ownGroup, ownDecimal);
    pattern += ") *";
    return std::regex(pattern, std::regex::ECMAScript | std::regex::optimize);
}

// The number an accepted text stands for, read as plainly as possible: the
// blanks around it dropped, then each mark the locale writes replaced by what
// std::from_chars reads or dropped, and its digits made ASCII.
inline double AcceptedValue(const std::string& typed, const area::NumericConventions& conventions) {
    const std::string accepted = WithAsciiForms(typed);
    const std::size_t first = accepted.find_first_not_of(' ');
    const std::u32string text = U32(accepted.substr(first, accepted.find_last_not_of(' ') + 1 - first));
    const std::pair<std::u32string, std::string> replacements[] = {
        {U32(conventions.exponentSymbol), "e"},
        {U"E", "e"},
        {Core(conventions.minusSign), "-"},
        {Core(conventions.plusSign), ""},
        {Core(conventions.latinMinusSign), "-"},
        {Core(conventions.latinPlusSign), ""},
        {U"+", ""},
        {U32(conventions.decimalMark), "."},
        {U32(conventions.latinDecimalMark), "."},
        {U32(conventions.groupMark), ""},
        {U32(conventions.latinGroupMark), ""},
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
        else if (DigitOf(c, kFullWidthZero) >= 0)
            plain += static_cast<char>('0' + DigitOf(c, kFullWidthZero));
        else
            plain += Utf8(c);
    }
    return ReadPlain(plain);
}

}  // namespace oracle
