// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/numeric_conventions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>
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

// The locale's group sizes, from CLDR through ICU (Qt 6.4 has no call for
// them): the lowest group, and each group above it (2 in India). A locale
// that writes no group marks keeps groups of three.
void TakeGroupSizes(const QLocale& locale, area::NumericConventions& conventions) {
    if (locale.groupSeparator().isEmpty()) return;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(IcuLocaleOf(locale, QString(), status), status));
    const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get());
    if (U_FAILURE(status) || decimal == nullptr || !decimal->isGroupingUsed()) return;
    const int primary = decimal->getGroupingSize();
    const int secondary = decimal->getSecondaryGroupingSize();
    if (primary > 0) conventions.primaryGroupSize = conventions.secondaryGroupSize = primary;
    if (primary > 0 && secondary > 0) conventions.secondaryGroupSize = secondary;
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
    conventions.exponentSymbol = locale.exponential().toStdString();
    TakeLatinDigitMarks(locale, conventions);
    return conventions;
}

}  // namespace window
