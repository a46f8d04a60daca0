// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "area/number_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

namespace area {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Whether `mark` stands in `text` at `pos`. Marks are one to a few bytes:
// a plain loop is cheaper here than a call to memcmp.
bool MarkAt(std::string_view text, std::size_t pos, std::string_view mark) {
    if (mark.empty() || mark.size() > text.size() - pos) return false;
    for (std::size_t i = 0; i < mark.size(); ++i) {
        if (text[pos + i] != mark[i]) return false;
    }
    return true;
}

bool SameMark(std::string_view a, std::string_view b) { return a.size() == b.size() && MarkAt(a, 0, b); }

// The marks that the two reading rules look for.
struct Marks {
    std::string_view decimal;
    std::string_view group;       // empty: the conventions have no group mark
    std::string_view typedGroup;  // stand-in typed for the group mark, or empty

    explicit Marks(const NumericConventions& conventions)
        : decimal(conventions.decimalMark), group(conventions.groupMark) {
        if (decimal.empty()) decimal = ".";
        if (SameMark(group, decimal)) group = {};
        typedGroup = TypedGroupMark(group);
        if (SameMark(typedGroup, decimal)) typedGroup = {};
    }

    // The length of the group mark (or its typed stand-in) at `pos`, or 0.
    std::size_t GroupAt(std::string_view text, std::size_t pos) const {
        if (MarkAt(text, pos, group)) return group.size();
        if (MarkAt(text, pos, typedGroup)) return typedGroup.size();
        return 0;
    }
};

// Past this an exponent cannot grow any further in meaning: it only has to
// stay far beyond the range of a double whatever the number of digits.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 50;

void AddExponentDigit(std::int64_t& exponent, char digit) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (digit - '0');
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The number as std::from_chars reads it: the digits and the decimal point
// of the text without its blanks and group marks. Made once per call, in a
// small buffer for ordinary entries and in one allocation sized from the
// text for long ones, so that the text is copied once and never regrown.
class PlainNumber {
public:
    explicit PlainNumber(std::size_t textSize) {
        // At most one character for each of the text's, plus the exponent
        // (at most 21) and the point that Normalize() may add.
        const std::size_t capacity = textSize + 32;
        if (capacity > sizeof small_) {
            large_ = std::make_unique_for_overwrite<char[]>(capacity);
            data_ = large_.get();
        }
    }

    void Put(char c) { data_[size_++] = c; }

    std::size_t Size() const { return size_; }

    // Where the first significant digit stands, as the power of ten that it
    // counts: 0 for the units, -1 for the tenths. None for a zero.
    std::optional<std::int64_t> FirstSignificantPosition(std::size_t wholePartSize) const {
        for (std::size_t i = 0; i < size_; ++i) {
            if (data_[i] == '0' || data_[i] == '.') continue;
            const auto at = static_cast<std::int64_t>(i);
            const auto point = static_cast<std::int64_t>(wholePartSize);
            return i < wholePartSize ? point - at - 1 : point - at;
        }
        return std::nullopt;
    }

    // Reads the digits put so far with the given exponent. The value lies
    // in [10^magnitude, 10^(magnitude + 1)), well within the range that
    // std::from_chars can tell apart from infinity and zero.
    double Read(std::int64_t exponent, std::int64_t magnitude) {
        // std::from_chars stops counting an exponent past a few hundred
        // million; a long run of digits can make up for such an exponent.
        if (exponent <= -kPlainExponentLimit || exponent >= kPlainExponentLimit) {
            Normalize();
            exponent = magnitude;
        }
        if (exponent != 0) {
            char tail[24];
            tail[0] = 'e';
            const char* end = std::to_chars(tail + 1, tail + sizeof tail, exponent).ptr;
            for (const char* p = tail; p != end; ++p) Put(*p);
        }
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(data_, data_ + size_, value, std::chars_format::general);
        (void)ptr;
        if (ec == std::errc::result_out_of_range) value = magnitude > 0 ? kInfinity : 0.0;
        return value;
    }

private:
    static constexpr std::int64_t kPlainExponentLimit = 1'000'000;

