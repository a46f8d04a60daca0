// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Both reading rules are one walk over the text (NumberScanner): sign, whole
// part with its groups, decimal mark, fraction, exponent. The walk writes the
// digits it reads as ASCII, the way std::from_chars reads them, and says what
// it saw; IsNumberText and LeadingNumberValue only differ in what they
// demand of it and in where they let blanks stand.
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
#include <optional>
#include <system_error>
#include <utility>

namespace area {
namespace {

// ------------------------------------------------------------ characters

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
using detail::IsAsciiDigit;

// Whether `part`, not empty, stands at `at`. Most marks are one byte, or
// told apart by their first: memcmp is called only for the rest.
bool StartsWith(const char* at, const char* end, std::string_view part) {
    return !part.empty() && at != end && *at == part[0] &&
           (part.size() == 1 || (static_cast<std::size_t>(end - at) >= part.size() &&
                                 std::memcmp(at + 1, part.data() + 1, part.size() - 1) == 0));
}

// The bytes of the UTF-8 character whose first byte is `lead`.
std::size_t CharLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte < 0xC0) return 1;
    if (byte < 0xE0) return 2;
    if (byte < 0xF0) return 3;
    return 4;
}

// Writes the code point as UTF-8 at `out`; gives its length.
constexpr std::size_t EncodeUtf8(char32_t code, char* out) {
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
// U+200E LEFT-TO-RIGHT MARK, U+200F RIGHT-TO-LEFT MARK, U+061C ARABIC
// LETTER MARK. Gives the length of the one at `at`, or 0.
std::size_t DirectionMarkAt(const char* at, const char* end) {
    if (at == end || IsAscii(*at)) return 0;
    if (StartsWith(at, end, "\u200E") || StartsWith(at, end, "\u200F")) return 3;
    if (StartsWith(at, end, "\u061C")) return 2;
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
        for (const std::string_view mark : {"\u200E", "\u200F", "\u061C"}) {
            if (sign.ends_with(mark)) {
                sign.remove_suffix(mark.size());
                trimmed = true;
            }
        }
    }
    return sign;
}

// The full-width forms that East Asian input methods type, and the ASCII
// character each stands for by Unicode's compatibility decomposition (NFKC).
// The full-width digits (U+FF10 to U+FF19) are a kind of digits of their own.
constexpr char32_t kFullWidthZero = U'\uFF10';
constexpr std::string_view kIdeographicSpace = "\u3000";

std::string_view FullWidthFormOf(std::string_view mark) {
    using namespace std::string_view_literals;
    if (mark.size() != 1) return {};
    switch (mark[0]) {
    case '.':
        return "\uFF0E"sv;
    case ',':
        return "\uFF0C"sv;
    case '-':
        return "\uFF0D"sv;
    case '+':
        return "\uFF0B"sv;
    case 'E':
        return "\uFF25"sv;
    case 'e':
        return "\uFF45"sv;
    case ' ':
        return kIdeographicSpace;
    default:
        return {};
    }
}

// The length of the blank at `at`: a space or an ideographic space, and
// with `tabsAndLineFeeds` these too; 0 for anything else.
std::size_t BlankAt(const char* at, const char* end, bool tabsAndLineFeeds) {
    if (at == end) return 0;
    if (*at == ' ' || (tabsAndLineFeeds && (*at == '\t' || *at == '\n'))) return 1;
    return *at == '\xE3' && StartsWith(at, end, kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

// What people type for a group mark that no key of theirs types: a blank
// for a no-break space, an apostrophe for a right single quotation mark.
std::string_view TypedStandIn(std::string_view groupMark) {
    using namespace std::string_view_literals;
    if (groupMark == "\u00A0"sv || groupMark == "\u202F"sv) return " "sv;
    if (groupMark == "\u2019"sv) return "'"sv;
    return {};
}

// ------------------------------------------------------------ digits

// The ten digits of one kind, ASCII or a locale's own. Unicode encodes
// each kind as ten code points in a row from one whose last hexadecimal
// digit is 0 or 6, so that in UTF-8 the ten share every byte but the last,
// which counts up from the zero's.
class DigitKind {
public:
    constexpr explicit DigitKind(char32_t zero)
        : zero_(zero), length_(static_cast<std::uint8_t>(EncodeUtf8(zero, bytes_.data()))) {}

    constexpr char32_t Zero() const { return zero_; }
    constexpr std::size_t Length() const { return length_; }

    // The value (0 to 9) of the digit of this kind at `at`, or -1.
    int ValueAt(const char* at, const char* end) const {
        const std::size_t last = length_ - 1;
        if (static_cast<std::size_t>(end - at) <= last) return -1;
        // A loop, not std::memcmp, which is a call for a length known only
        // when running: eight Arabic-Indic digits are tested in 701
        // instructions against 783, and in 30 ns against 52 (callgrind, and
        // one run for both).
        for (std::size_t i = 0; i < last; ++i) {
            if (at[i] != bytes_[i]) return -1;
        }
        const unsigned value =
            static_cast<unsigned char>(at[last]) - static_cast<unsigned char>(bytes_[last]);
        return value < 10 ? static_cast<int>(value) : -1;
    }

private:
    char32_t zero_;
    std::array<char, 4> bytes_{};  // the zero in UTF-8
    std::uint8_t length_;
};

// The zero of a number's digits: that of the first digit in the text, ASCII,
// full-width or the locale's own; the others must be of its kind.
char32_t ZeroOfDigits(std::string_view text, char32_t zero) {
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); at != end; ++at) {
        if (IsAsciiDigit(*at)) return U'0';
        if (IsAscii(*at)) continue;
        if (zero != U'0' && DigitKind(zero).ValueAt(at, end) >= 0) return zero;
        if (DigitKind(kFullWidthZero).ValueAt(at, end) >= 0) return kFullWidthZero;
    }
    return U'0';
}

