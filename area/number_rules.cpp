// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// NumberRules prepares a locale's conventions once: for each kind of digits
// the mark forms that count, the signs without their direction marks, the
// exponent symbols, and what each byte may begin. Both reading rules then
// rest on one scanner, Scanner: it reads the text once, left to
// right (blanks, sign, whole part with its groups, decimal mark, fraction,
// exponent), and returns what it saw as a ScannedNumber: the sign, the
// digits in ASCII with a period where the decimal mark stood and the
// exponent after an "e", the digits as an integer while they fit, where it
// stopped and the first fault it met. The rules are short checks over that;
// they differ only in where they let blanks stand. The value is then the
// integer scaled by an exact power of ten where both are exact, or
// std::from_chars over the ASCII digits.
#include "area/number_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace area {
namespace {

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

// ------------------------------------------------------------ preparing the conventions

constexpr char32_t kAsciiZero = U'0';

// The forms in which a number takes one kind of mark: each that there is,
// then the full-width form of each, without repeats.
std::vector<std::string> FormsOf(std::initializer_list<std::string_view> marks) {
    std::vector<std::string> forms;
    const auto add = [&forms](std::string_view form) {
        if (!form.empty() && std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.emplace_back(form);
    };
    for (const std::string_view mark : marks) add(mark);
    for (const std::string_view mark : marks) add(FullWidthFormOf(mark));
    return forms;
}

// The digits from `zero` on, with the marks that a number in them takes: the
// locale's own, and for ASCII and full-width digits in a locale of other
// digits the Latin-digit ones, unless one of those is the locale's own mark
// of the other kind. A group mark that is the decimal mark too counts as the
// decimal mark.
NumberRules::DigitKind DigitKindOf(char32_t zero, const NumericConventions& conventions) {
    NumberRules::DigitKind kind;
    kind.length = EncodeUtf8(zero, kind.zero.data());
    const std::string_view decimal = DecimalMarkOf(conventions);
    const std::string_view group = conventions.groupMark;
    const std::string_view typedGroup = TypedStandIn(group);
    const std::string_view ownGroup = SameMark(group, decimal) ? std::string_view() : group;
    const std::string_view ownTypedGroup = SameMark(typedGroup, decimal) ? std::string_view() : typedGroup;
    std::string_view latinDecimal;
    std::string_view latinGroup;
    if (zero != conventions.zeroDigit) {
        latinDecimal = conventions.latinDecimalMark;
        latinGroup = conventions.latinGroupMark;
        if (SameMark(latinDecimal, ownGroup) || SameMark(latinDecimal, ownTypedGroup) ||
            SameMark(latinDecimal, latinGroup))
            latinDecimal = {};
        if (SameMark(latinGroup, decimal)) latinGroup = {};
    }
    kind.decimalMarks = FormsOf({decimal, latinDecimal});
    kind.groupMarks = FormsOf({ownGroup, ownTypedGroup, latinGroup});
    return kind;
}

// The signs, ASCII and the locale's, without the direction marks that the
// locale writes around them, in the order they are tried.
std::vector<NumberRules::Sign> SignsOf(const NumericConventions& conventions) {
    const std::pair<std::string_view, bool> signs[] = {
        {"-", true},
        {"+", false},
        {WithoutDirectionMarks(conventions.minusSign), true},
        {WithoutDirectionMarks(conventions.plusSign), false},
        {WithoutDirectionMarks(conventions.latinMinusSign), true},
        {WithoutDirectionMarks(conventions.latinPlusSign), false},
        {FullWidthFormOf("-"), true},
        {FullWidthFormOf("+"), false}};
    std::vector<NumberRules::Sign> taken;
    for (const auto& [form, minus] : signs) {
        const bool known =
            std::any_of(taken.begin(), taken.end(),
                        [form = form](const NumberRules::Sign& sign) { return sign.form == form; });
        if (!form.empty() && !known) taken.push_back({std::string(form), minus});
    }
    return taken;
}

// The exponent symbols beyond E and e, in the order they are tried: the
// locale's own in either case, a full-width E or e.
std::vector<std::string> ExponentSymbolsOf(const NumericConventions& conventions) {
    std::vector<std::string> symbols;
    for (const std::string_view symbol :
         {std::string_view(conventions.exponentSymbol), std::string_view(conventions.otherCaseExponentSymbol),
          FullWidthFormOf("E"), FullWidthFormOf("e")}) {
        if (!symbol.empty() && symbol != "E" && symbol != "e" &&
            std::find(symbols.begin(), symbols.end(), symbol) == symbols.end())
            symbols.emplace_back(symbol);
    }
    return symbols;
}

std::int64_t GroupSizeOr(int size, std::int64_t fallback) { return size > 0 ? size : fallback; }

// ------------------------------------------------------------ what the scanner sees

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

// Room beyond the text's length in a DigitBuffer: every character of the
// number (digit, mark, exponent symbol, sign) becomes at most one byte, then
// ToOneWholeDigit() may add a point, and AppendExponent() an "e" and an
// exponent's sign and digits.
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

    char* First() { return first_; }
    char* Limit() { return limit_; }

private:
    static constexpr std::size_t kShortText = 32;
    std::array<char, kShortText + kRoomBeyondText> local_;  // only what was written is read
    std::unique_ptr<char[]> heap_;
    char* first_;
    char* limit_;
};

// What the scanner saw: the number as std::from_chars reads it, without its
// sign, in a DigitBuffer; and its digits as an integer while they fit.
struct ScannedNumber {
    bool negative = false;
    char* first = nullptr;        // the ASCII digits, with a period where the decimal mark stood
    char* last = nullptr;         // past them and the exponent
    char* limit = nullptr;        // the end of the buffer's room
    char* mantissaEnd = nullptr;  // where the exponent's "e" stands, or `last`
    std::int64_t point = 0;       // digits before the decimal mark
    std::int64_t digits = 0;      // digits before the exponent
    std::int64_t fractionDigits = 0;
    std::uint64_t mantissa =
        0;                      // the digits as an integer, exact while they are at most 19 bar leading zeros
    std::int64_t exponent = 0;  // 0 where there is none, or it has no digits
    const char* rest = nullptr;  // in the text: past the number and the blanks after it
    Fault fault = Fault::None;

