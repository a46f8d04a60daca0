// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "area/number_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>

namespace area {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Whether `mark` stands at `at`, before `end`. Marks are one to a few
// bytes: a plain loop is cheaper here than a call to memcmp.
bool MarkAt(const char* at, const char* end, std::string_view mark) {
    const std::size_t size = mark.size();
    if (size == 0 || size > static_cast<std::size_t>(end - at) || at[0] != mark[0]) return false;
    for (std::size_t i = 1; i < size; ++i) {
        if (at[i] != mark[i]) return false;
    }
    return true;
}

bool MarkAt(std::string_view text, std::size_t pos, std::string_view mark) {
    return MarkAt(text.data() + pos, text.data() + text.size(), mark);
}

bool SameMark(std::string_view a, std::string_view b) { return a.size() == b.size() && MarkAt(a, 0, b); }

// See TypedGroupMark(); inline here, as it runs on every call of the rules.
[[gnu::always_inline]] inline std::string_view StandInFor(std::string_view groupMark) {
    if (groupMark == "\u00A0" || groupMark == "\u202F") return " ";  // no-break spaces
    if (groupMark == "\u2019") return "'";                           // right single quotation mark
    return {};
}

// The marks that the two reading rules look for.
struct Marks {
    std::string_view decimal;
    std::string_view group;       // empty: the conventions have no group mark
    std::string_view typedGroup;  // stand-in typed for the group mark, or empty

    [[gnu::always_inline]] explicit Marks(const NumericConventions& conventions)
        : decimal(conventions.decimalMark), group(conventions.groupMark) {
        if (decimal.empty()) decimal = ".";
        if (SameMark(group, decimal)) group = {};
        typedGroup = StandInFor(group);
        if (SameMark(typedGroup, decimal)) typedGroup = {};
    }

    // The length of the group mark (or its typed stand-in) at `at`, or 0.
    std::size_t GroupAt(const char* at, const char* end) const {
        if (MarkAt(at, end, group)) return group.size();
        if (MarkAt(at, end, typedGroup)) return typedGroup.size();
        return 0;
    }
    std::size_t GroupAt(std::string_view text, std::size_t pos) const {
        return GroupAt(text.data() + pos, text.data() + text.size());
    }
};

// Past this an exponent cannot grow any further in meaning: it only has to
// stay far beyond the range of a double whatever the number of digits.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 50;

void AddExponentDigit(std::int64_t& exponent, char digit) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (digit - '0');
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Past this std::from_chars stops counting an exponent; a long run of digits
// can make up for such an exponent.
constexpr std::int64_t kPlainExponentLimit = 1'000'000;

// Rewrites the digits in [first, last) in place as d.ddd, the first
// significant digit (there is one) before the point, so that their exponent
// is the magnitude. Gives the new end.
char* Normalize(char* first, char* last) {
    char* out = first;
    bool significant = false;
    for (const char* in = first; in != last; ++in) {
        const char c = *in;
        if (c == '.' || (c == '0' && !significant)) continue;
        significant = true;
        *out++ = c;
    }
    std::memmove(first + 2, first + 1, static_cast<std::size_t>(out - first - 1));
    first[1] = '.';
    return out + 1;
}

// Reads the plain digits in [first, last) with the given exponent, written
// after them. The value lies in [10^magnitude, 10^(magnitude + 1)), well
// within the range that std::from_chars can tell apart from infinity and zero.
double ReadPlainDigits(char* first, char* last, std::int64_t exponent, std::int64_t magnitude) {
    if (exponent <= -kPlainExponentLimit || exponent >= kPlainExponentLimit) {
        last = Normalize(first, last);
        exponent = magnitude;
    }
    if (exponent != 0) {
        *last++ = 'e';
        last = std::to_chars(last, last + 21, exponent).ptr;
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) value = magnitude > 0 ? kInfinity : 0.0;
    return value;
}

}  // namespace

std::string_view TypedGroupMark(std::string_view groupMark) { return StandInFor(groupMark); }

namespace {

// What a byte is to the reading rule: a digit, a blank, or anything else
// (a sign, a mark, the exponent letter, a byte of a longer character).
enum CharClass : unsigned char { kOtherChar = 0, kDigitChar = 1, kBlankChar = 2 };

constexpr std::array<unsigned char, 256> kCharClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (char c = '0'; c <= '9'; ++c) classes[static_cast<unsigned char>(c)] = kDigitChar;
    for (char c : {' ', '\t', '\n'}) classes[static_cast<unsigned char>(c)] = kBlankChar;
    return classes;
}();

unsigned char ClassOf(char c) { return kCharClasses[static_cast<unsigned char>(c)]; }

