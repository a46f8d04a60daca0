// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/numeric_conventions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>
#include <utility>

namespace window {
namespace {

// Qt has no call for a locale's group sizes: they are read off the way the
// locale writes a number of twelve digits, the lowest group and the one above
// it. A locale that writes no group marks keeps groups of three.
void TakeGroupSizes(const QLocale& locale, area::NumericConventions& conventions) {
    const QString group = locale.groupSeparator();
    if (group.isEmpty()) return;
    const QStringList groups = locale.toString(Q_INT64_C(123456789012)).split(group);
    const auto digits = [](const QString& text) { return static_cast<int>(text.toUcs4().size()); };
    if (groups.size() >= 2)
        conventions.primaryGroupSize = conventions.secondaryGroupSize = digits(groups.last());
    if (groups.size() >= 3) conventions.secondaryGroupSize = digits(groups[groups.size() - 2]);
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
    // By its BCP 47 tag, which names the script where it is not the
    // language's first one (az-Arab-TR; its name() says only az_TR).
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale latinDigits = icu::Locale::forLanguageTag(
        (locale.bcp47Name() + QStringLiteral("-u-nu-latn")).toStdString(), status);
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
    conventions.exponentSymbol = locale.exponential().toStdString();
    TakeLatinDigitMarks(locale, conventions);
    return conventions;
}

}  // namespace window