    void Report(Fault found) {
        if (fault == Fault::None) fault = found;
    }
    void Append(char c) {
        if (last == limit) std::abort();  // cannot be: see kRoomBeyondText
        *last++ = c;
    }
    void AppendExponent(std::int64_t value) {
        Append('e');
        const auto [end, error] = std::to_chars(last, limit, value);
        if (error != std::errc()) std::abort();  // cannot be: see kRoomBeyondText
        last = end;
    }
    // Rewrites the digits without their exponent as d.ddd, the first
    // significant digit (there is one) before the period: they then count
    // from 10^magnitude.
    void ToOneWholeDigit() {
        last = mantissaEnd;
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
        mantissaEnd = last;
    }
};

// Past this an exponent cannot grow any further in meaning: it only has to
// stay far beyond the range of a double whatever the number of digits. An
// exponent of at most kExponentDigits digits is below it.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 50;
constexpr std::ptrdiff_t kExponentDigits = 15;

// A sign found in the text: where it ends, and whether it is a minus.
struct FoundSign {
    const char* end = nullptr;  // nullptr: no sign
    bool minus = false;
};

// ------------------------------------------------------------ the scanner

class Scanner {
public:
    using ByteClass = NumberRules::ByteClass;
    using DigitKind = NumberRules::DigitKind;
    using Sign = NumberRules::Sign;

    Scanner(const NumberRules::Prepared& rules, std::string_view text, Blanks blanks, ScannedNumber& number)
        : rules_(rules),
          at_(text.data()),
          end_(text.data() + text.size()),
          blanksInside_(blanks == Blanks::Anywhere),
          number_(number) {}