// The forms of one kind of mark (decimal, group) that a walk takes: the
// locale's own, what is typed for it, the Latin-digit one, and the
// full-width form of each.
class MarkForms {
public:
    void Add(std::string_view mark) {
        if (!mark.empty()) forms_[count_++] = mark;
    }

    bool Has(std::string_view mark) const {
        return !mark.empty() && std::find(forms_.begin(), forms_.end(), mark) != forms_.end();
    }

    // The length of a form at `at`, or 0. The three slots one after another,
    // empty ones failing at once: a loop over them cost 34 to 39
    // instructions more a call on " 1 000,5 " (callgrind).
    std::size_t At(const char* at, const char* end) const {
        if (at == end) return 0;
        if (StartsWith(at, end, forms_[0])) return forms_[0].size();
        if (StartsWith(at, end, forms_[1])) return forms_[1].size();
        if (StartsWith(at, end, forms_[2])) return forms_[2].size();
        // The full-width forms all begin with 0xEF, the ideographic space
        // with 0xE3: only those bytes are looked at again.
        if (*at == '\xEF' || *at == '\xE3') return FullWidthAt(at, end);
        return 0;
    }

private:
    std::size_t FullWidthAt(const char* at, const char* end) const {
        for (std::size_t i = 0; i < forms_.size(); ++i) {
            const std::string_view fullWidth = FullWidthFormOf(forms_[i]);
            if (StartsWith(at, end, fullWidth)) return fullWidth.size();
        }
        return 0;
    }

    std::array<std::string_view, 3> forms_{};
    std::size_t count_ = 0;
};

// ------------------------------------------------------------ the walk

// How a walk treats blanks. The test of a whole number allows spaces only
// around it; the value rule passes over blanks, tabs and line feeds between
// any two characters (never inside one).
enum class Blanks { OnlyAround, Anywhere };

// Copies the ASCII digits from `at` on to `out`, passing over the blanks
// that may stand between them; gives where it stopped.
template <Blanks kBlanks>
const char* CopyAsciiDigits(const char* at, const char* const end, char*& out) {
    constexpr bool tabsAndLineFeeds = true;
    char* next = out;
    while (at != end) {
        if (IsAsciiDigit(*at))
            *next++ = *at++;
        else if (const std::size_t blank =
                     kBlanks == Blanks::Anywhere ? BlankAt(at, end, tabsAndLineFeeds) : 0)
            at += blank;
        else
            break;
    }
    out = next;
    return at;
}

// The same for the digits of another kind, written as ASCII. By reference:
// a copy of `kind` would be read back whole where it was written in parts,
// a stall that cost a sixth of a walk's time (measured).
template <Blanks kBlanks>
const char* CopyDigitsOfKind(const char* at, const char* const end,
                             const DigitKind& kind,  // clazy:exclude=function-args-by-value
                             char*& out) {
    char* next = out;
    for (;;) {
        if constexpr (kBlanks == Blanks::Anywhere) {
            while (const std::size_t blank = BlankAt(at, end, /*tabsAndLineFeeds=*/true)) at += blank;
        }
        const int digit = kind.ValueAt(at, end);
        if (digit < 0) break;
        *next++ = static_cast<char>('0' + digit);
        at += kind.Length();
    }
    out = next;
    return at;
}

