// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/numeric_conventions.h"

#include <QTest>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "area/number_rules.h"

namespace {

class NumericConventionsTest : public QObject {
    Q_OBJECT

private slots:
    void takesTheLocaleMarks_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("decimalMark");
        QTest::addColumn<QString>("groupMark");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("Polish: comma, no-break space") << "pl_PL" << "," << QString(QChar(0x00A0));
        QTest::newRow("German: comma, period") << "de_DE" << "," << ".";
        QTest::newRow("English: period, comma") << "en_US" << "." << ",";
        QTest::newRow("C: period, comma") << "C" << "." << ",";
        // clang-format on
    }
    void takesTheLocaleMarks() {
        QFETCH(QString, locale);
        QFETCH(QString, decimalMark);
        QFETCH(QString, groupMark);
        const area::NumericConventions conventions = window::NumericConventionsOf(QLocale(locale));
        QCOMPARE(QString::fromStdString(conventions.decimalMark), decimalMark);
        QCOMPARE(QString::fromStdString(conventions.groupMark), groupMark);
    }

    // Where a locale's own digits are not ASCII, the marks its language
    // writes with ASCII digits, from CLDR through ICU.
    void takesTheLatinDigitMarks_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("decimalMark");
        QTest::addColumn<QString>("groupMark");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("Arabic in Egypt: period, comma") << "ar_EG" << "." << ",";
        QTest::newRow("Persian: period, comma") << "fa_IR" << "." << ",";
        QTest::newRow("Bengali: the marks are its own") << "bn_BD" << "" << "";
        QTest::newRow("English: ASCII digits are its own") << "en_US" << "" << "";
        // clang-format on
    }
    void takesTheLatinDigitMarks() {
        QFETCH(QString, locale);
        QFETCH(QString, decimalMark);
        QFETCH(QString, groupMark);
        const area::NumericConventions conventions = window::NumericConventionsOf(QLocale(locale));
        QCOMPARE(QString::fromStdString(conventions.latinDecimalMark), decimalMark);
        QCOMPARE(QString::fromStdString(conventions.latinGroupMark), groupMark);
    }

    // What a locale writes beside its marks: digits, group sizes, signs and
    // exponent symbol, as Qt's locale data (CLDR's) has them, the symbol in
    // both its cases. (Dhivehi's group sizes differ by Qt version: 3 in Qt
    // 6.4, 3 then 2 in 6.11; the every-locale test holds it to each.)
    void takesTheLocaleWholeWay_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<uint>("zeroDigit");
        QTest::addColumn<int>("primaryGroupSize");
        QTest::addColumn<int>("secondaryGroupSize");
        QTest::addColumn<QString>("minusSign");
        QTest::addColumn<QString>("exponentSymbol");
        QTest::addColumn<QString>("otherCaseExponentSymbol");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("Hindi: groups of 3, then 2") << "hi_IN" << uint('0') << 3 << 2 << "-" << "E" << "e";
        QTest::newRow("Swedish: U+2212 and x10^") << "sv_SE" << uint('0') << 3 << 3 << QString(QChar(0x2212)) << QString::fromUtf8("\u00D710^") << "";
        QTest::newRow("Arabic: own digits, letter mark") << "ar_EG" << 0x0660u << 3 << 3 << QString::fromUtf8("\u061C-") << QString() << QString();
        QTest::newRow("Persian: mark and U+2212") << "fa_IR" << 0x06F0u << 3 << 3 << QString::fromUtf8("\u200E\u2212") << QString::fromUtf8("\u00D7\u06F1\u06F0^") << "";
        QTest::newRow("Chakma: digits beyond the BMP") << "ccp_BD" << 0x11136u << 3 << 2 << "-" << "E" << "e";
        QTest::newRow("C: writes no group marks") << "C" << uint('0') << 3 << 3 << "-" << "e" << "E";
        QTest::newRow("Ukrainian: a Cyrillic exponent letter in both cases") << "uk_UA" << uint('0') << 3 << 3 << "-" << QString::fromUtf8("\u0415") << QString::fromUtf8("\u0435");
        QTest::newRow("Fulah in Adlam: digits beyond the BMP") << "ff_Adlm_GN" << 0x1E950u << 3 << 3 << "-" << QString() << QString();
        // clang-format on
    }
    void takesTheLocaleWholeWay() {
        QFETCH(QString, locale);
        QFETCH(uint, zeroDigit);
        QFETCH(int, primaryGroupSize);
        QFETCH(int, secondaryGroupSize);
        QFETCH(QString, minusSign);
        QFETCH(QString, exponentSymbol);
        QFETCH(QString, otherCaseExponentSymbol);
        const area::NumericConventions conventions = window::NumericConventionsOf(QLocale(locale));
        QCOMPARE(uint(conventions.zeroDigit), zeroDigit);
        QCOMPARE(conventions.primaryGroupSize, primaryGroupSize);
        QCOMPARE(conventions.secondaryGroupSize, secondaryGroupSize);
        QCOMPARE(QString::fromStdString(conventions.minusSign), minusSign);
        // Arabic's exponent symbol changed between the CLDR of Qt 6.4 and of
        // 6.8, Adlam's between 6.4 and 6.11 (an ASCII E, then an Adlam
        // letter): their rows leave it out.
        if (!exponentSymbol.isEmpty()) {
            QCOMPARE(QString::fromStdString(conventions.exponentSymbol), exponentSymbol);
            QCOMPARE(QString::fromStdString(conventions.otherCaseExponentSymbol), otherCaseExponentSymbol);
        }
    }

    // Every locale that Qt knows, one row each: the numbers as the locale
    // itself writes them read back exactly, and the program writes them in
    // the locale's own digits and decimal mark.
    void everyLocale_readsWhatItWrites_data() { AddEveryLocale(); }
    void everyLocale_readsWhatItWrites() {
        QFETCH(QLocale, locale);
        const area::NumericConventions conventions = window::NumericConventionsOf(locale);
        for (double value : kNumbers) {
            // As the locale writes it, with group marks, and in full where
            // that keeps the value.
            for (const QString& text : {locale.toString(value, 'g', 15),
                                        locale.toString(value, 'f', QLocale::FloatingPointShortest)}) {
                const std::string utf8 = text.toStdString();
                QVERIFY2(area::IsNumberText(utf8, conventions), qPrintable(Show(text, value)));
                QVERIFY2(area::LeadingNumberValue(utf8, conventions) == value, qPrintable(Show(text, value)));
            }
        }
    }

    void everyLocale_writesInItsOwnDigits_data() { AddEveryLocale(); }
    void everyLocale_writesInItsOwnDigits() {
        QFETCH(QLocale, locale);
        const area::NumericConventions conventions = window::NumericConventionsOf(locale);
        QLocale withoutGroups = locale;
        withoutGroups.setNumberOptions(QLocale::OmitGroupSeparator);
        for (double value : kNumbers) {
            const std::string written = area::NumberToText(value, conventions);
            const QString text = QString::fromStdString(written);
            // Where the program's form is Qt's (no sign, no exponent), the two agree.
            if (value >= 0 && !text.contains('E')) QCOMPARE(text, withoutGroups.toString(value, 'g', 15));
            // Everywhere: the locale's digits, and nothing else but its
            // decimal mark and the program's E, + and -.
            QString rest = text;
            rest.remove(locale.decimalPoint());
            const QList<uint> codes = rest.toUcs4();
            for (char32_t c : codes) {
                const bool ownDigit = c >= conventions.zeroDigit && c <= conventions.zeroDigit + 9;
                QVERIFY2(ownDigit || c == U'E' || c == U'+' || c == U'-', qPrintable(Show(text, value)));
            }
            // And it reads back to the same number.
            QVERIFY2(area::IsNumberText(written, conventions), qPrintable(Show(text, value)));
            QVERIFY2(area::LeadingNumberValue(written, conventions) == value, qPrintable(Show(text, value)));
        }
    }

    // Every locale with digits of its own reads numbers written in ASCII
    // digits with its language's Latin-digit marks, as CLDR has them (ICU's
    // formatter for the locale with the Latin numbering system).
    void everyLocale_readsItsLatinDigitWriting_data() { AddEveryLocale(/*onlyWithOwnDigits=*/true); }
    void everyLocale_readsItsLatinDigitWriting() {
        QFETCH(QLocale, locale);
        const area::NumericConventions conventions = window::NumericConventionsOf(locale);
        for (double value : kPlainNumbers) {
            const std::string text = LatinDigitWriting(locale, value);
            QVERIFY2(area::IsNumberText(text, conventions),
                     qPrintable(Show(QString::fromStdString(text), value)));
            QVERIFY2(area::LeadingNumberValue(text, conventions) == value,
                     qPrintable(Show(QString::fromStdString(text), value)));
        }
    }

    // Every locale reads the full-width forms that East Asian input methods
    // type, as the ASCII ones they stand for: the locale's writing in ASCII
    // digits (its own, or its Latin-digit one) with each digit, period,
    // comma, sign and blank typed in full width.
    void everyLocale_readsFullWidthForms_data() { AddEveryLocale(); }
    void everyLocale_readsFullWidthForms() {
        QFETCH(QLocale, locale);
        const area::NumericConventions conventions = window::NumericConventionsOf(locale);
        for (double value : kPlainNumbers) {
            const std::string ascii =
                conventions.zeroDigit == U'0'
                    ? locale.toString(value, 'f', QLocale::FloatingPointShortest).toStdString()
                    : LatinDigitWriting(locale, value);
            const QString text = "\u3000" + FullWidth(QString::fromStdString(ascii));
            QVERIFY2(area::IsNumberText(text.toStdString(), conventions), qPrintable(Show(text, value)));
            QVERIFY2(area::LeadingNumberValue(text.toStdString(), conventions) == value,
                     qPrintable(Show(text, value)));
        }
    }

    // What each locale still refuses: digits of two kinds, a group mark where
    // its group sizes put none, a sign after the number.
    void everyLocale_refusesMisplacedMarks_data() { AddEveryLocale(); }
    void everyLocale_refusesMisplacedMarks() {
        QFETCH(QLocale, locale);
        const area::NumericConventions conventions = window::NumericConventionsOf(locale);
        const QString written = locale.toString(1234567.0, 'f', 0);  // with group marks
        QStringList refused = {written + locale.negativeSign(), written + "-"};
        const qsizetype lastGroup = written.lastIndexOf(locale.groupSeparator());
        if (lastGroup > 0) {  // the lowest group one digit shorter
            QString moved = written;
            moved.remove(lastGroup, locale.groupSeparator().size());
            moved.insert(lastGroup + DigitLength(locale), locale.groupSeparator());
            refused << moved;
        }
        if (conventions.zeroDigit != U'0') {
            refused << locale.toString(12) + "3";
            refused << "1" + locale.toString(23);
        }
        for (const QString& text : std::as_const(refused))
            QVERIFY2(!area::IsNumberText(text.toStdString(), conventions), qPrintable(Show(text, 0)));
    }

    // The environment of the test process names the expected marks: ctest
    // runs this once per locale, with LC_ALL or LC_NUMERIC set.
    void followsTheEnvironment() {
        const QString decimalMark = qEnvironmentVariable("EXPECTED_DECIMAL_MARK");
        if (decimalMark.isEmpty()) QSKIP("run by ctest with a locale in the environment");
        const area::NumericConventions conventions = window::NumericConventionsOf();
        QCOMPARE(QString::fromStdString(conventions.decimalMark), decimalMark);
    }