    // What the scanner sees in `text`, its digits written into `buffer`.
    static ScannedNumber Scan(const NumberRules::Prepared& rules, std::string_view text, Blanks blanks,
                              DigitBuffer& buffer) {
        ScannedNumber number;
        number.first = number.last = buffer.First();
        number.limit = buffer.Limit();
        Scanner(rules, text, blanks, number).Run();
        if (number.mantissaEnd == nullptr) number.mantissaEnd = number.last;
        return number;
    }

private:
    // The kind of digits is fixed at the first digit: after the blanks, or
    // after the sign (no sign begins with a digit), or after a decimal mark
    // that the digit's kind takes.
    void Run() {
        at_ = PastBlanks(at_);
        kind_ = KindOfDigitAt(at_);
        if (kind_ == nullptr) ReadSign();
        if (kind_ != nullptr) {
            ReadWholePart();
            if (MayBeginMark(at_)) ReadFraction();
        } else if (MayBeginMark(at_)) {
            ReadLeadingFraction();
        }
        if (number_.digits == 0)
            number_.Report(Fault::NoDigit);
        else if (at_ != end_)
            ReadExponent();
        number_.rest = PastBlanks(at_);
    }

    ByteClass ClassOf(const char* at) const { return rules_.byteClasses[static_cast<unsigned char>(*at)]; }

    // Whether a mark, a sign or a symbol may begin at `at` (a blank may be
    // the typed stand-in of a group mark).
    bool MayBeginMark(const char* at) const {
        if (at == end_) return false;
        const ByteClass byteClass = ClassOf(at);
        return byteClass == ByteClass::MayBegin || byteClass == ByteClass::Blank;
    }

    // The length of the blank at `at`: a space or an ideographic space, and
    // where blanks may stand anywhere a tab or line feed too; 0 for anything
    // else.
    std::size_t BlankAt(const char* at) const {
        if (at == end_) return 0;
        switch (ClassOf(at)) {
        case ByteClass::Blank:
            return 1;
        case ByteClass::TabOrLineFeed:
            return blanksInside_ ? 1 : 0;
        case ByteClass::MayBegin:
            return StartsWith(at, end_, kIdeographicSpace) ? kIdeographicSpace.size() : 0;
        default:
            return 0;
        }
    }

    // Past the blanks that may stand around the number.
    const char* PastBlanks(const char* at) const {
        while (const std::size_t blank = BlankAt(at)) at += blank;
        return at;
    }

    // Past the blanks that may stand between two characters of the number.
    const char* PastInnerBlanks(const char* at) const { return blanksInside_ ? PastBlanks(at) : at; }

    // The value (0 to 9) of the digit of `kind` at `at`, or -1. Unicode
    // encodes each kind as ten code points in a row from one whose last
    // hexadecimal digit is 0 or 6, so that in UTF-8 the ten share every byte
    // but the last, which counts up from the zero's.
    int DigitValueAt(const DigitKind& kind, const char* at) const {
        const std::size_t last = kind.length - 1;
        if (static_cast<std::size_t>(end_ - at) <= last) return -1;
        for (std::size_t i = 0; i < last; ++i) {
            if (at[i] != kind.zero[i]) return -1;
        }
        const unsigned value =
            static_cast<unsigned char>(at[last]) - static_cast<unsigned char>(kind.zero[last]);
        return value < 10 ? static_cast<int>(value) : -1;
    }

    // The kind of the digit at `at`, ASCII, the locale's own or full-width;
    // nullptr where no digit stands there.
    const DigitKind* KindOfDigitAt(const char* at) const {
        if (at == end_) return nullptr;
        if (IsAsciiDigit(*at)) return &rules_.kinds[0];
        if (IsAscii(*at)) return nullptr;
        for (const DigitKind& kind : {std::cref(rules_.kinds[1]), std::cref(rules_.kinds[2])}) {
            if (kind.length != 0 && DigitValueAt(kind, at) >= 0) return &kind;
        }
        return nullptr;
    }

    // The length of the first of `forms` at `at`, or 0.
    std::size_t MarkAt(const std::vector<std::string>& forms, const char* at) const {
        for (const std::string& form : forms) {
            if (StartsWith(at, end_, form)) return form.size();
        }
        return 0;
    }