// Past the blanks that may stand around a number.
template <Blanks kBlanks>
const char* SkipOuterBlanks(const char* at, const char* end) {
    constexpr bool tabsAndLineFeeds = kBlanks == Blanks::Anywhere;
    while (const std::size_t blank = BlankAt(at, end, tabsAndLineFeeds)) at += blank;
    return at;
}

// Whether a walk's digits are ASCII, known when it is compiled, or of
// another kind, known when it runs.
enum class Digits { Ascii, OfKind };

constexpr DigitKind kAsciiDigits(U'0');

// The first thing a walk found wrong with the number.
enum class Fault {
    None,
    NoDigit,                // no digit before or after the decimal mark
    GroupOutOfPlace,        // a group mark where the locale's group sizes put none
    ExponentWithoutDigits,  // an exponent symbol, perhaps a sign, and no digit
};

// What a walk saw. The number as std::from_chars reads it stands in the
// walk's buffer from `number` to `end`: a minus sign for a negative number,
// the digits in ASCII, a period for the decimal mark.
struct Scan {
    char* number = nullptr;
    char* digits = nullptr;  // past the minus sign
    char* point = nullptr;   // where the whole part's digits end
    char* end = nullptr;
    std::int64_t exponent = 0;   // 0 when there is none, or it has no digits
    const char* stop = nullptr;  // in the text, where the walk stopped
    Fault fault = Fault::None;

    bool Negative() const { return digits != number; }
    bool HasDigit() const { return point != digits || end - point > 1; }  // before or after the point
};

// Past this an exponent cannot grow any further in meaning: it only has to
// stay far beyond the range of a double whatever the number of digits.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 50;

// The walk over one number text. Its buffer has room for the text's length
// plus kExtraRoom (below). Where blanks may stand is known when it is
// compiled: 17 instructions fewer a call on " 1 000,5 " (of 504, callgrind).
// So is whether the digits are ASCII: LeadingNumberValue 1.34-1.39 against
// 1.46-1.50 times std::from_chars on the typical entries (two runs, both in
// each).
template <Blanks kBlanks, Digits kDigits>
class NumberScanner {
public:
    NumberScanner(const NumericConventions& conventions, std::string_view text, char* buffer, char32_t zero)
        : conventions_(conventions),
          digitKind_(zero),
          at_(text.data()),
          end_(text.data() + text.size()),
          out_(buffer) {
        TakeMarks();
        scan_.number = buffer;
    }

    const Scan& Run() {
        at_ = SkipOuterBlanks<kBlanks>(at_, end_);
        ReadSign();
        scan_.digits = out_;
        ReadWholePart();
        scan_.point = out_;
        ReadFraction();
        scan_.end = out_;
        if (scan_.HasDigit())
            ReadExponent();
        else
            Report(Fault::NoDigit);
        scan_.stop = at_;
        return scan_;
    }

private:
    // Past the blanks that may stand between two characters of the number.
    const char* SkipInnerBlanks(const char* at) const {
        if constexpr (kBlanks == Blanks::Anywhere) return SkipOuterBlanks<kBlanks>(at, end_);
        return at;
    }

    const DigitKind& Kind() const {
        if constexpr (kDigits == Digits::Ascii) return kAsciiDigits;
        return digitKind_;
    }

    void Report(Fault fault) {
        if (scan_.fault == Fault::None) scan_.fault = fault;
    }

    // The digit of the number's kind at `at` (after the blanks the walk
    // passes over), or -1.
    int DigitAt(const char*& at) const {
        at = SkipInnerBlanks(at);
        return Kind().ValueAt(at, end_);
    }

    // Writes the digits from at_ on; gives how many.
    std::int64_t ReadDigits() {
        char* const first = out_;
        if constexpr (kDigits == Digits::Ascii)
            at_ = CopyAsciiDigits<kBlanks>(at_, end_, out_);
        else
            at_ = CopyDigitsOfKind<kBlanks>(at_, end_, digitKind_, out_);
        return out_ - first;
    }

