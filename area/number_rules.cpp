// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Both reading rules rest on one scanner, Scan(): it reads the text once
// (blanks, sign, whole part with its groups, decimal mark, fraction,
// exponent) and returns what it saw as a ScannedNumber: the sign, the digits
// in ASCII with a period where the decimal mark stood, the exponent, where it
// stopped and the first fault it met. LeadingNumberValue and IsNumberText are
// short checks over that; they differ only in where they let blanks stand.
// The value is then read from the ASCII digits by std::from_chars.
#include "area/number_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace area {
namespace {

bool fastPaths = true;  // see SetFastPaths()

// ------------------------------------------------------------ characters

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool IsAsciiDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Whether `part`, not empty, stands at `at`. Most marks are one byte, or are
// told apart by their first: std::memcmp is called only for the rest.
// Inline: the scanner tries a mark at most places, and most fail at once.
inline bool StartsWith(const char* at, const char* end, std::string_view part) {
    if (part.empty() || at == end || *at != part[0]) return false;
    return part.size() == 1 || (static_cast<std::size_t>(end - at) >= part.size() &&
                                std::memcmp(at + 1, part.data() + 1, part.size() - 1) == 0);
}

// Whether two marks are the same, told apart by their length or first byte
// before std::memcmp is called.
bool SameMark(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || StartsWith(a.data(), a.data() + a.size(), b));
}

// Whether the eight bytes from `at` on are all ASCII digits, tested at once
// (fast_float's test).
bool AreEightAsciiDigits(const char* at) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;
    return ((bytes & kHighHalves) | (((bytes + 0x0606060606060606) & kHighHalves) >> 4)) ==
           0x3333333333333333;
}

// The bytes of the UTF-8 character whose first byte is `lead`.
std::size_t CharLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte < 0xC0) return 1;
    if (byte < 0xE0) return 2;
    if (byte < 0xF0) return 3;
    return 4;
}

// The longest UTF-8 character.
constexpr std::size_t kMostCharBytes = 4;

// Writes the code point as UTF-8 at `out`, which has room for kMostCharBytes;
// gives its length.
std::size_t EncodeUtf8(char32_t code, char* out) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

// The invisible marks that right-to-left locales write around a sign:
// LEFT-TO-RIGHT MARK, RIGHT-TO-LEFT MARK, ARABIC LETTER MARK.
constexpr std::array<std::string_view, 3> kDirectionMarks{"\u200E", "\u200F", "\u061C"};

// The length of the direction mark at `at`, or 0.
std::size_t DirectionMarkAt(const char* at, const char* end) {
    if (at == end || IsAscii(*at)) return 0;
    for (const std::string_view mark : kDirectionMarks) {
        if (StartsWith(at, end, mark)) return mark.size();
    }
    return 0;
}

bool HasDirectionMark(std::string_view text) {
    for (const char* at = text.data(); at != text.data() + text.size(); ++at) {
        if (DirectionMarkAt(at, text.data() + text.size()) != 0) return true;
    }
    return false;
}

// A sign without the direction marks around it: "\u2212" of "\u200E\u2212".
std::string_view WithoutDirectionMarks(std::string_view sign) {
    while (const std::size_t length = DirectionMarkAt(sign.data(), sign.data() + sign.size()))
        sign.remove_prefix(length);
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view mark : kDirectionMarks) {
            if (sign.ends_with(mark)) {
                sign.remove_suffix(mark.size());
                trimmed = true;
            }
        }
    }
    return sign;
}

// The full-width forms that East Asian input methods type, with the ASCII
// character each stands for by Unicode's compatibility decomposition (NFKC).
// The full-width digits (U+FF10 to U+FF19) are a kind of digits of their own.
constexpr char32_t kFullWidthZero = U'\uFF10';
constexpr std::string_view kIdeographicSpace = "\u3000";
constexpr std::array<std::pair<char, std::string_view>, 7> kFullWidthForms{{
    {'.', "\uFF0E"},
    {',', "\uFF0C"},
    {'-', "\uFF0D"},
    {'+', "\uFF0B"},
    {'E', "\uFF25"},
    {'e', "\uFF45"},
    {' ', kIdeographicSpace},
}};