    // Appends the run of digits of the number's kind from at_ on (the
    // buffer has room: see DigitBuffer), counting them into `value`; gives
    // how many. The loop keeps what it counts in locals: the digits it
    // writes could otherwise alias them.
    std::int64_t ReadRun(std::uint64_t& value) {
        const char* at = at_;
        const char* const end = end_;
        char* out = number_.last;
        std::uint64_t counted = value;  // wraps past 19 digits, then unused
        if (kind_->length == 1) {
            for (; at != end && IsAsciiDigit(*at); ++at) {
                counted = counted * 10 + static_cast<unsigned>(*at - '0');
                *out++ = *at;
            }
        } else {
            for (int digit; (digit = DigitValueAt(*kind_, at)) >= 0; at += kind_->length) {
                counted = counted * 10 + static_cast<unsigned>(digit);
                *out++ = static_cast<char>('0' + digit);
            }
        }
        const std::int64_t digits = out - number_.last;
        number_.last = out;
        value = counted;
        at_ = at;
        return digits;
    }

    // Appends the digits from at_ on, passing over the blanks that may
    // stand between them, counting them into `value`; gives how many.
    std::int64_t ReadDigits(std::uint64_t& value) {
        std::int64_t count = ReadRun(value);
        while (blanksInside_) {
            const char* next = PastBlanks(at_);
            if (next == at_) break;
            at_ = next;
            count += ReadRun(value);
        }
        return count;
    }

    // The digits of the number before its exponent.
    std::int64_t ReadMantissaDigits() {
        const std::int64_t count = ReadDigits(number_.mantissa);
        number_.digits += count;
        return count;
    }

    // A sign: an ASCII one, or the locale's own, with the direction marks
    // that the locale writes around it. Sets the kind of the digit after it.
    void ReadSign() {
        const FoundSign sign = SignAt(at_);
        if (sign.end == nullptr) return;
        number_.negative = sign.minus;
        at_ = PastInnerBlanks(sign.end);
        kind_ = KindOfDigitAt(at_);
    }

    FoundSign SignAt(const char* at) const {
        if (at == end_) return {};
        if (*at == '-' || *at == '+') return {PastDirectionMarks(at + 1), *at == '-'};
        if (IsAscii(*at)) return {};
        const char* const start = PastInnerBlanks(PastDirectionMarks(at));
        for (const Sign& sign : rules_.signs) {
            if (const char* signEnd = WordEnd(start, sign.form))
                return {PastDirectionMarks(signEnd), sign.minus};
        }
        return {};
    }

    // Past the direction marks at `at`, where the locale writes any.
    const char* PastDirectionMarks(const char* at) const {
        if (!rules_.writesDirectionMarks) return at;
        for (;;) {
            const char* next = PastInnerBlanks(at);
            const std::size_t length = DirectionMarkAt(next, end_);
            if (length == 0) return at;
            at = next + length;
        }
    }

    // The end of `word` (a sign, an exponent symbol) at `at`, with the blanks
    // that may stand between its characters; or nullptr.
    const char* WordEnd(const char* at, std::string_view word) const {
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
        std::int64_t group = ReadMantissaDigits();
        number_.point = group;
        bool grouped = false;
        while (MayBeginMark(at_)) {
            const std::size_t mark = MarkAt(kind_->groupMarks, at_);
            if (mark == 0) break;
            const char* const markAt = at_;
            at_ = PastInnerBlanks(at_ + mark);
            const std::int64_t next = ReadMantissaDigits();
            if (next == 0) {
                at_ = markAt;
                break;
            }
            if (grouped && group != rules_.secondaryGroupSize) number_.Report(Fault::GroupOutOfPlace);
            grouped = true;
            group = next;
            number_.point += next;
        }
        if (grouped && group != rules_.primaryGroupSize) number_.Report(Fault::GroupOutOfPlace);
    }

    void ReadFraction() {
        const std::size_t mark = MarkAt(kind_->decimalMarks, at_);
        if (mark == 0) return;
        at_ += mark;
        number_.Append('.');
        number_.fractionDigits = ReadMantissaDigits();
    }