    // A sign: an ASCII one, or the locale's own, with the direction marks
    // that the locale writes around it. Gives whether it is a minus.
    bool ReadSignAt(const char*& at) const {
        if (at == end_) return false;
        if (*at == '-' || *at == '+') {
            const bool minus = *at == '-';
            at = SkipDirectionMarks(at + 1);
            return minus;
        }
        // No sign begins with a digit: a number in the locale's own digits
        // does not look among the signs (783 instructions against 1296 for
        // eight Arabic-Indic digits, callgrind).
        if (IsAscii(*at) || Kind().ValueAt(at, end_) >= 0) return false;
        return ReadLocaleSignAt(at);
    }

    bool ReadLocaleSignAt(const char*& at) const {
        const char* const signStart = SkipInnerBlanks(SkipDirectionMarks(at));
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
            if (const char* signEnd = WordEnd(signStart, sign)) {
                at = SkipDirectionMarks(signEnd);
                return minus;
            }
        }
        return false;
    }

    void ReadSign() {
        if (ReadSignAt(at_)) *out_++ = '-';
    }

    // The whole part: its highest group of any length, each group below of
    // the locale's secondary size, the lowest one of its primary size. A
    // group mark counts only between two digits.
    void ReadWholePart() {
        std::int64_t groupDigits = ReadDigits();
        bool grouped = false;
        while (out_ != scan_.digits) {
            const std::size_t mark = GroupMarkAt(at_);
            const char* next = at_ + mark;
            if (mark == 0 || DigitAt(next) < 0) break;
            if (grouped && groupDigits != SecondaryGroupSize()) Report(Fault::GroupOutOfPlace);
            grouped = true;
            at_ = next;
            groupDigits = ReadDigits();
        }
        if (grouped && groupDigits != PrimaryGroupSize()) Report(Fault::GroupOutOfPlace);
    }

    void ReadFraction() {
        const std::size_t mark = decimalMarks_.At(at_, end_);
        if (mark == 0) return;
        at_ += mark;
        *out_++ = '.';
        ReadDigits();
    }

    // The exponent counts only when at least one digit follows its symbol.
    void ReadExponent() {
        const char* at = ExponentSymbolEnd(at_);
        if (at == nullptr) return;
        at = SkipInnerBlanks(at);
        const bool minus = ReadSignAt(at);
        std::int64_t exponent = 0;
        bool anyDigit = false;
        for (int digit; (digit = DigitAt(at)) >= 0; at += Kind().Length()) {
            if (exponent < kExponentCap) exponent = exponent * 10 + digit;
            anyDigit = true;
        }
        if (!anyDigit) {
            Report(Fault::ExponentWithoutDigits);
            return;
        }
        scan_.exponent = minus ? -exponent : exponent;
        at_ = at;
    }

    // The marks that the number's kind of digits takes: the locale's own,
    // and for ASCII and full-width digits the Latin-digit ones, unless one
    // of those is the locale's own mark of the other kind. A group mark that
    // is the decimal mark too counts as the decimal mark.
    void TakeMarks() {
        const std::string_view decimal = conventions_.decimalMark.empty()
                                             ? std::string_view(".")
                                             : std::string_view(conventions_.decimalMark);
        const std::string_view group = conventions_.groupMark;
        const std::string_view typedGroup = TypedStandIn(group);
        decimalMarks_.Add(decimal);
        if (group != decimal) groupMarks_.Add(group);
        if (typedGroup != decimal) groupMarks_.Add(typedGroup);
        if (Kind().Zero() != conventions_.zeroDigit) TakeLatinDigitMarks();
    }

    void TakeLatinDigitMarks() {
        const std::string_view latinDecimal = conventions_.latinDecimalMark;
        const std::string_view latinGroup = conventions_.latinGroupMark;
        if (!groupMarks_.Has(latinDecimal) && latinDecimal != latinGroup) decimalMarks_.Add(latinDecimal);
        if (!decimalMarks_.Has(latinGroup)) groupMarks_.Add(latinGroup);
    }

    // The length of a group mark, or of what is typed for one, at `at`; 0
    // for anything else.
    std::size_t GroupMarkAt(const char* at) const { return groupMarks_.At(at, end_); }

    std::int64_t PrimaryGroupSize() const {
        return conventions_.primaryGroupSize > 0 ? conventions_.primaryGroupSize : 3;
    }
    std::int64_t SecondaryGroupSize() const {
        return conventions_.secondaryGroupSize > 0 ? conventions_.secondaryGroupSize : PrimaryGroupSize();
    }

    // The end of the exponent symbol at `at`: E, e or the locale's own; or
    // nullptr.
    const char* ExponentSymbolEnd(const char* at) const {
        if (at == end_) return nullptr;
        if (*at == 'E' || *at == 'e') return at + 1;
        // Only the locale's own symbol can begin with another ASCII character.
        if (IsAscii(*at) && !std::string_view(conventions_.exponentSymbol).starts_with(*at)) return nullptr;
        for (const std::string_view symbol :
             {std::string_view(conventions_.exponentSymbol), FullWidthFormOf("E"), FullWidthFormOf("e")}) {
            if (const char* symbolEnd = WordEnd(at, symbol)) return symbolEnd;
        }
        return nullptr;
    }

    // The end of `word` (a sign, an exponent symbol) at `at`, with the
    // blanks that the walk passes over between its characters; or nullptr.
    const char* WordEnd(const char* at, std::string_view word) const {
        if (word.empty()) return nullptr;
        for (std::size_t i = 0; i < word.size();) {
            if (i > 0) at = SkipInnerBlanks(at);
            const std::size_t length = std::min(CharLength(word[i]), word.size() - i);
            if (!StartsWith(at, end_, word.substr(i, length))) return nullptr;
            at += length;
            i += length;
        }
        return at;
    }

    // Past the direction marks at `at`, where the locale writes any.
    const char* SkipDirectionMarks(const char* at) const {
        for (;;) {
            const char* next = SkipInnerBlanks(at);
            const std::size_t length = DirectionMarkAt(next, end_);
            if (length == 0 || !WritesDirectionMarks()) return at;
            at = next + length;
        }
    }

    bool WritesDirectionMarks() const {
        return HasDirectionMark(conventions_.minusSign) || HasDirectionMark(conventions_.plusSign) ||
               HasDirectionMark(conventions_.latinMinusSign) || HasDirectionMark(conventions_.latinPlusSign);
    }

    const NumericConventions& conventions_;
    const DigitKind digitKind_;  // read only for digits of another kind than ASCII
    const char* at_;
    const char* const end_;
    MarkForms decimalMarks_;
    MarkForms groupMarks_;
    char* out_;
    Scan scan_;
};

