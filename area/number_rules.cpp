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
#include <utility>

namespace area {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

const char* SkipBlanks(const char* in, const char* end) {
    while (in != end && IsBlank(*in)) ++in;
    return in;
}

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

bool SameMark(std::string_view a, std::string_view b) {
    return a.size() == b.size() && MarkAt(a.data(), a.data() + a.size(), b);
}

// The bytes of the UTF-8 character whose first byte is `lead`.
std::size_t CharLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte < 0xC0) return 1;
    if (byte < 0xE0) return 2;
    if (byte < 0xF0) return 3;
    return 4;
}

// The end of `mark` at `at` when blanks may stand between its characters
// (never inside one), or nullptr. The value rule reads marks so.
const char* LooseMarkAt(const char* at, const char* end, std::string_view mark) {
    if (mark.empty()) return nullptr;
    for (std::size_t i = 0; i < mark.size();) {
        if (i > 0) at = SkipBlanks(at, end);
        const std::size_t length = std::min(CharLength(mark[i]), mark.size() - i);
        if (!MarkAt(at, end, mark.substr(i, length))) return nullptr;
        at += length;
        i += length;
    }
    return at;
}

// The code point of the well-formed UTF-8 character at `at`, and its length;
// a length of 0 for anything else.
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

Decoded Decode(const char* at, const char* end) {
    const auto lead = static_cast<unsigned char>(*at);
    const std::size_t length = CharLength(*at);
    if (lead < 0xC2 || lead > 0xF4 || static_cast<std::size_t>(end - at) < length) return {};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(at[i]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

void AppendUtf8(std::string& text, char32_t code) {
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
}

// The invisible marks that right-to-left locales write around a sign:
// U+200E LEFT-TO-RIGHT MARK, U+200F RIGHT-TO-LEFT MARK, U+061C ARABIC
// LETTER MARK. Gives the length of the one at `at`, or 0.
std::size_t DirectionMarkAt(const char* at, const char* end) {
    if (end - at >= 3 && at[0] == '\xE2' && at[1] == '\x80' && (at[2] == '\x8E' || at[2] == '\x8F')) return 3;
    if (end - at >= 2 && at[0] == '\xD8' && at[1] == '\x9C') return 2;
    return 0;
}

bool WritesDirectionMarks(std::string_view sign) {
    for (std::size_t i = 0; i < sign.size(); ++i) {
        if (DirectionMarkAt(sign.data() + i, sign.data() + sign.size()) != 0) return true;
    }
    return false;
}

// A sign without the direction marks around it: "\u2212" of "\u200E\u2212".
std::string_view CoreOf(std::string_view sign) {
    const char* first = sign.data();
    const char* last = first + sign.size();
    while (std::size_t length = DirectionMarkAt(first, last)) first += length;
    for (bool trimmed = true; trimmed && first != last;) {
        trimmed = false;
        for (std::size_t length : {std::size_t{2}, std::size_t{3}}) {
            if (last - first >= static_cast<std::ptrdiff_t>(length) &&
                DirectionMarkAt(last - length, last) == length) {
                last -= length;
                trimmed = true;
                break;
            }
        }
    }
    return {first, static_cast<std::size_t>(last - first)};
}

// See TypedGroupMark(); inline here, as it runs on every call of the rules.
[[gnu::always_inline]] inline std::string_view StandInFor(std::string_view groupMark) {
    if (groupMark == "\u00A0" || groupMark == "\u202F") return " ";  // no-break spaces
    if (groupMark == "\u2019") return "'";                           // right single quotation mark
    return {};
}

// What the two reading rules look for, taken from the conventions once a call.
struct Marks {
    const NumericConventions& conventions;  // its signs, looked at only where a sign is not ASCII
    std::string_view decimal;
    std::string_view group;       // empty: the conventions have no group mark
    std::string_view typedGroup;  // stand-in typed for the group mark, or empty
    std::string_view exponent;    // the locale's exponent symbol, beside E and e
    char32_t zero;                // the locale's zero digit

    [[gnu::always_inline]] explicit Marks(const NumericConventions& conventions)
        : conventions(conventions),
          decimal(conventions.decimalMark),
          group(conventions.groupMark),
          exponent(conventions.exponentSymbol),
          zero(conventions.zeroDigit) {
        if (decimal.empty()) decimal = ".";
        if (SameMark(group, decimal)) group = {};
        typedGroup = StandInFor(group);
        if (SameMark(typedGroup, decimal)) typedGroup = {};
    }

    // The length of the group mark (or its typed stand-in) at `at`, or 0.
    [[gnu::always_inline]] std::size_t GroupAt(const char* at, const char* end) const {
        if (MarkAt(at, end, group)) return group.size();
        if (MarkAt(at, end, typedGroup)) return typedGroup.size();
        return 0;
    }

    // The length of the exponent letter or symbol at `at`, or 0.
    [[gnu::always_inline]] std::size_t ExponentAt(const char* at, const char* end) const {
        if (at == end) return 0;
        if (*at == 'E' || *at == 'e') return 1;
        return MarkAt(at, end, exponent) ? exponent.size() : 0;
    }

    // The value of the digit at `at` and its length, if it is a digit of the
    // number's kind (ASCII, or the locale's own); -1 for anything else.
    template <bool kNative>
    [[gnu::always_inline]] int DigitAt(const char* at, const char* end, std::size_t& length) const {
        if (at == end) return -1;
        if constexpr (kNative) {
            return NativeDigitAt(at, end, length);
        } else {
            length = 1;
            return IsDigit(*at) ? *at - '0' : -1;
        }
    }

    template <bool kNative>
    [[gnu::always_inline]] bool IsDigitAt(const char* at, const char* end) const {
        std::size_t length = 0;
        return DigitAt<kNative>(at, end, length) >= 0;
    }

    [[gnu::noinline]] int NativeDigitAt(const char* at, const char* end, std::size_t& length) const {
        if (IsAscii(*at)) return -1;
        const Decoded decoded = Decode(at, end);
        if (decoded.length == 0 || decoded.code < zero || decoded.code > zero + 9) return -1;
        length = decoded.length;
        return static_cast<int>(decoded.code - zero);
    }

    // Whether the digits of the number in [in, end) are the locale's own:
    // the first digit decides, and the others must be of its kind.
    bool NativeDigits(const char* in, const char* end) const {
        if (zero == U'0') return false;
        for (std::size_t length = 0; in != end; ++in) {
            if (IsDigit(*in)) return false;
            if (!IsAscii(*in) && NativeDigitAt(in, end, length) >= 0) return true;
        }
        return false;
    }

    std::int64_t PrimaryGroup() const {
        return conventions.primaryGroupSize > 0 ? conventions.primaryGroupSize : 3;
    }
    std::int64_t SecondaryGroup() const {
        return conventions.secondaryGroupSize > 0 ? conventions.secondaryGroupSize : PrimaryGroup();
    }

    // The length of the sign at `at` (ASCII or the locale's, with the
    // direction marks the locale writes around it), or 0. With `loose`,
    // blanks may stand between its characters, as the value rule reads.
    [[gnu::always_inline]] std::size_t SignAt(const char* at, const char* end, bool& negative,
                                              bool loose) const {
        if (at == end) return 0;
        if (*at == '-' || *at == '+') {
            negative = *at == '-';
            const char* past = at + 1;
            if (past != end && (!IsAscii(*past) || (loose && IsBlank(*past))))
                past = SkipMarks(past, end, loose);
            return static_cast<std::size_t>(past - at);
        }
        if (IsAscii(*at)) return 0;
        return LocaleSignAt(at, end, negative, loose);
    }

    [[gnu::noinline]] std::size_t LocaleSignAt(const char* at, const char* end, bool& negative,
                                               bool loose) const {
        const char* past = SkipMarks(at, end, loose);
        if (loose) past = SkipBlanks(past, end);
        const std::pair<std::string_view, bool> signs[] = {{"-", true},
                                                           {"+", false},
                                                           {CoreOf(conventions.minusSign), true},
                                                           {CoreOf(conventions.plusSign), false}};
        for (const auto& [sign, minus] : signs) {
            const char* signEnd = loose ? LooseMarkAt(past, end, sign)
                                        : (MarkAt(past, end, sign) ? past + sign.size() : nullptr);
            if (signEnd == nullptr) continue;
            negative = minus;
            return static_cast<std::size_t>(SkipMarks(signEnd, end, loose) - at);
        }
        return 0;
    }

    // Past the direction marks at `at`, where the locale writes any.
    [[gnu::noinline]] const char* SkipMarks(const char* at, const char* end, bool loose) const {
        if (!WritesDirectionMarks(conventions.minusSign) && !WritesDirectionMarks(conventions.plusSign))
            return at;
        for (;;) {
            const char* next = loose ? SkipBlanks(at, end) : at;
            const std::size_t length = DirectionMarkAt(next, end);
            if (length == 0) return at;
            at = next + length;
        }
    }
};

// Past this an exponent cannot grow any further in meaning: it only has to
// stay far beyond the range of a double whatever the number of digits.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 50;

void AddExponentDigit(std::int64_t& exponent, int digit) {
    if (exponent < kExponentCap) exponent = exponent * 10 + digit;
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

// Copies the digits from `in` on to `out` as ASCII digits, passing over
// blanks, up to the first other character or `end`; gives where it stopped.
// ASCII digits: `out` must have room for one character more than the digits
// that it takes: every digit and blank is stored, and only a digit moves
// `out` on, so that the loop has no branch on which of the two it is.
template <bool kNative>
const char* CopyDigits(const char* in, const char* end, char*& out, const Marks& marks) {
    if constexpr (kNative) {
        for (std::size_t length = 0; in != end;) {
            if (IsBlank(*in)) {
                ++in;
                continue;
            }
            const int digit = marks.NativeDigitAt(in, end, length);
            if (digit < 0) break;
            *out++ = static_cast<char>('0' + digit);
            in += length;
        }
    } else {
        for (; in != end; ++in) {
            const char c = *in;
            const unsigned char charClass = ClassOf(c);
            if (charClass == kOtherChar) break;
            *out = c;
            out += charClass & kDigitChar;
        }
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
template <bool kNative>
[[gnu::always_inline]] inline double ReadWrittenNumberInto(std::string_view text, const Marks& marks,
                                                           char* const buffer) {
    const char* in = text.data();
    const char* const end = in + text.size();

    in = SkipBlanks(in, end);
    bool negative = false;
    in += marks.SignAt(in, end, negative, /*loose=*/true);

    buffer[0] = '-';  // read with the digits when the number is negative
    char* const first = buffer + 1;
    char* out = first;
    for (;;) {
        in = CopyDigits<kNative>(in, end, out, marks);
        if (in == end) break;
        // A group mark counts only between two digits of the whole part.
        const std::size_t groupLength = out != first ? marks.GroupAt(in, end) : 0;
        if (groupLength == 0) break;
        const char* next = SkipBlanks(in + groupLength, end);
        if (!marks.IsDigitAt<kNative>(next, end)) break;
        in = next;
    }
    char* const point = out;  // where the whole part ends

    if (MarkAt(in, end, marks.decimal)) {  // one character: no blanks inside
        in += marks.decimal.size();
        *out++ = '.';
        in = CopyDigits<kNative>(in, end, out, marks);
    }
    const bool anyDigit = point != first || out - point > 1;  // before or after the mark
    if (!anyDigit) return 0.0;

    // The exponent counts only when at least one digit follows its letter.
    std::int64_t exponent = 0;
    const char* symbolEnd = nullptr;
    if (in != end && (*in == 'E' || *in == 'e'))
        symbolEnd = in + 1;
    else if (in != end)
        symbolEnd = LooseMarkAt(in, end, marks.exponent);
    if (symbolEnd != nullptr) {
        in = SkipBlanks(symbolEnd, end);
        bool exponentNegative = false;
        in = SkipBlanks(in + marks.SignAt(in, end, exponentNegative, /*loose=*/true), end);
        for (std::size_t length = 0; in != end;) {
            if (IsBlank(*in)) {
                ++in;
                continue;
            }
            const int digit = marks.DigitAt<kNative>(in, end, length);
            if (digit < 0) break;
            AddExponentDigit(exponent, digit);
            in += length;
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

// Reads the text into `buffer` by the kind of its digits.
[[gnu::always_inline]] inline double ReadWrittenNumberInto(std::string_view text, const Marks& marks,
                                                           char* const buffer) {
    if (marks.zero != U'0' && marks.NativeDigits(text.data(), text.data() + text.size()))
        return ReadWrittenNumberInto<true>(text, marks, buffer);
    return ReadWrittenNumberInto<false>(text, marks, buffer);
}

[[gnu::noinline]] double ReadLongWrittenNumber(std::string_view text, const Marks& marks) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(text.size() + kExtraRoom);
    return ReadWrittenNumberInto(text, marks, buffer.get());
}

}  // namespace

// Out of line, so that the plain texts pay nothing for its stack frame.
double detail::ReadWrittenNumber(std::string_view text, const NumericConventions& conventions) {
    const Marks marks(conventions);
    if (text.size() > kLongText) return ReadLongWrittenNumber(text, marks);
    char buffer[kLongText + kExtraRoom];  // only what has been written is ever read
    return ReadWrittenNumberInto(text, marks, buffer);
}

namespace {

template <bool kNative>
bool IsNumberTextOf(std::string_view text, const Marks& marks) {
    const char* in = text.data();
    const char* const end = in + text.size();

    while (in != end && *in == ' ') ++in;
    bool negative = false;
    in += marks.SignAt(in, end, negative, /*loose=*/false);

    // Enough of the number to tell whether it lies within the range of a
    // double: where its first significant digit stands, and its exponent.
    std::int64_t wholeDigits = 0;    // significant digits before the decimal mark
    std::int64_t fractionZeros = 0;  // zeros after it, before the first significant digit
    bool anySignificant = false;
    bool anyDigit = false;
    std::size_t length = 0;

    // The whole part: its highest group of any length, each group below of
    // the locale's size, the lowest one of its own size. The locale's digits
    // are all as long as one another: a group's digits are counted from its
    // length in bytes once it ends.
    const char* group = nullptr;  // where the group after the last group mark starts
    const auto groupDigits = [&] { return (in - group) / static_cast<std::ptrdiff_t>(length); };
    for (;;) {
        const int digit = marks.DigitAt<kNative>(in, end, length);
        if (digit >= 0) {
            if (digit != 0) anySignificant = true;
            if (anySignificant) ++wholeDigits;
            anyDigit = true;
            in += length;
            continue;
        }
        const std::size_t groupLength = anyDigit ? marks.GroupAt(in, end) : 0;
        if (groupLength == 0 || !marks.IsDigitAt<kNative>(in + groupLength, end)) break;
        if (group != nullptr && groupDigits() != marks.SecondaryGroup()) return false;
        in += groupLength;
        group = in;
    }
    if (group != nullptr && groupDigits() != marks.PrimaryGroup()) return false;

    if (MarkAt(in, end, marks.decimal)) {
        in += marks.decimal.size();
        for (int digit; (digit = marks.DigitAt<kNative>(in, end, length)) >= 0; in += length) {
            if (!anySignificant) {
                if (digit == 0)
                    ++fractionZeros;
                else
                    anySignificant = true;
            }
            anyDigit = true;
        }
    }
    if (!anyDigit) return false;

    std::int64_t exponent = 0;
    if (const std::size_t symbolLength = marks.ExponentAt(in, end)) {
        in += symbolLength;
        bool exponentNegative = false;
        in += marks.SignAt(in, end, exponentNegative, /*loose=*/false);
        if (!marks.IsDigitAt<kNative>(in, end)) return false;
        for (int digit; (digit = marks.DigitAt<kNative>(in, end, length)) >= 0; in += length)
            AddExponentDigit(exponent, digit);
        if (exponentNegative) exponent = -exponent;
    }

    while (in != end && *in == ' ') ++in;
    if (in != end) return false;

    if (!anySignificant) return true;  // zero
    // The value lies in [10^magnitude, 10^(magnitude + 1)); a value too small
    // for a double reads as zero and is finite.
    const std::int64_t magnitude = (wholeDigits > 0 ? wholeDigits - 1 : -(fractionZeros + 1)) + exponent;
    if (magnitude < 308) return true;
    if (magnitude > 308) return false;
    return std::isfinite(LeadingNumberValue(text, marks.conventions));
}

}  // namespace

bool IsNumberText(std::string_view text, const NumericConventions& conventions) {
    const Marks marks(conventions);
    if (marks.zero != U'0' && marks.NativeDigits(text.data(), text.data() + text.size()))
        return IsNumberTextOf<true>(text, marks);
    return IsNumberTextOf<false>(text, marks);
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
    const bool periodStays = decimal.empty() || decimal == ".";
    auto* const point =
        periodStays ? nullptr
                    : static_cast<char*>(std::memchr(first, '.', static_cast<std::size_t>(exponent - first)));
    if (conventions.zeroDigit == U'0') {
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
    // The locale's own digits: each ASCII digit becomes the locale's.
    std::string text;
    text.reserve(static_cast<std::size_t>(size) * 4 + decimal.size());
    for (const char* at = first; at != last; ++at) {
        if (at == point)
            text += decimal;
        else if (IsDigit(*at))
            AppendUtf8(text, conventions.zeroDigit + static_cast<char32_t>(*at - '0'));
        else
            text += *at;
    }
    return text;
}

}  // namespace area
