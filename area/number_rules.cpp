#include "area/number_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace area {
namespace {

// The marks that the two reading rules look for, worked out once per call.
struct Marks {
    std::string_view decimal;
    std::string_view group;       // empty: the conventions have no group mark
    std::string_view typedGroup;  // stand-in typed for the group mark, or empty

    explicit Marks(const NumericConventions& conventions)
        : decimal(conventions.decimalMark), group(conventions.groupMark) {
        if (decimal.empty()) decimal = ".";
        if (group == decimal) group = {};
        typedGroup = TypedGroupMark(group);
        if (typedGroup == decimal) typedGroup = {};
    }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past this an exponent cannot grow any further in meaning: it only has to
// stay far beyond the range of a double whatever the number of digits.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 50;

void AddExponentDigit(std::int64_t& exponent, char digit) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (digit - '0');
}

// A reader over the text that knows where it stands.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool AtDigit() const { return !AtEnd() && IsDigit(text_[pos_]); }
    std::size_t Pos() const { return pos_; }
    void Seek(std::size_t pos) { pos_ = pos; }
    void Advance(std::size_t count = 1) { pos_ += count; }

    bool At(std::string_view mark) const {
        return !mark.empty() && text_.substr(pos_).starts_with(mark);
    }
    // The length of the group mark (or its typed stand-in) at the cursor, or 0.
    std::size_t GroupMarkAt(const Marks& marks) const {
        if (At(marks.group)) return marks.group.size();
        if (At(marks.typedGroup)) return marks.typedGroup.size();
        return 0;
    }
    bool DigitsAt(std::size_t offset, std::size_t count) const {
        if (pos_ + offset + count > text_.size()) return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (!IsDigit(text_[pos_ + offset + i])) return false;
        }
        return true;
    }

    void SkipSpaces() {
        while (!AtEnd() && text_[pos_] == ' ') ++pos_;
    }
    // Blanks, tabs and line feeds, which the value rule passes over anywhere.
    void SkipBlanks() {
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n')) ++pos_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The significant digits of a number as they are read, kept in a small
// buffer for ordinary entries and on the heap only for long ones, so that the
// digits of a text are copied at most once.
class DigitBuffer {
public:
    void Push(char digit) {
        if (digit == '0' && size_ == 0) return;  // a leading zero says nothing
        if (size_ < small_.size() && large_.empty()) {
            small_[size_++] = digit;
            return;
        }
        if (large_.empty()) large_.assign(small_.data(), size_);
        large_.push_back(digit);
        ++size_;
    }
    std::size_t Size() const { return size_; }
    char* Data() { return large_.empty() ? small_.data() : large_.data(); }
    // Drops trailing zeros and gives their count.
    std::size_t TrimTrailingZeros() {
        const char* data = Data();
        std::size_t zeros = 0;
        while (zeros < size_ && data[size_ - 1 - zeros] == '0') ++zeros;
        size_ -= zeros;
        if (!large_.empty()) large_.resize(size_);
        return zeros;
    }
    // Appends the decimal exponent and gives the text for std::from_chars.
    std::string_view WithExponent(std::int64_t exponent) {
        std::array<char, 24> tail{};
        tail[0] = 'e';
        auto [end, ec] = std::to_chars(tail.data() + 1, tail.data() + tail.size(), exponent);
        (void)ec;  // 24 characters hold any 64-bit integer
        const std::size_t tailSize = static_cast<std::size_t>(end - tail.data());
        if (large_.empty() && size_ + tailSize <= small_.size()) {
            std::copy(tail.data(), end, small_.data() + size_);
            return {small_.data(), size_ + tailSize};
        }
        if (large_.empty()) large_.assign(small_.data(), size_);
        large_.append(tail.data(), tailSize);
        return large_;
    }

private:
    std::array<char, 64> small_{};
    std::string large_;
    std::size_t size_ = 0;
};

// Digits × 10^exponent, from the significant digits that were read.
double Convert(bool negative, DigitBuffer& digits, std::int64_t exponent) {
    const double sign = negative ? -1.0 : 1.0;
    exponent += static_cast<std::int64_t>(digits.TrimTrailingZeros());
    if (digits.Size() == 0) return sign * 0.0;
    // The value lies in [10^magnitude, 10^(magnitude + 1)).
    const std::int64_t magnitude = static_cast<std::int64_t>(digits.Size()) - 1 + exponent;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (magnitude > 308) return sign * kInfinity;  // 1.8E+308 is the largest double
    if (magnitude < -330) return sign * 0.0;       // half of 4.9E-324 rounds to zero
    const std::string_view chars = digits.WithExponent(exponent);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(chars.data(), chars.data() + chars.size(), value,
                                           std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) value = magnitude > 0 ? kInfinity : 0.0;
    return sign * value;
}

}  // namespace

std::string_view TypedGroupMark(std::string_view groupMark) {
    if (groupMark == "\u00A0" || groupMark == "\u202F") return " ";
    if (groupMark == "\u2019") return "'";
    return {};
}