// Copies the digits from `in` on to `out`, passing over blanks, up to the
// first other character or `end`; gives where it stopped. `out` must have
// room for one character more than the digits that it takes: every digit
// and blank is stored, and only a digit moves `out` on, so that the loop
// has no branch on which of the two it is.
const char* CopyDigits(const char* in, const char* end, char*& out) {
    for (; in != end; ++in) {
        const char c = *in;
        const unsigned char charClass = ClassOf(c);
        if (charClass == kOtherChar) break;
        *out = c;
        out += charClass & kDigitChar;
    }
    return in;
}

// Past this many characters, digits and point, a text read without an
// exponent may lie beyond the range that needs no check: 10^300 and
// 10^-300 are well inside that of a double.
constexpr std::ptrdiff_t kPlainDigitsWithoutCheck = 300;

// The rule in full, for the texts that std::from_chars cannot read as they
// stand. One pass over the text writes what std::from_chars reads into
// `buffer`, which has room for the text's length plus kExtraRoom (below):
// a minus sign, then the digits and the point.
[[gnu::always_inline]] inline double ReadWrittenNumberInto(std::string_view text,
                                                           const NumericConventions& conventions,
                                                           char* const buffer) {
    const char* in = text.data();
    const char* const end = in + text.size();
    const auto skipBlanks = [&] {
        while (in != end && IsBlank(*in)) ++in;
    };

    skipBlanks();
    bool negative = false;
    if (in != end && (*in == '+' || *in == '-')) {
        negative = *in == '-';
        ++in;
    }

    buffer[0] = '-';  // read with the digits when the number is negative
    char* const first = buffer + 1;
    const Marks marks(conventions);
    char* out = first;
    for (;;) {
        in = CopyDigits(in, end, out);
        if (in == end) break;
        // A group mark counts only between two digits of the whole part.
        const std::size_t groupLength = out != first ? marks.GroupAt(in, end) : 0;
        if (groupLength == 0) break;
        const char* next = in + groupLength;
        while (next != end && IsBlank(*next)) ++next;
        if (next == end || !IsDigit(*next)) break;
        in = next;
    }
    char* const point = out;  // where the whole part ends

    if (MarkAt(in, end, marks.decimal)) {
        in += marks.decimal.size();
        *out++ = '.';
        in = CopyDigits(in, end, out);
    }
    const bool anyDigit = point != first || out - point > 1;  // before or after the mark
    if (!anyDigit) return 0.0;

    // The exponent counts only when at least one digit follows its letter.
    std::int64_t exponent = 0;
    if (in != end && (*in == 'E' || *in == 'e')) {
        ++in;
        skipBlanks();
        bool exponentNegative = false;
        if (in != end && (*in == '+' || *in == '-')) {
            exponentNegative = *in == '-';
            ++in;
            skipBlanks();
        }
        for (; in != end && (IsDigit(*in) || IsBlank(*in)); ++in) {
            if (IsDigit(*in)) AddExponentDigit(exponent, *in);
        }
        if (exponentNegative) exponent = -exponent;
    }

    if (exponent == 0 && out - first <= kPlainDigitsWithoutCheck) {
        // Within range whatever the digits: std::from_chars reads them as
        // they stand, with their sign (and all zeros as a signed zero).
        double value = 0.0;
        std::from_chars(first - negative, out, value, std::chars_format::general);
        return value;
    }
    const double sign = negative ? -1.0 : 1.0;
    // Where the first significant digit stands, as the power of ten that it
    // counts (0 for the units, -1 for the tenths); the value lies in
    // [10^magnitude, 10^(magnitude + 1)).
    const char* significant = first;
    while (significant != out && (*significant == '0' || *significant == '.')) ++significant;
    if (significant == out) return sign * 0.0;
    const std::int64_t position = significant < point ? point - significant - 1 : point - significant;
    const std::int64_t magnitude = position + exponent;
    if (magnitude > 308) return sign * kInfinity;  // 1.8E+308 is the largest double
    if (magnitude < -330) return sign * 0.0;       // half of 4.9E-324 rounds to zero
    return sign * ReadPlainDigits(first, out, exponent, magnitude);
}

// Room for the number as std::from_chars reads it: a minus sign, the digits
// and the decimal point of the text without its blanks and group marks, then
// an exponent (at most 21 characters) and the point that Normalize() may add.
// Texts longer than kLongText are read into a buffer sized from the text,
// allocated once; shorter ones on the stack.
constexpr std::size_t kExtraRoom = 33;
constexpr std::size_t kLongText = 32;