    // A number that begins with its decimal mark (".5"): the mark counts
    // where the kind of the digit after it takes it.
    void ReadLeadingFraction() {
        for (const DigitKind& kind : rules_.kinds) {
            const std::size_t mark = kind.length == 0 ? 0 : MarkAt(kind.decimalMarks, at_);
            if (mark == 0) continue;
            const char* const digit = PastInnerBlanks(at_ + mark);
            if (KindOfDigitAt(digit) != &kind) continue;
            kind_ = &kind;
            at_ = digit;
            number_.Append('.');
            number_.fractionDigits = ReadMantissaDigits();
            return;
        }
    }

    // The exponent counts only where at least one digit follows its symbol.
    // Its digits go into the buffer as they stand, after an "e" and its sign.
    void ReadExponent() {
        const char* const start = at_;
        const char* const symbolEnd = ExponentSymbolEnd(at_);
        if (symbolEnd == nullptr) return;
        const FoundSign sign = SignAt(PastInnerBlanks(symbolEnd));
        at_ = sign.end != nullptr ? sign.end : PastInnerBlanks(symbolEnd);
        char* const mantissaEnd = number_.last;
        number_.Append('e');
        if (sign.minus) number_.Append('-');
        const char* const digits = number_.last;
        std::uint64_t exponent = 0;
        if (ReadDigits(exponent) == 0) {
            at_ = start;
            number_.last = mantissaEnd;
            number_.Report(Fault::ExponentWithoutDigits);
            return;
        }
        number_.mantissaEnd = mantissaEnd;
        const std::int64_t capped =
            ExponentWithin(digits, number_.last) ? static_cast<std::int64_t>(exponent) : kExponentCap;
        number_.exponent = sign.minus ? -capped : capped;
    }

    // Whether the exponent digits from `first` to `last` count less than
    // kExponentCap: at most kExponentDigits after their leading zeros.
    static bool ExponentWithin(const char* first, const char* last) {
        while (last - first > kExponentDigits && *first == '0') ++first;
        return last - first <= kExponentDigits;
    }

    // The end of the exponent symbol at `at`: E, e, the locale's own in
    // either case or a full-width E or e; or nullptr.
    const char* ExponentSymbolEnd(const char* at) const {
        if (at == end_) return nullptr;
        if (*at == 'E' || *at == 'e') return at + 1;
        if (!MayBeginMark(at)) return nullptr;
        for (const std::string& symbol : rules_.exponentSymbols) {
            if (const char* symbolEnd = WordEnd(at, symbol)) return symbolEnd;
        }
        return nullptr;
    }

