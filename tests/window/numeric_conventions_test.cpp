// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/numeric_conventions.h"

#include <QTest>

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

    // The environment of the test process names the expected marks: ctest
    // runs this once per locale, with LC_ALL or LC_NUMERIC set.
    void followsTheEnvironment() {
        const QString decimalMark = qEnvironmentVariable("EXPECTED_DECIMAL_MARK");
        if (decimalMark.isEmpty()) QSKIP("run by ctest with a locale in the environment");
        const area::NumericConventions conventions = window::NumericConventionsOf();
        QCOMPARE(QString::fromStdString(conventions.decimalMark), decimalMark);
    }
};

}  // namespace

QTEST_GUILESS_MAIN(NumericConventionsTest)
#include "numeric_conventions_test.moc"