// Walks the text by the kind of its digits (that of its first digit) and
// gives what `judge` makes of what the walk saw.
template <Blanks kBlanks, typename Judge>
auto Walk(std::string_view text, const NumericConventions& conventions, char* buffer, Judge judge) {
    const char32_t zero = ZeroOfDigits(text, conventions.zeroDigit);
    if (zero == U'0') {
        NumberScanner<kBlanks, Digits::Ascii> scanner(conventions, text, buffer, zero);
        return judge(scanner.Run());
    }
    NumberScanner<kBlanks, Digits::OfKind> scanner(conventions, text, buffer, zero);
    return judge(scanner.Run());
}

// ------------------------------------------------------------ the value

// Room in a walk's buffer beyond the text's length: the exponent that
// ReadPlainDigits() writes after the digits (at most 21 characters), the
// point that Normalize() may add, and a minus sign.
constexpr std::size_t kExtraRoom = 33;

// Where a walk writes: on the stack for a short text, on the heap, sized
// from the text, for a long one.
class ScanBuffer {
public:
    explicit ScanBuffer(std::size_t textSize) {
        if (textSize > kShortText) heap_ = std::make_unique_for_overwrite<char[]>(textSize + kExtraRoom);
    }
    char* Data() { return heap_ ? heap_.get() : local_.data(); }

private:
    static constexpr std::size_t kShortText = 32;
    std::array<char, kShortText + kExtraRoom> local_;  // only what a walk has written is ever read
    std::unique_ptr<char[]> heap_;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Past this many characters, digits and point, a number without an exponent
// may lie beyond the range that needs no check: 10^300 and 10^-300 are well
// inside that of a double.
constexpr std::ptrdiff_t kPlainDigitsWithoutCheck = 300;

// Past this std::from_chars stops counting an exponent; a long run of digits
// can make up for such an exponent.
constexpr std::int64_t kPlainExponentLimit = 1'000'000;

// The power of ten that the first significant digit counts (0 for the
// units, -1 for the tenths), exponent included: the value lies in
// [10^magnitude, 10^(magnitude + 1)). Nothing for a number of zeros.
std::optional<std::int64_t> MagnitudeOf(const Scan& scan) {
    const char* significant = scan.digits;
    while (significant != scan.end && (*significant == '0' || *significant == '.')) ++significant;
    if (significant == scan.end) return std::nullopt;
    const std::int64_t position =
        significant < scan.point ? scan.point - significant - 1 : scan.point - significant;
    return position + scan.exponent;
}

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

bool WithinRangeWhateverTheDigits(const Scan& scan) {
    return scan.exponent == 0 && scan.end - scan.digits <= kPlainDigitsWithoutCheck;
}

// The value of a walk's number (it has a digit): beyond the range of a
// double plus or minus infinity, below it a signed zero.
double ValueOf(const Scan& scan) {
    if (WithinRangeWhateverTheDigits(scan)) {
        // Within range whatever the digits: std::from_chars reads them as
        // they stand, with their sign (and all zeros as a signed zero).
        double value = 0.0;
        std::from_chars(scan.number, scan.end, value, std::chars_format::general);
        return value;
    }
    const double sign = scan.Negative() ? -1.0 : 1.0;
    const std::optional<std::int64_t> magnitude = MagnitudeOf(scan);
    if (!magnitude) return sign * 0.0;
    if (*magnitude > 308) return sign * kInfinity;  // 1.8E+308 is the largest double
    if (*magnitude < -330) return sign * 0.0;       // half of 4.9E-324 rounds to zero
    return sign * ReadPlainDigits(scan.digits, scan.end, scan.exponent, *magnitude);
}

// ------------------------------------------------------------ writing

// Writes the value with 15 significant digits and an upper-case exponent
// letter ("1.5E+20"); gives the end.
char* WriteFifteenDigits(double value, std::array<char, 64>& buffer) {
    // 15 significant digits with sign and exponent fit in 64 characters.
    char* const first = buffer.data();
    char* const last = std::to_chars(first, first + buffer.size(), value, std::chars_format::general, 15).ptr;
    // The exponent is written with its sign and two or three digits.
    for (const std::ptrdiff_t fromEnd : {4, 5}) {
        if (last - first >= fromEnd && last[-fromEnd] == 'e') last[-fromEnd] = 'E';
    }
    return last;
}

}  // namespace