    const NumberRules::Prepared& rules_;
    const char* at_;
    const char* const end_;
    const bool blanksInside_;          // and tabs and line feeds count as blanks
    const DigitKind* kind_ = nullptr;  // known at the first digit
    ScannedNumber& number_;
};

// ------------------------------------------------------------ the value

// A number whose digits before the decimal mark, with its exponent, count
// at most this many lies within the range of a double: it is below 10^308.
constexpr std::int64_t kMostWholeDigitsWithinRange = 308;

// From this exponent on std::from_chars stops counting one; a long run of
// digits can make up for such an exponent.
constexpr std::int64_t kLargestPlainExponent = 1'000'000;

// The power of ten that the first significant digit counts (0 for the
// units, -1 for the tenths), exponent included: the value lies in
// [10^magnitude, 10^(magnitude + 1)). Nothing for a number of zeros.
std::optional<std::int64_t> MagnitudeOf(const ScannedNumber& number) {
    const std::string_view digits(number.first, static_cast<std::size_t>(number.mantissaEnd - number.first));
    const std::size_t first = digits.find_first_not_of("0.");
    if (first == std::string_view::npos) return std::nullopt;
    const std::int64_t point = number.point;
    const auto significant = static_cast<std::int64_t>(first);
    return (significant < point ? point - significant - 1 : point - significant) + number.exponent;
}

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The most digits, leading zeros aside, that a std::uint64_t always holds.
constexpr std::int64_t kMantissaDigits = 19;

// Whether the mantissa holds the digits whole: at most kMantissaDigits of
// them after the leading zeros, which are counted only for a long number.
bool MantissaIsWhole(const ScannedNumber& number) {
    if (number.digits <= kMantissaDigits) return true;
    const std::string_view digits(number.first, static_cast<std::size_t>(number.mantissaEnd - number.first));
    const std::size_t significant = digits.find_first_not_of("0.");
    if (significant == std::string_view::npos) return true;
    const std::size_t point = digits.find('.');
    const std::int64_t pointAfter = point != std::string_view::npos && point > significant ? 1 : 0;
    return static_cast<std::int64_t>(digits.size() - significant) - pointAfter <= kMantissaDigits;
}

// The value, where the digits as an integer and the power of ten that
// scales them are both exact doubles: one multiplication or division then
// rounds it correctly (Clinger's fast path, as fast_float takes it).
std::optional<double> ExactValueOf(const ScannedNumber& number) {
    constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;
    constexpr auto kPowers = static_cast<std::int64_t>(kExactPowersOfTen.size());
    const std::int64_t power = number.exponent - number.fractionDigits;
    if (power <= -kPowers || power >= kPowers || !MantissaIsWhole(number) || number.mantissa > kExactIntegers)
        return std::nullopt;
    const auto mantissa = static_cast<double>(number.mantissa);
    return power < 0 ? mantissa / kExactPowersOfTen[static_cast<std::size_t>(-power)]
                     : mantissa * kExactPowersOfTen[static_cast<std::size_t>(power)];
}

// The value of the digits as they stand in the buffer, read by
// std::from_chars: beyond the range of a double infinity, below it zero
// (the sign is the caller's).
double FromChars(const ScannedNumber& number) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.first, number.last, value);
    if (error == std::errc::result_out_of_range)
        value = MagnitudeOf(number).value_or(0) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