private:
    static void AddEveryLocale(bool onlyWithOwnDigits = false) {
        QTest::addColumn<QLocale>("locale");
        const QList<QLocale> all =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(all.size() > 500);
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (onlyWithOwnDigits && all[i].zeroDigit() == "0") continue;
            QTest::addRow("%s %lld", qPrintable(all[i].bcp47Name()), static_cast<long long>(i)) << all[i];
        }
    }

    // Integers, fractions, numbers of several groups, negatives, and very
    // large and very small ones that Qt writes in exponent form.
    static constexpr double kNumbers[] = {7,    12.56, 1000, 100000,  1234567.5, 123456789012.25, 0.25,
                                          -3.5, 0.785, 1e20, -2.5e-7, 1e-300,    6.02214076e23,   -1e15};

    // Numbers that a plain decimal format writes in full, without exponent.
    static constexpr double kPlainNumbers[] = {7,    12.56, 1000, 100000, 1234567.5, 123456789012.25,
                                               0.25, -3.5,  0.785};

    // The number as the locale's language writes it in ASCII digits.
    static std::string LatinDigitWriting(const QLocale& locale, double value) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale latin =
            icu::Locale::forLanguageTag((locale.bcp47Name() + "-u-nu-latn").toStdString(), status);
        const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(latin, status));
        if (U_FAILURE(status)) return {};
        format->setMaximumFractionDigits(15);
        icu::UnicodeString text;
        format->format(value, text);
        std::string utf8;
        return text.toUTF8String(utf8);
    }

    // The text with its ASCII digits, period, comma, signs, E and blanks in
    // full width.
    static QString FullWidth(const QString& text) {
        QString full;
        for (const QChar c : text) {
            const bool hasFullWidthForm =
                c.isDigit() && c.unicode() < 0x80 ? true : QStringLiteral(".,-+Ee").contains(c);
            if (c == ' ')
                full += QChar(0x3000);
            else if (hasFullWidthForm)
                full += QChar(c.unicode() - 0x21 + 0xFF01);
            else
                full += c;
        }
        return full;
    }

    // The length in UTF-16 units of one of the locale's digits.
    static qsizetype DigitLength(const QLocale& locale) { return locale.zeroDigit().size(); }

    static QString Show(const QString& text, double value) {
        QString units;
        for (const QChar& c : text) units += QString::number(c.unicode(), 16) + ' ';
        return QStringLiteral("\"%1\" (%2) for %3").arg(text, units.trimmed()).arg(value, 0, 'g', 17);
    }
};

}  // namespace

QTEST_GUILESS_MAIN(NumericConventionsTest)
#include "numeric_conventions_test.moc"