// Each rule is one function, with the walk and all that it calls inlined:
// the walk of " 1 000,5 " is then a third faster (LeadingNumberValue 1.38
// times std::from_chars on the typical entries against 1.55, measured).
[[gnu::flatten]] double detail::ScanLeadingNumber(std::string_view text,
                                                  const NumericConventions& conventions) {
    ScanBuffer buffer(text.size());
    return Walk<Blanks::Anywhere>(text, conventions, buffer.Data(),
                                  [](const Scan& scan) { return scan.HasDigit() ? ValueOf(scan) : 0.0; });
}

[[gnu::flatten]] bool detail::ScanIsNumberText(std::string_view text, const NumericConventions& conventions) {
    ScanBuffer buffer(text.size());
    const char* const end = text.data() + text.size();
    return Walk<Blanks::OnlyAround>(text, conventions, buffer.Data(), [end](const Scan& scan) {
        if (scan.fault != Fault::None || SkipOuterBlanks<Blanks::OnlyAround>(scan.stop, end) != end)
            return false;
        if (WithinRangeWhateverTheDigits(scan)) return true;
        // A value too small for a double reads as zero, and is finite.
        const std::optional<std::int64_t> magnitude = MagnitudeOf(scan);
        if (!magnitude || *magnitude < 308) return true;
        if (*magnitude > 308) return false;
        return std::isfinite(ValueOf(scan));
    });
}

std::string NumberToText(double value, const NumericConventions& conventions) {
    if (value == 0.0) value = 0.0;  // no minus sign on a negative zero
    std::array<char, 64> buffer;
    char* const first = buffer.data();
    char* const last = WriteFifteenDigits(value, buffer);

    const std::string& decimal = conventions.decimalMark;
    auto* const point =
        detail::PeriodIsTheDecimalMark(conventions)
            ? nullptr
            : static_cast<char*>(std::memchr(first, '.', static_cast<std::size_t>(last - first)));
    if (conventions.zeroDigit == U'0' && (point == nullptr || decimal.size() == 1)) {
        if (point != nullptr) *point = decimal[0];
        return std::string(first, last);
    }
    // A decimal mark of several bytes, or the locale's own digits.
    std::string text;
    text.reserve(static_cast<std::size_t>(last - first) * 4 + decimal.size());
    for (const char* at = first; at != last; ++at) {
        if (at == point) {
            text += decimal;
        } else if (IsAsciiDigit(*at)) {
            std::array<char, 4> digit;
            const char32_t code = conventions.zeroDigit + static_cast<char32_t>(*at - '0');
            text.append(digit.data(), EncodeUtf8(code, digit.data()));
        } else {
            text += *at;
        }
    }
    return text;
}

}  // namespace area