    // Rewrites the digits in place as d.ddd, the first significant digit
    // before the point, so that their exponent is the magnitude.
    void Normalize() {
        std::size_t out = 0;
        bool significant = false;
        for (std::size_t in = 0; in < size_; ++in) {
            const char c = data_[in];
            if (c == '.' || (c == '0' && !significant)) continue;
            significant = true;
            data_[out++] = c;
        }
        size_ = out;
        Put('.');  // room for the point after the first digit
        std::memmove(data_ + 2, data_ + 1, out - 1);
        data_[1] = '.';
    }
    char small_[64];  // only the first size_ characters are ever read
    std::unique_ptr<char[]> large_;
    char* data_ = small_;
    std::size_t size_ = 0;
};

// Most entries are already written the way std::from_chars reads them
// ("3", "12.56", "-1.2E+17"). Reads such a text directly and gives true; gives
// false, reading nothing, wherever the rule could read the text otherwise:
// blanks, group marks, another decimal mark, an exponent letter left
// unread, a value beyond the range of a double.
bool ReadPlainNumber(std::string_view text, const NumericConventions& conventions, double& value) {
    const char* first = text.data();
    const char* const last = first + text.size();
    const char* digits = first;
    if (first != last && *first == '+') digits = ++first;  // std::from_chars takes no plus sign
    else if (first != last && *first == '-') ++digits;
    if (digits == last) return false;
    const std::string& decimal = conventions.decimalMark;
    const bool periodIsDecimal = decimal.empty() || (decimal.size() == 1 && decimal[0] == '.');
    if (!IsDigit(*digits) && !(*digits == '.' && periodIsDecimal && digits + 1 != last && IsDigit(digits[1])))
        return false;  // neither "inf" nor "nan" nor anything else

    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc()) return false;
    if (!periodIsDecimal) {
        for (const char* p = first; p != end; ++p) {
            if (*p == '.') return false;  // the period is no decimal mark here
        }
    }
    if (end == last) return true;
    const char next = *end;
    if (IsBlank(next) || next == 'e' || next == 'E') return false;
    const Marks marks(conventions);
    const std::string_view rest(end, static_cast<std::size_t>(last - end));
    return !MarkAt(rest, 0, marks.decimal) && marks.GroupAt(rest, 0) == 0;
}

}  // namespace

std::string_view TypedGroupMark(std::string_view groupMark) {
    // Compared byte by byte: this runs on every call of the rules.
    if (SameMark(groupMark, "\u00A0") || SameMark(groupMark, "\u202F")) return " ";
    if (SameMark(groupMark, "\u2019")) return "'";
    return {};
}

double LeadingNumberValue(std::string_view text, const NumericConventions& conventions) {
    if (double value = 0.0; ReadPlainNumber(text, conventions, value)) return value;

    const Marks marks(conventions);
    const std::size_t size = text.size();
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < size && IsBlank(text[pos])) ++pos;
    };

    skipBlanks();
    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    PlainNumber plain(size);
    while (pos < size) {
        const char c = text[pos];
        if (IsDigit(c)) {
            plain.Put(c);
            ++pos;
        } else if (IsBlank(c)) {
            ++pos;
        } else {
            // A group mark counts only between two digits of the whole part.
            const std::size_t groupLength = plain.Size() > 0 ? marks.GroupAt(text, pos) : 0;
            if (groupLength == 0) break;
            std::size_t next = pos + groupLength;
            while (next < size && IsBlank(text[next])) ++next;
            if (next == size || !IsDigit(text[next])) break;
            pos = next;
        }
    }
    const std::size_t wholePartSize = plain.Size();

    if (MarkAt(text, pos, marks.decimal)) {
        pos += marks.decimal.size();
        plain.Put('.');
        for (; pos < size; ++pos) {
            const char c = text[pos];
            if (IsDigit(c)) plain.Put(c);
            else if (!IsBlank(c)) break;
        }
    }
    const bool anyDigit = wholePartSize > 0 || plain.Size() > wholePartSize + 1;  // before or after the mark
    if (!anyDigit) return 0.0;

    // The exponent counts only when at least one digit follows its letter.
    std::int64_t exponent = 0;
    if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        skipBlanks();
        bool exponentNegative = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
            exponentNegative = text[pos] == '-';
            ++pos;
            skipBlanks();
        }
        for (; pos < size && (IsDigit(text[pos]) || IsBlank(text[pos])); ++pos) {
            if (IsDigit(text[pos])) AddExponentDigit(exponent, text[pos]);
        }
        if (exponentNegative) exponent = -exponent;
    }

    const double sign = negative ? -1.0 : 1.0;
    // The value lies in [10^magnitude, 10^(magnitude + 1)).
    const std::optional<std::int64_t> position = plain.FirstSignificantPosition(wholePartSize);
    if (!position) return sign * 0.0;
    const std::int64_t magnitude = *position + exponent;
    if (magnitude > 308) return sign * kInfinity;  // 1.8E+308 is the largest double
    if (magnitude < -330) return sign * 0.0;       // half of 4.9E-324 rounds to zero
    return sign * plain.Read(exponent, magnitude);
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
        if (groupLength == 0 || !digitAt(groupDigits) || !digitAt(groupDigits + 1) || !digitAt(groupDigits + 2) ||
            digitAt(groupDigits + 3))
            break;
        pos = groupDigits;
    }

    if (MarkAt(text, pos, marks.decimal)) {
        pos += marks.decimal.size();
        for (; digitAt(pos); ++pos) {
            if (!anySignificant) {
                if (text[pos] == '0') ++fractionZeros; else anySignificant = true;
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
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, 15);
    (void)ec;  // 15 significant digits with sign and exponent fit in 64 characters

    std::string_view decimal = conventions.decimalMark;
    if (decimal.empty()) decimal = ".";
    std::string text;
    text.reserve(static_cast<std::size_t>(end - buffer.data()) + decimal.size());
    for (const char* p = buffer.data(); p != end; ++p) {
        if (*p == '.') text += decimal;
        else if (*p == 'e') text += 'E';
        else text += *p;
    }
    return text;
}

}  // namespace area