[[gnu::noinline]] double ReadLongWrittenNumber(std::string_view text, const NumericConventions& conventions) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(text.size() + kExtraRoom);
    return ReadWrittenNumberInto(text, conventions, buffer.get());
}

}  // namespace

// Out of line, so that the plain texts pay nothing for its stack frame.
double detail::ReadWrittenNumber(std::string_view text, const NumericConventions& conventions) {
    if (text.size() > kLongText) return ReadLongWrittenNumber(text, conventions);
    char buffer[kLongText + kExtraRoom];  // only what has been written is ever read
    return ReadWrittenNumberInto(text, conventions, buffer);
}

bool IsNumberText(std::string_view text, const NumericConventions& conventions) {
    const Marks marks(conventions);
    const std::size_t size = text.size();
    std::size_t pos = 0;
    const auto digitAt = [&](std::size_t at) { return at < size && IsDigit(text[at]); };

    while (pos < size && text[pos] == ' ') ++pos;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) ++pos;

    // Enough of the number to tell whether it lies within the range of a
    // double: where its first significant digit stands, and its exponent.
    std::int64_t wholeDigits = 0;    // significant digits before the decimal mark
    std::int64_t fractionZeros = 0;  // zeros after it, before the first significant digit
    bool anySignificant = false;
    bool anyDigit = false;

    for (;;) {
        if (digitAt(pos)) {
            if (text[pos] != '0') anySignificant = true;
            if (anySignificant) ++wholeDigits;
            anyDigit = true;
            ++pos;
            continue;
        }
        // A group mark stands before exactly three digits.
        const std::size_t groupLength = anyDigit ? marks.GroupAt(text, pos) : 0;
        const std::size_t groupDigits = pos + groupLength;
        if (groupLength == 0 || !digitAt(groupDigits) || !digitAt(groupDigits + 1) ||
            !digitAt(groupDigits + 2) || digitAt(groupDigits + 3))
            break;
        pos = groupDigits;
    }

    if (MarkAt(text, pos, marks.decimal)) {
        pos += marks.decimal.size();
        for (; digitAt(pos); ++pos) {
            if (!anySignificant) {
                if (text[pos] == '0')
                    ++fractionZeros;
                else
                    anySignificant = true;
            }
            anyDigit = true;
        }
    }
    if (!anyDigit) return false;

    std::int64_t exponent = 0;
    if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
            exponentNegative = text[pos] == '-';
            ++pos;
        }
        if (!digitAt(pos)) return false;
        for (; digitAt(pos); ++pos) AddExponentDigit(exponent, text[pos]);
        if (exponentNegative) exponent = -exponent;
    }

    while (pos < size && text[pos] == ' ') ++pos;
    if (pos != size) return false;

    if (!anySignificant) return true;  // zero
    // The value lies in [10^magnitude, 10^(magnitude + 1)); a value too small
    // for a double reads as zero and is finite.
    const std::int64_t magnitude = (wholeDigits > 0 ? wholeDigits - 1 : -(fractionZeros + 1)) + exponent;
    if (magnitude < 308) return true;
    if (magnitude > 308) return false;
    return std::isfinite(LeadingNumberValue(text, conventions));
}

std::string NumberToText(double value, const NumericConventions& conventions) {
    if (value == 0.0) value = 0.0;  // no minus sign on a negative zero
    std::array<char, 64> buffer;
    char* const first = buffer.data();
    // 15 significant digits with sign and exponent fit in 64 characters.
    char* const last = std::to_chars(first, first + buffer.size(), value, std::chars_format::general, 15).ptr;

    // The exponent is written with its sign and two or three digits, so its
    // letter stands fourth or fifth from the end; the point comes before it.
    const std::ptrdiff_t size = last - first;
    char* exponent = last;
    if (size >= 4 && last[-4] == 'e')
        exponent = last - 4;
    else if (size >= 5 && last[-5] == 'e')
        exponent = last - 5;
    if (exponent != last) *exponent = 'E';

    const std::string& decimal = conventions.decimalMark;
    if (decimal.empty() || decimal == ".") return std::string(first, last);  // the point stays
    auto* const point =
        static_cast<char*>(std::memchr(first, '.', static_cast<std::size_t>(exponent - first)));
    if (point == nullptr) return std::string(first, last);
    if (decimal.size() == 1) {
        *point = decimal[0];
        return std::string(first, last);
    }
    // A decimal mark of several bytes: the text is made once, at its size.
    std::string text;
    text.reserve(static_cast<std::size_t>(size) - 1 + decimal.size());
    text.append(first, point).append(decimal).append(point + 1, last);
    return text;
}

}  // namespace area
