// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/numeric_conventions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <string>
#include <utility>

namespace window {
namespace {

// The locale as ICU names it: by its BCP 47 tag, which names the script
// where it is not the language's first one (az-Arab-TR; its name() says only
// az_TR), with `extension` added (a "-u-..." keyword).
icu::Locale IcuLocaleOf(const QLocale& locale, const QString& extension, UErrorCode& status) {
    return icu::Locale::forLanguageTag((locale.bcp47Name() + extension).toStdString(), status);
}

// The locale's group sizes as the Qt in use writes a number of many groups:
// the lowest group, and each group above it (2 in India, and in Dhivehi
// since Qt 6.11's CLDR). A locale that writes no group marks keeps groups of
// three.
void TakeGroupSizes(const QLocale& locale, area::NumericConventions& conventions) {
    if (locale.groupSeparator().isEmpty()) return;
    const QStringList groups = locale.toString(1234567890123LL).split(locale.groupSeparator());
    if (groups.size() < 3) return;
    const qsizetype digit = std::max<qsizetype>(locale.zeroDigit().size(), 1);  // in UTF-16 units
    conventions.primaryGroupSize = static_cast<int>(groups.at(groups.size() - 1).size() / digit);
    conventions.secondaryGroupSize = static_cast<int>(groups.at(groups.size() - 2).size() / digit);
}

// The locale's exponent symbol, and the same in its other case: Qt 6.4
// writes Ukrainian's as it gives it ("\u0415"), Qt 6.11 in lower case.
void TakeExponentSymbol(const QLocale& locale, area::NumericConventions& conventions) {
    const QString symbol = locale.exponential();
    conventions.exponentSymbol = symbol.toStdString();
    const QString lower = symbol.toLower();
    const QString otherCase = lower != symbol ? lower : symbol.toUpper();
    if (otherCase != symbol) conventions.otherCaseExponentSymbol = otherCase.toStdString();
}

std::string Utf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

// Where the locale's own digits are not ASCII, the marks and signs that its
// language writes with ASCII digits, from CLDR through ICU (Qt gives only
// those of the locale's own digits): "." and "," in Arabic and Persian. Each
// is left empty where it is the locale's own.
void TakeLatinDigitMarks(const QLocale& locale, area::NumericConventions& conventions) {
    if (conventions.zeroDigit == U'0') return;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale latinDigits = IcuLocaleOf(locale, QStringLiteral("-u-nu-latn"), status);
    if (U_FAILURE(status)) return;
    const icu::DecimalFormatSymbols symbols(latinDigits, status);
    if (U_FAILURE(status)) return;
    const auto take = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol symbol, const std::string& own,
                          std::string& latin) {
        std::string written = Utf8(symbols.getSymbol(symbol));
        if (written != own) latin = std::move(written);
    };
    take(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, conventions.decimalMark,
         conventions.latinDecimalMark);
    take(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, conventions.groupMark,
         conventions.latinGroupMark);
    take(icu::DecimalFormatSymbols::kMinusSignSymbol, conventions.minusSign, conventions.latinMinusSign);
    take(icu::DecimalFormatSymbols::kPlusSignSymbol, conventions.plusSign, conventions.latinPlusSign);
}

}  // namespace

area::NumericConventions NumericConventionsOf(const QLocale& locale) {
    area::NumericConventions conventions;
    conventions.decimalMark = locale.decimalPoint().toStdString();
    conventions.groupMark = locale.groupSeparator().toStdString();
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    if (zero.size() == 1) conventions.zeroDigit = zero.front();
    TakeGroupSizes(locale, conventions);
    conventions.minusSign = locale.negativeSign().toStdString();
    conventions.plusSign = locale.positiveSign().toStdString();
    TakeExponentSymbol(locale, conventions);
    TakeLatinDigitMarks(locale, conventions);
    return conventions;
}

}  // namespace window