// The full-width form of a mark of one ASCII character; empty for any other.
std::string_view FullWidthFormOf(std::string_view mark) {
    if (mark.size() != 1) return {};
    for (const auto& [ascii, fullWidth] : kFullWidthForms) {
        if (mark[0] == ascii) return fullWidth;
    }
    return {};
}

// The length of the blank at `at`: a space or an ideographic space, and with
// `tabsAndLineFeeds` these too; 0 for anything else.
std::size_t BlankAt(const char* at, const char* end, bool tabsAndLineFeeds) {
    if (at == end) return 0;
    if (IsAscii(*at)) return *at == ' ' || (tabsAndLineFeeds && (*at == '\t' || *at == '\n')) ? 1 : 0;
    return StartsWith(at, end, kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

// What people type for a group mark that no key of theirs types: a blank
// for a no-break space, an apostrophe for a right single quotation mark.
std::string_view TypedStandIn(std::string_view groupMark) {
    if (groupMark.size() == 1) return {};  // an ASCII mark is typed as it stands
    if (SameMark(groupMark, "\u00A0") || SameMark(groupMark, "\u202F")) return " ";
    if (SameMark(groupMark, "\u2019")) return "'";
    return {};
}

std::string_view DecimalMarkOf(const NumericConventions& conventions) {
    return conventions.decimalMark.empty() ? std::string_view(".")
                                           : std::string_view(conventions.decimalMark);
}

// ------------------------------------------------------------ digits and marks

// The ten digits of one kind, ASCII or another. Unicode encodes each kind as
// ten code points in a row from one whose last hexadecimal digit is 0 or 6,
// so that in UTF-8 the ten share every byte but the last, which counts up
// from the zero's.
class DigitKind {
public:
    explicit DigitKind(char32_t zero) : zero_(zero), length_(EncodeUtf8(zero, bytes_.data())) {}

    char32_t Zero() const { return zero_; }
    std::size_t Length() const { return length_; }

    // The value (0 to 9) of the digit of this kind at `at`, or -1.
    int ValueAt(const char* at, const char* end) const {
        const std::size_t last = length_ - 1;
        if (static_cast<std::size_t>(end - at) <= last) return -1;
        for (std::size_t i = 0; i < last; ++i) {
            if (at[i] != bytes_[i]) return -1;
        }
        const unsigned value =
            static_cast<unsigned char>(at[last]) - static_cast<unsigned char>(bytes_[last]);
        return value < 10 ? static_cast<int>(value) : -1;
    }

private:
    char32_t zero_;
    std::array<char, kMostCharBytes> bytes_{};  // the zero in UTF-8
    std::size_t length_;
};

// What ZeroOfDigitAt() gives where no digit stands: no digit's zero.
constexpr char32_t kNoDigit = 0;

// The zero of the kind of the digit at `at` (not the end), ASCII,
// full-width or the locale's own; kNoDigit where no digit stands there.
char32_t ZeroOfDigitAt(const char* at, const char* end, char32_t localeZero) {
    if (IsAsciiDigit(*at)) return U'0';
    if (IsAscii(*at)) return kNoDigit;
    if (localeZero != U'0' && DigitKind(localeZero).ValueAt(at, end) >= 0) return localeZero;
    if (DigitKind(kFullWidthZero).ValueAt(at, end) >= 0) return kFullWidthZero;
    return kNoDigit;
}

// The zero of the first digit from `at` on: the kind of the number's digits
// there, U'0' where there is none. The scanner asks once, after the sign;
// the digit stands at `at` unless the number begins with its decimal mark
// (".5"), and which marks count depends on the kind of the digits after it.
char32_t ZeroOfFirstDigit(const char* at, const char* end, char32_t localeZero) {
    for (; at != end; ++at) {
        if (const char32_t zero = ZeroOfDigitAt(at, end, localeZero); zero != kNoDigit) return zero;
    }
    return U'0';
}

// The forms in which a number takes one kind of mark (decimal or group): the
// locale's own, what people type for it, the Latin-digit one, each where
// there is one, and the full-width form of each.
class MarkForms {
public:
    MarkForms() = default;
    MarkForms(std::string_view own, std::string_view typed, std::string_view latin)
        : forms_{own, typed, latin} {}

    // The length of a form at `at`, or 0.
    std::size_t LengthAt(const char* at, const char* end) const {
        if (at == end) return 0;
        for (const std::string_view form : forms_) {
            if (StartsWith(at, end, form)) return form.size();
        }
        if (IsAscii(*at)) return 0;  // no full-width form is ASCII
        for (const std::string_view form : forms_) {
            const std::string_view fullWidth = FullWidthFormOf(form);
            if (StartsWith(at, end, fullWidth)) return fullWidth.size();
        }
        return 0;
    }

private:
    std::array<std::string_view, 3> forms_{};  // own, typed, Latin-digit; empty where there is none
};

// ------------------------------------------------------------ the scanner

// Where blanks may stand: around the number only (spaces and ideographic
// spaces), or anywhere between two of its characters (tabs and line feeds
// too), but never inside one.
enum class Blanks { Around, Anywhere };

// The first thing the scanner found wrong with the number.
enum class Fault {
    None,
    NoDigit,                // no digit before or after the decimal mark
    GroupOutOfPlace,        // a group mark where the locale's group sizes put none
    ExponentWithoutDigits,  // an exponent symbol, perhaps a sign, and no digit
};

// Room beyond the text's length in a DigitBuffer: the text's digits and
// decimal mark become at most one byte each, then ToOneWholeDigit() may add
// a point, and AppendExponent() an "e" and an exponent's sign and digits.
constexpr std::size_t kExponentChars = 1 + (std::numeric_limits<std::int64_t>::digits10 + 1);  // sign, digits
constexpr std::size_t kRoomBeyondText = 1 + 1 + kExponentChars;  // the point, "e", the exponent

// Where the scanner writes a number's digits: room for the text's length and
// kRoomBeyondText, in the object for a short text, on the heap for a long
// one. It stays where it is built, so that what points into it stays valid.
class DigitBuffer {
public:
    explicit DigitBuffer(std::size_t textSize) {
        const std::size_t capacity = textSize + kRoomBeyondText;
        if (capacity > local_.size()) heap_ = std::make_unique_for_overwrite<char[]>(capacity);
        first_ = heap_ ? heap_.get() : local_.data();
        limit_ = first_ + capacity;
    }
    DigitBuffer(const DigitBuffer&) = delete;
    DigitBuffer& operator=(const DigitBuffer&) = delete;

    char* First() const { return first_; }
    char* Limit() const { return limit_; }

private:
    static constexpr std::size_t kShortText = 32;
    std::array<char, kShortText + kRoomBeyondText> local_;  // only what was written is read
    std::unique_ptr<char[]> heap_;
    char* first_;
    char* limit_;
};

// What the scanner saw: the number as std::from_chars reads it, without its
// sign, in a DigitBuffer.
struct ScannedNumber {
    bool negative = false;
    char* first = nullptr;  // the ASCII digits, with a period where the decimal mark stood
    char* last = nullptr;
    char* limit = nullptr;       // the end of the buffer's room
    std::size_t point = 0;       // digits before the decimal mark
    std::int64_t exponent = 0;   // 0 where there is none, or it has no digits
    const char* rest = nullptr;  // in the text: past the number and the blanks after it
    Fault fault = Fault::None;

    std::string_view Digits() const { return {first, static_cast<std::size_t>(last - first)}; }
    bool HasDigit() const { return point > 0 || Digits().size() > point + 1; }  // before or after the period

    void Report(Fault found) {
        if (fault == Fault::None) fault = found;
    }
    void Append(char c) {
        if (last == limit) std::abort();  // cannot be: see kRoomBeyondText
        *last++ = c;
    }
    void Append(const char* from, const char* to) {
        if (to - from > limit - last) std::abort();  // cannot be: see kRoomBeyondText
        char* out = last;  // a loop, not std::memcpy: no call for the few digits of an entry
        while (from != to) *out++ = *from++;
        last = out;
    }
    void AppendExponent(std::int64_t value) {
        Append('e');
        const auto [end, error] = std::to_chars(last, limit, value);
        if (error != std::errc()) std::abort();  // cannot be: see kRoomBeyondText
        last = end;
    }
    // Rewrites the digits as d.ddd, the first significant digit (there is
    // one) before the period: they then count from 10^magnitude.
    void ToOneWholeDigit() {
        char* kept = first;
        for (const char* at = first; at != last; ++at) {
            if (*at == '.' || (*at == '0' && kept == first)) continue;
            *kept++ = *at;
        }
        last = kept;
        Append('.');  // checks the room for the point
        std::memmove(first + 2, first + 1, static_cast<std::size_t>(last - first - 2));
        first[1] = '.';
        point = 1;
    }
};

// Past this an exponent cannot grow any further in meaning: it only has to
// stay far beyond the range of a double whatever the number of digits.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 50;

// A sign found in the text: where it ends, and whether it is a minus.
struct Sign {
    const char* end = nullptr;  // nullptr: no sign
    bool minus = false;
};

// A digit found in the text: its value (-1 for none), and where the scanner
// goes on (past the blanks before it, and past the digit).
struct Digit {
    int value = -1;
    const char* end = nullptr;
};

class Scanner {
public:
    Scanner(std::string_view text, const NumericConventions& conventions, Blanks blanks,
            ScannedNumber& number)
        : conventions_(conventions),
          at_(text.data()),
          end_(text.data() + text.size()),
          blanksInside_(blanks == Blanks::Anywhere),
          number_(number) {}

    void Run() {
        at_ = PastBlanks(at_);
        if (const Sign sign = SignAt(at_); sign.end != nullptr) {
            number_.negative = sign.minus;
            at_ = sign.end;
        }
        TakeDigitKind(ZeroOfFirstDigit(at_, end_, conventions_.zeroDigit));
        ReadWholePart();
        ReadFraction();
        if (number_.HasDigit())
            ReadExponent();
        else
            number_.Report(Fault::NoDigit);
        number_.rest = PastBlanks(at_);
    }

private:
    // Past the blanks that may stand around the number.
    const char* PastBlanks(const char* at) const {
        while (const std::size_t blank = BlankAt(at, end_, blanksInside_)) at += blank;
        return at;
    }

    // Past the blanks that may stand between two characters of the number.
    const char* PastInnerBlanks(const char* at) const { return blanksInside_ ? PastBlanks(at) : at; }

    Digit DigitAt(const char* at) const {
        at = PastInnerBlanks(at);
        const int value = kind_->ValueAt(at, end_);
        return {value, value < 0 ? at : at + kind_->Length()};
    }

    // A run of ASCII digits from at_ on, copied as it stands, eight at a
    // time while it lasts; gives how many.
    std::int64_t CopyAsciiDigits() {
        const char* last = at_;
        while (end_ - last >= 8 && AreEightAsciiDigits(last)) last += 8;
        while (last != end_ && IsAsciiDigit(*last)) ++last;
        number_.Append(at_, last);
        const std::int64_t count = last - at_;
        at_ = last;
        return count;
    }

    // Appends the run of digits of the number's kind from at_ on; gives how
    // many.
    std::int64_t CopyDigitsOfKind() {
        if (fastPaths && kind_->Zero() == U'0') return CopyAsciiDigits();
        std::int64_t count = 0;
        for (int digit; (digit = kind_->ValueAt(at_, end_)) >= 0; ++count) {
            number_.Append(static_cast<char>('0' + digit));
            at_ += kind_->Length();
        }
        return count;
    }

    // Appends the digits from at_ on, passing over the blanks that may stand
    // between them; gives how many.
    std::int64_t ReadDigits() {
        std::int64_t count = CopyDigitsOfKind();
        while (blanksInside_) {
            const char* next = PastBlanks(at_);
            if (next == at_) break;
            at_ = next;
            count += CopyDigitsOfKind();
        }
        return count;
    }

    // The marks that the number's kind of digits takes: the locale's own, and
    // for ASCII and full-width digits in a locale of other digits the
    // Latin-digit ones, unless one of those is the locale's own mark of the
    // other kind. A group mark that is the decimal mark too counts as the
    // decimal mark.
    void TakeDigitKind(char32_t zero) {
        kind_.emplace(zero);
        const std::string_view decimal = DecimalMarkOf(conventions_);
        const std::string_view group = conventions_.groupMark;
        const std::string_view typedGroup = TypedStandIn(group);
        const std::string_view ownGroup = SameMark(group, decimal) ? std::string_view() : group;
        const std::string_view ownTypedGroup =
            SameMark(typedGroup, decimal) ? std::string_view() : typedGroup;
        std::string_view latinDecimal;
        std::string_view latinGroup;
        if (zero != conventions_.zeroDigit) {
            latinDecimal = conventions_.latinDecimalMark;
            latinGroup = conventions_.latinGroupMark;
            if (SameMark(latinDecimal, ownGroup) || SameMark(latinDecimal, ownTypedGroup) ||
                SameMark(latinDecimal, latinGroup))
                latinDecimal = {};
            if (SameMark(latinGroup, decimal)) latinGroup = {};
        }
        decimalMarks_ = MarkForms(decimal, {}, latinDecimal);
        groupMarks_ = MarkForms(ownGroup, ownTypedGroup, latinGroup);
    }

    // A sign: an ASCII one, or the locale's own, with the direction marks
    // that the locale writes around it.
    Sign SignAt(const char* at) const {
        if (at == end_) return {};
        if (*at == '-' || *at == '+') return {PastDirectionMarks(at + 1), *at == '-'};
        // No sign begins with a digit.
        if (IsAscii(*at) || ZeroOfDigitAt(at, end_, conventions_.zeroDigit) != kNoDigit) return {};
        const char* const start = PastInnerBlanks(PastDirectionMarks(at));
        const std::pair<std::string_view, bool> signs[] = {
            {"-", true},
            {"+", false},
            {WithoutDirectionMarks(conventions_.minusSign), true},
            {WithoutDirectionMarks(conventions_.plusSign), false},
            {WithoutDirectionMarks(conventions_.latinMinusSign), true},
            {WithoutDirectionMarks(conventions_.latinPlusSign), false},
            {FullWidthFormOf("-"), true},
            {FullWidthFormOf("+"), false}};
        for (const auto& [sign, minus] : signs) {
            if (const char* signEnd = WordEnd(start, sign)) return {PastDirectionMarks(signEnd), minus};
        }
        return {};
    }

    // Past the direction marks at `at`, where the locale writes any.
    const char* PastDirectionMarks(const char* at) const {
        for (;;) {
            const char* next = PastInnerBlanks(at);
            const std::size_t length = DirectionMarkAt(next, end_);
            if (length == 0 || !WritesDirectionMarks()) return at;
            at = next + length;
        }
    }

    bool WritesDirectionMarks() const {
        return HasDirectionMark(conventions_.minusSign) || HasDirectionMark(conventions_.plusSign) ||
               HasDirectionMark(conventions_.latinMinusSign) || HasDirectionMark(conventions_.latinPlusSign);
    }

    // The end of `word` (a sign, an exponent symbol) at `at`, with the blanks
    // that may stand between its characters; or nullptr.
    const char* WordEnd(const char* at, std::string_view word) const {
        if (word.empty()) return nullptr;
        for (std::size_t i = 0; i < word.size();) {
            if (i > 0) at = PastInnerBlanks(at);
            const std::size_t length = std::min(CharLength(word[i]), word.size() - i);
            if (!StartsWith(at, end_, word.substr(i, length))) return nullptr;
            at += length;
            i += length;
        }
        return at;
    }

    // The whole part: its highest group of any length, each group below of
    // the locale's secondary size, the lowest one of its primary size. A
    // group mark counts only between two digits.
    void ReadWholePart() {
        std::int64_t groupDigits = ReadDigits();
        number_.point = static_cast<std::size_t>(groupDigits);
        if (groupDigits == 0) return;
        bool grouped = false;
        for (;;) {
            const std::size_t mark = groupMarks_.LengthAt(at_, end_);
            if (mark == 0 || DigitAt(at_ + mark).value < 0) break;
            if (grouped && groupDigits != SecondaryGroupSize()) number_.Report(Fault::GroupOutOfPlace);
            grouped = true;
            at_ += mark;
            groupDigits = ReadDigits();
            number_.point += static_cast<std::size_t>(groupDigits);
        }
        if (grouped && groupDigits != PrimaryGroupSize()) number_.Report(Fault::GroupOutOfPlace);
    }

    std::int64_t PrimaryGroupSize() const {
        return conventions_.primaryGroupSize > 0 ? conventions_.primaryGroupSize
                                                 : NumericConventions{}.primaryGroupSize;
    }
    std::int64_t SecondaryGroupSize() const {
        return conventions_.secondaryGroupSize > 0 ? conventions_.secondaryGroupSize : PrimaryGroupSize();
    }

    void ReadFraction() {
        const std::size_t mark = decimalMarks_.LengthAt(at_, end_);
        if (mark == 0) return;
        at_ += mark;
        number_.Append('.');
        ReadDigits();
    }

    // The exponent counts only where at least one digit follows its symbol.
    void ReadExponent() {
        const char* at = ExponentSymbolEnd(at_);
        if (at == nullptr) return;
        at = PastInnerBlanks(at);
        const Sign sign = SignAt(at);
        if (sign.end != nullptr) at = sign.end;
        std::int64_t exponent = 0;
        bool anyDigit = false;
        for (Digit digit; (digit = DigitAt(at)).value >= 0; at = digit.end) {
            if (exponent < kExponentCap) exponent = exponent * 10 + digit.value;
            anyDigit = true;
        }
        if (!anyDigit) {
            number_.Report(Fault::ExponentWithoutDigits);
            return;
        }
        number_.exponent = sign.minus ? -exponent : exponent;
        at_ = at;
    }

    // The end of the exponent symbol at `at`: E, e, the locale's own in
    // either case or a full-width E or e; or nullptr.
    const char* ExponentSymbolEnd(const char* at) const {
        if (at == end_) return nullptr;
        if (*at == 'E' || *at == 'e') return at + 1;
        for (const std::string_view symbol : {std::string_view(conventions_.exponentSymbol),
                                              std::string_view(conventions_.otherCaseExponentSymbol),
                                              FullWidthFormOf("E"), FullWidthFormOf("e")}) {
            if (const char* symbolEnd = WordEnd(at, symbol)) return symbolEnd;
        }
        return nullptr;
    }

    const NumericConventions& conventions_;
    const char* at_;
    const char* const end_;
    const bool blanksInside_;        // and tabs and line feeds count as blanks
    std::optional<DigitKind> kind_;  // known once the sign is read; built in place, never copied
    MarkForms decimalMarks_;
    MarkForms groupMarks_;
    ScannedNumber& number_;
};

ScannedNumber Scan(std::string_view text, const NumericConventions& conventions, Blanks blanks,
                   const DigitBuffer& buffer) {
    ScannedNumber number;
    number.first = number.last = buffer.First();
    number.limit = buffer.Limit();
    Scanner(text, conventions, blanks, number).Run();
    return number;
}

// ------------------------------------------------------------ the value

// A number without an exponent of at most this many digits and period lies
// well inside the range of a double (10^300 and 10^-300 do).
constexpr std::size_t kDigitsWithinRange = 300;

// From this exponent on std::from_chars stops counting one; a long run of
// digits can make up for such an exponent.
constexpr std::int64_t kLargestPlainExponent = 1'000'000;

// Whether the number is one that lies well within the range of a double
// whatever its digits: no exponent, and at most kDigitsWithinRange digits.
bool IsPlainWithinRange(const ScannedNumber& number) {
    return number.exponent == 0 && number.Digits().size() <= kDigitsWithinRange;
}

// The power of ten that the first significant digit counts (0 for the
// units, -1 for the tenths), exponent included: the value lies in
// [10^magnitude, 10^(magnitude + 1)). Nothing for a number of zeros.
std::optional<std::int64_t> MagnitudeOf(const ScannedNumber& number) {
    const std::string_view digits = number.Digits();
    const std::size_t first = digits.find_first_not_of("0.");
    if (first == std::string_view::npos) return std::nullopt;
    const auto point = static_cast<std::int64_t>(number.point);
    const auto significant = static_cast<std::int64_t>(first);
    return (significant < point ? point - significant - 1 : point - significant) + number.exponent;
}

// The value of a scanned number with a digit, read by std::from_chars:
// beyond the range of a double plus or minus infinity, below it a signed
// zero. Appends the exponent to the number's digits where it has one.
double ValueOf(ScannedNumber& number) {
    double value = 0.0;
    const std::string_view digits = number.Digits();
    if (fastPaths && IsPlainWithinRange(number)) {
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    } else if (const std::optional<std::int64_t> magnitude = MagnitudeOf(number)) {
        std::int64_t exponent = number.exponent;
        if (exponent <= -kLargestPlainExponent || exponent >= kLargestPlainExponent) {
            number.ToOneWholeDigit();
            exponent = *magnitude;
        }
        if (exponent != 0) number.AppendExponent(exponent);
        const std::string_view read = number.Digits();
        const auto [end, error] = std::from_chars(read.data(), read.data() + read.size(), value);
        if (error == std::errc::result_out_of_range)
            value = *magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number.negative ? -value : value;
}

// ------------------------------------------------------------ writing

constexpr int kSignificantDigits = 15;

// The longest text of a double with kSignificantDigits: a sign, the digits,
// a point, "e", the exponent's sign and three digits.
constexpr std::size_t kMostWrittenChars = 1 + kSignificantDigits + 1 + 1 + 1 + 3;

// Writes the value with kSignificantDigits and an upper-case exponent
// letter ("1.5E+20"); gives the end.
char* WriteSignificantDigits(double value, std::array<char, kMostWrittenChars>& buffer) {
    char* const first = buffer.data();
    const auto [last, error] =
        std::to_chars(first, first + buffer.size(), value, std::chars_format::general, kSignificantDigits);
    if (error != std::errc()) std::abort();  // cannot be: see kMostWrittenChars
    // The exponent's letter, before its sign and two or three digits.
    for (const std::ptrdiff_t fromEnd : {4, 5}) {
        if (last - first >= fromEnd && last[-fromEnd] == 'e') last[-fromEnd] = 'E';
    }
    return last;
}

}  // namespace

void SetFastPaths(bool enabled) { fastPaths = enabled; }

double LeadingNumberValue(std::string_view text, const NumericConventions& conventions) {
    const DigitBuffer buffer(text.size());
    ScannedNumber number = Scan(text, conventions, Blanks::Anywhere, buffer);
    return number.HasDigit() ? ValueOf(number) : 0.0;
}

bool IsNumberText(std::string_view text, const NumericConventions& conventions) {
    const DigitBuffer buffer(text.size());
    ScannedNumber number = Scan(text, conventions, Blanks::Around, buffer);
    if (number.fault != Fault::None || number.rest != text.data() + text.size()) return false;
    return (fastPaths && IsPlainWithinRange(number)) || std::isfinite(ValueOf(number));
}

std::string NumberToText(double value, const NumericConventions& conventions) {
    if (value == 0.0) value = 0.0;  // no minus sign on a negative zero
    std::array<char, kMostWrittenChars> buffer;
    char* const first = buffer.data();
    char* const last = WriteSignificantDigits(value, buffer);

    const std::string_view decimal = DecimalMarkOf(conventions);
    auto* const point =
        decimal == "." ? nullptr
                       : static_cast<char*>(std::memchr(first, '.', static_cast<std::size_t>(last - first)));
    if (conventions.zeroDigit == U'0' && (point == nullptr || decimal.size() == 1)) {
        if (point != nullptr) *point = decimal[0];
        return std::string(first, last);
    }
    // A decimal mark of several bytes, or the locale's own digits.
    std::string text;
    text.reserve(static_cast<std::size_t>(last - first) * kMostCharBytes + decimal.size());
    for (const char* at = first; at != last; ++at) {
        if (at == point) {
            text += decimal;
        } else if (IsAsciiDigit(*at)) {
            std::array<char, kMostCharBytes> digit;
            const char32_t code = conventions.zeroDigit + static_cast<char32_t>(*at - '0');
            text.append(digit.data(), EncodeUtf8(code, digit.data()));
        } else {
            text += *at;
        }
    }
    return text;
}

}  // namespace area