double LeadingNumberValue(std::string_view text, const NumericConventions& conventions) {
    const Marks marks(conventions);
    Cursor cursor(text);
    DigitBuffer digits;
    std::int64_t exponent = 0;  // of the last digit read

    cursor.SkipBlanks();
    bool negative = false;
    if (cursor.Peek() == '+' || cursor.Peek() == '-') {
        negative = cursor.Peek() == '-';
        cursor.Advance();
    }

    bool anyDigit = false;
    for (;;) {
        cursor.SkipBlanks();
        if (cursor.AtDigit()) {
            digits.Push(cursor.Peek());
            cursor.Advance();
            anyDigit = true;
            continue;
        }
        const std::size_t groupLength = anyDigit ? cursor.GroupMarkAt(marks) : 0;
        if (groupLength == 0) break;
        // A group mark counts only between two digits of the whole part.
        const std::size_t before = cursor.Pos();
        cursor.Advance(groupLength);
        cursor.SkipBlanks();
        if (!cursor.AtDigit()) {
            cursor.Seek(before);
            break;
        }
    }

    if (cursor.At(marks.decimal)) {
        cursor.Advance(marks.decimal.size());
        for (;;) {
            cursor.SkipBlanks();
            if (!cursor.AtDigit()) break;
            digits.Push(cursor.Peek());
            --exponent;
            cursor.Advance();
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0.0;

    // The exponent counts only when at least one digit follows its letter.
    if (cursor.Peek() == 'E' || cursor.Peek() == 'e') {
        cursor.Advance();
        cursor.SkipBlanks();
        bool exponentNegative = false;
        if (cursor.Peek() == '+' || cursor.Peek() == '-') {
            exponentNegative = cursor.Peek() == '-';
            cursor.Advance();
            cursor.SkipBlanks();
        }
        std::int64_t written = 0;
        while (cursor.AtDigit()) {
            AddExponentDigit(written, cursor.Peek());
            cursor.Advance();
            cursor.SkipBlanks();
        }
        exponent += exponentNegative ? -written : written;
    }
    return Convert(negative, digits, exponent);
}

bool IsNumberText(std::string_view text, const NumericConventions& conventions) {
    const Marks marks(conventions);
    Cursor cursor(text);

    cursor.SkipSpaces();
    if (cursor.Peek() == '+' || cursor.Peek() == '-') cursor.Advance();

    // Enough of the number to tell whether it lies within the range of a
    // double: where its first significant digit stands, and its exponent.
    std::int64_t significantWholeDigits = 0;  // after the leading zeros
    std::int64_t zerosBeforeFirst = 0;        // fraction zeros before the first significant digit
    bool anySignificant = false;
    std::size_t digitCount = 0;

    for (;;) {
        if (cursor.AtDigit()) {
            if (cursor.Peek() != '0') anySignificant = true;
            if (anySignificant) ++significantWholeDigits;
            ++digitCount;
            cursor.Advance();
            continue;
        }
        const std::size_t groupLength = digitCount > 0 ? cursor.GroupMarkAt(marks) : 0;
        // A group mark stands before exactly three digits.
        if (groupLength == 0 || !cursor.DigitsAt(groupLength, 3) || cursor.DigitsAt(groupLength + 3, 1)) break;
        cursor.Advance(groupLength);
    }

    if (cursor.At(marks.decimal)) {
        cursor.Advance(marks.decimal.size());
        while (cursor.AtDigit()) {
            if (!anySignificant) {
                if (cursor.Peek() == '0') ++zerosBeforeFirst; else anySignificant = true;
            }
            ++digitCount;
            cursor.Advance();
        }
    }
    if (digitCount == 0) return false;

    std::int64_t exponent = 0;
    if (cursor.Peek() == 'E' || cursor.Peek() == 'e') {
        cursor.Advance();
        bool exponentNegative = false;
        if (cursor.Peek() == '+' || cursor.Peek() == '-') {
            exponentNegative = cursor.Peek() == '-';
            cursor.Advance();
        }
        if (!cursor.AtDigit()) return false;
        while (cursor.AtDigit()) {
            AddExponentDigit(exponent, cursor.Peek());
            cursor.Advance();
        }
        if (exponentNegative) exponent = -exponent;
    }

    cursor.SkipSpaces();
    if (!cursor.AtEnd()) return false;

    if (!anySignificant) return true;  // zero
    // The value lies in [10^magnitude, 10^(magnitude + 1)); a value too small
    // for a double reads as zero and is finite.
    const std::int64_t magnitude = significantWholeDigits > 0
                                       ? significantWholeDigits - 1 + exponent
                                       : -(zerosBeforeFirst + 1) + exponent;
    if (magnitude < 308) return true;
    if (magnitude > 308) return false;
    return std::isfinite(LeadingNumberValue(text, conventions));
}

std::string NumberToText(double value, const NumericConventions& conventions) {
    if (value == 0.0) value = 0.0;  // no minus sign on a negative zero
    std::array<char, 64> buffer{};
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