// The value of a scanned number with a digit: beyond the range of a double
// plus or minus infinity, below it a signed zero. An exponent so large that
// std::from_chars would stop counting it is folded into the digits'
// magnitude first.
double ValueOf(ScannedNumber& number, bool fastPaths) {
    double value = 0.0;
    if (const std::optional<double> exact = fastPaths ? ExactValueOf(number) : std::nullopt) {
        value = *exact;
    } else if (number.exponent > -kLargestPlainExponent && number.exponent < kLargestPlainExponent) {
        value = FromChars(number);
    } else if (const std::optional<std::int64_t> magnitude = MagnitudeOf(number)) {
        number.ToOneWholeDigit();
        number.exponent = *magnitude;
        if (*magnitude != 0) number.AppendExponent(*magnitude);
        value = FromChars(number);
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

// ------------------------------------------------------------ the rules

namespace {

// What each byte may begin, for the scanner's first look at it.
std::array<NumberRules::ByteClass, 256> ByteClassesOf(const NumberRules::Prepared& prepared) {
    using ByteClass = NumberRules::ByteClass;
    std::array<ByteClass, 256> classes{};
    const auto mayBegin = [&classes](std::string_view form) {
        if (!form.empty()) classes[static_cast<unsigned char>(form[0])] = ByteClass::MayBegin;
    };
    for (const std::string_view form : {std::string_view("+"), std::string_view("-"), std::string_view("E"),
                                        std::string_view("e"), kIdeographicSpace})
        mayBegin(form);
    for (const NumberRules::DigitKind& kind : prepared.kinds) {
        if (kind.length > 1) mayBegin(std::string_view(kind.zero.data(), kind.length));
        for (const std::string& form : kind.decimalMarks) mayBegin(form);
        for (const std::string& form : kind.groupMarks) mayBegin(form);
    }
    for (const NumberRules::Sign& sign : prepared.signs) mayBegin(sign.form);
    for (const std::string& symbol : prepared.exponentSymbols) mayBegin(symbol);
    if (prepared.writesDirectionMarks) {
        for (const std::string_view mark : kDirectionMarks) mayBegin(mark);
    }
    for (char digit = '0'; digit <= '9'; ++digit)
        classes[static_cast<unsigned char>(digit)] = ByteClass::Digit;
    classes[' '] = ByteClass::Blank;
    classes['\t'] = classes['\n'] = ByteClass::TabOrLineFeed;
    return classes;
}

NumberRules::Prepared PreparedOf(const NumericConventions& conventions) {
    NumberRules::Prepared prepared;
    prepared.kinds[0] = DigitKindOf(kAsciiZero, conventions);
    if (conventions.zeroDigit != kAsciiZero)
        prepared.kinds[1] = DigitKindOf(conventions.zeroDigit, conventions);
    prepared.kinds[2] = DigitKindOf(kFullWidthZero, conventions);
    prepared.signs = SignsOf(conventions);
    prepared.exponentSymbols = ExponentSymbolsOf(conventions);
    prepared.writesDirectionMarks =
        HasDirectionMark(conventions.minusSign) || HasDirectionMark(conventions.plusSign) ||
        HasDirectionMark(conventions.latinMinusSign) || HasDirectionMark(conventions.latinPlusSign);
    prepared.primaryGroupSize =
        GroupSizeOr(conventions.primaryGroupSize, NumericConventions{}.primaryGroupSize);
    prepared.secondaryGroupSize = GroupSizeOr(conventions.secondaryGroupSize, prepared.primaryGroupSize);
    prepared.byteClasses = ByteClassesOf(prepared);
    return prepared;
}

}  // namespace

NumberRules::NumberRules(const NumericConventions& conventions)
    : prepared_(PreparedOf(conventions)),
      decimalMark_(DecimalMarkOf(conventions)),
      zeroDigit_(conventions.zeroDigit) {}

double NumberRules::LeadingNumberValue(std::string_view text) const {
    DigitBuffer buffer(text.size());
    ScannedNumber number = Scanner::Scan(prepared_, text, Blanks::Anywhere, buffer);
    return number.digits > 0 ? ValueOf(number, fastPaths_) : 0.0;
}

bool NumberRules::IsNumberText(std::string_view text) const {
    DigitBuffer buffer(text.size());
    ScannedNumber number = Scanner::Scan(prepared_, text, Blanks::Around, buffer);
    if (number.fault != Fault::None || number.rest != text.data() + text.size()) return false;
    return number.point + number.exponent <= kMostWholeDigitsWithinRange ||
           std::isfinite(ValueOf(number, fastPaths_));
}

std::optional<double> NumberRules::NumberOf(std::string_view text) const {
    DigitBuffer buffer(text.size());
    ScannedNumber number = Scanner::Scan(prepared_, text, Blanks::Around, buffer);
    if (number.fault != Fault::None || number.rest != text.data() + text.size()) return std::nullopt;
    const double value = ValueOf(number, fastPaths_);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string NumberRules::NumberToText(double value) const {
    if (value == 0.0) value = 0.0;  // no minus sign on a negative zero
    std::array<char, kMostWrittenChars> buffer;
    char* const first = buffer.data();
    char* const last = WriteSignificantDigits(value, buffer);

    const std::string_view decimal = decimalMark_;
    auto* const point =
        decimal == "." ? nullptr
                       : static_cast<char*>(std::memchr(first, '.', static_cast<std::size_t>(last - first)));
    if (zeroDigit_ == U'0' && (point == nullptr || decimal.size() == 1)) {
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
            const char32_t code = zeroDigit_ + static_cast<char32_t>(*at - '0');
            text.append(digit.data(), EncodeUtf8(code, digit.data()));
        } else {
            text += *at;
        }
    }
    return text;
}

double LeadingNumberValue(std::string_view text, const NumericConventions& conventions) {
    return NumberRules(conventions).LeadingNumberValue(text);
}

bool IsNumberText(std::string_view text, const NumericConventions& conventions) {
    return NumberRules(conventions).IsNumberText(text);
}

std::string NumberToText(double value, const NumericConventions& conventions) {
    return NumberRules(conventions).NumberToText(value);
}

}  // namespace area
