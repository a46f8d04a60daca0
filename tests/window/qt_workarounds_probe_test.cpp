// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Probes of Qt's own accessible interfaces, without the program's: each
// checks a fault that window/qt_workarounds/ works around, and fails once
// this Qt no longer has it, naming what of the program can then be removed.
// Run at QT_SCALE_FACTOR=2, where a logical pixel is two of the screen's.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

constexpr int kScale = 2;

// A window with a box in it, as Qt's own interfaces see them: no factory of
// the program is installed here.
struct Fixture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* box = new QLineEdit(window.get());

    explicit Fixture(const QString& text) {
        box->setText(text);
        window->setGeometry(40, 30, 200, 100);
        box->setGeometry(20, 35, 100, 25);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window was not shown");
    }

    QAccessibleInterface* Box() const { return QAccessible::queryAccessibleInterface(box); }
};

QRect LogicalPlace(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

}  // namespace

class QtWorkaroundsProbeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), qreal(kScale)); }

    // Qt 6.4 reports a box's attributes as an empty run at each offset,
    // which Orca reads a box's value by.
    void boxAttributesAreEmptyRuns() {
        Fixture f(QStringLiteral("12"));
        QAccessibleTextInterface* text = f.Box()->textInterface();
        QVERIFY(text);
        int start = -1;
        int end = -1;
        text->attributes(0, &start, &end);
        QVERIFY2(
            start == end,
            qPrintable(QStringLiteral("Qt's own QAccessibleLineEdit now gives a run of attributes (%1, %2) "
                                      "over \"12\": BoxAccessible::attributes, one run over the whole "
                                      "text, can be removed")
                           .arg(start)
                           .arg(end)));
    }

    // Qt counts a box's text in UTF-16 units, AT-SPI in characters: two
    // Chakma digits are four units.
    void boxCountsUtf16Units() {
        const QString digits = QStringLiteral("\U00011137\U00011138");
        Fixture f(digits);
        QAccessibleTextInterface* text = f.Box()->textInterface();
        QVERIFY(text);
        QVERIFY2(text->characterCount() == digits.size(),
                 qPrintable(QStringLiteral("Qt's own QAccessibleLineEdit now counts %1 characters in two "
                                           "Chakma digits: BoxAccessible's turning characters into UTF-16 "
                                           "units and back can be removed")
                                .arg(text->characterCount())));
    }

    // Editing through Qt's interface sets the box's whole text, which
    // clears the box's undo history: Ctrl+Z cannot take it back.
    void boxEditingIsOutOfUndo() {
        Fixture f(QStringLiteral("12"));
        QAccessibleEditableTextInterface* editable = f.Box()->editableTextInterface();
        QVERIFY(editable);
        editable->insertText(2, QStringLiteral("3"));
        QCOMPARE(f.box->text(), QStringLiteral("123"));
        QVERIFY2(!f.box->isUndoAvailable(),
                 "Qt's own QAccessibleLineEdit now edits as typing does, to be undone: BoxAccessible's "
                 "deleteText, insertText and replaceText can be removed");
    }

    // Qt's interfaces give places in logical pixels; AT-SPI on X11 wants
    // the screen's (ScreenPixelsAccessible). Qt 6.4 and 6.8 alike.
    void placesAreLogical() {
        Fixture f(QStringLiteral("12345"));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.window.get());
        QVERIFY(window);
        for (const auto& [what, accessible, widget] :
             {std::tuple{"the window", window, static_cast<QWidget*>(f.window.get())},
              std::tuple{"the box", f.Box(), static_cast<QWidget*>(f.box)}}) {
            QVERIFY2(
                accessible->rect() == LogicalPlace(widget),
                qPrintable(QStringLiteral("Qt's own interface gives %1 at (%2, %3, %4 x %5), not its place "
                                          "in logical pixels (%6, %7, %8 x %9): if that is in screen "
                                          "pixels, ScreenPixelsAccessible converts nothing any more and "
                                          "can be removed")
                               .arg(QLatin1String(what))
                               .arg(accessible->rect().x())
                               .arg(accessible->rect().y())
                               .arg(accessible->rect().width())
                               .arg(accessible->rect().height())
                               .arg(LogicalPlace(widget).x())
                               .arg(LogicalPlace(widget).y())
                               .arg(LogicalPlace(widget).width())
                               .arg(LogicalPlace(widget).height())));
        }
    }
};

QTEST_MAIN(QtWorkaroundsProbeTest)
#include "qt_workarounds_probe_test.moc"
