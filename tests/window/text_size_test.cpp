// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 at the sizes of text a desktop may hand it: every caption whole in its
// control, no two controls on top of each other, the table's proportions kept,
// and a change of the desktop's font followed while the program runs.
#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <memory>
#include <utility>

#include "form1_fixture.h"
#include "window/layout_table.h"

using namespace form1_testing;

namespace {

// Where the style draws a control's caption.
QRect CaptionRoom(QWidget* control, const QString& caption) {
    QStyle* style = control->style();
    // A label needs no question to the style. Its contents rectangle is in the label's own
    // coordinates, as the rectangles from the style below are, so callers can compare every result
    // with the control's rect().
    if (auto* label = qobject_cast<QLabel*>(control)) return label->contentsRect();
    if (auto* option = qobject_cast<QRadioButton*>(control)) {
        QStyleOptionButton opt;
        // initFrom fills in the general state: rectangle, font metrics, direction and palette. It
        // knows nothing of the text, so the caption is set by hand.
        opt.initFrom(option);
        opt.text = caption;
        return style->subElementRect(QStyle::SE_RadioButtonContents, &opt, option);
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = caption;
        return style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    }
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(frame);
        opt.text = caption;
        opt.textAlignment = frame->alignment();
        // The title's place depends on which parts the style is told to draw, so both the frame
        // and its label are named here.
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.lineWidth = 1;
        return style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
    }
    // A captioned control of any other kind ends the whole run here, so a new kind in the table
    // needs its own branch above.
    qFatal("no caption room for %s", qPrintable(control->objectName()));
}

// Runs each test once for every font row. init() sets the font and builds a fresh form, the test
// measures that form against window::kControls, and cleanup() destroys it and puts the font back,
// so no test sees another's state.
class TextSizeTest : public QObject {
    Q_OBJECT

private:
    // Read when the test object is constructed, before any setFont() here, so it holds the font
    // the program started with.
    const QFont defaultFont = QApplication::font();
    std::unique_ptr<window::Form1> form;

    QWidget* control(std::string_view name) const {
        return Control<QWidget>(*form, ToQString(name).toLatin1());
    }

    // geometry() is relative to the parent, so controls in different frames can only be compared
    // after mapping to the form.
    QRect inForm(QWidget* widget) const { return {widget->mapTo(form.get(), QPoint(0, 0)), widget->size()}; }

    // The form's height includes its menu bar, which the table's client height leaves out.
    QSize clientArea() const { return {form->width(), form->height() - form->menuBar()->height()}; }

    void build() {
        form = std::make_unique<window::Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Covers hidden controls too, since it goes by the table and not by what is shown.
    QHash<QString, QRect> geometries() const {
        QHash<QString, QRect> all;
        for (const window::ControlRow& row : window::kControls)
            all[ToQString(row.name)] = inForm(control(row.name));
        // The origin stays at 0,0, so where the desktop puts the window makes no difference when
        // two of these maps are compared.
        all["window"] = QRect(QPoint(), form->size());
        return all;
    }

private slots:
    // Every test runs at each of these fonts, set as a desktop theme sets it.
    void initTestCase_data() {
        QTest::addColumn<QFont>("font");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("default") << defaultFont;
        QTest::newRow("11 pt") << QFont("DejaVu Sans", 11);
        QTest::newRow("13 pt") << QFont("DejaVu Sans", 13);
        QTest::newRow("16 pt") << QFont("DejaVu Sans", 16);
        QTest::newRow("9 pt of wider letters") << QFont("DejaVu Sans Mono", 9);
        // clang-format on
    }
    void init() {
        QFETCH_GLOBAL(QFont, font);
        QApplication::setFont(font);
        build();
    }
    void cleanup() {
        // The form goes first, so that no live form has to follow the font being restored.
        form.reset();
        QApplication::setFont(defaultFont);
    }

    void everyCaptionIsWhole() {
        for (const window::ControlRow& row : window::kControls) {
            QWidget* widget = control(row.name);
            const QFontMetrics metrics(widget->font());
            const QString caption = ToQString(row.caption);
            // Also keeps uncaptioned controls away from CaptionRoom, which aborts on kinds it does
            // not know.
            if (caption.isEmpty()) continue;
            const QRect room = CaptionRoom(widget, caption);
            const QString what = QString("%1 \"%2\": %3 x %4 of text in %5 x %6 of room inside %7 x %8")
                                     .arg(widget->objectName(), caption)
                                     .arg(metrics.horizontalAdvance(caption))
                                     .arg(metrics.height())
                                     .arg(room.width())
                                     .arg(room.height())
                                     .arg(widget->width())
                                     .arg(widget->height());
            QVERIFY2(widget->rect().contains(room), qPrintable(what));
            QVERIFY2(room.width() >= metrics.horizontalAdvance(caption), qPrintable(what));
            QVERIFY2(room.height() >= metrics.height(), qPrintable(what));
            // A frame's title stands clear of the controls inside the frame.
            const QList<QWidget*> contents = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            // Only direct children are taken, because their geometry is in this widget's
            // coordinates, as room is. A control without children passes.
            for (QWidget* inside : contents)
                QVERIFY2(!room.intersects(inside->geometry()),
                         qPrintable(what + " covers " + inside->objectName()));
        }
    }

    void boxesShowAWholeLineOfText() {
        for (const window::ControlRow& row : window::kControls) {
            if (row.kind != window::ControlKind::TextBox) continue;
            QWidget* box = control(row.name);
            // The needed height follows the box's current font, while its actual height comes from
            // the layout.
            QVERIFY2(box->height() >= box->minimumSizeHint().height(),
                     qPrintable(QString("%1: %2 high, needs %3")
                                    .arg(box->objectName())
                                    .arg(box->height())
                                    .arg(box->minimumSizeHint().height())));
        }
    }

    void noTwoControlsOverlap() {
        QList<QWidget*> controls;
        for (const window::ControlRow& row : window::kControls) controls << control(row.name);
        for (QWidget* widget : std::as_const(controls)) {
            QWidget* container = widget->parentWidget();
            QVERIFY2(container->rect().contains(widget->geometry()), qPrintable(widget->objectName()));
        }
        for (qsizetype i = 0; i < controls.size(); ++i) {
            // Starting at i + 1 takes each pair once and never sets a control against itself.
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                QWidget* a = controls[i];
                QWidget* b = controls[j];
                // A frame is meant to cover what it contains, so such pairs do not count.
                if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
                // Controls that merely touch pass: one filling pixels 0 to 99 does not intersect
                // one that starts at 100.
                QVERIFY2(!inForm(a).intersects(inForm(b)),
                         qPrintable(a->objectName() + " overlaps " + b->objectName()));
            }
        }
    }

    // At the default font every pixel is where the table puts it; at a larger
    // one the whole layout grows by one factor, at least as much as the text.
    void layoutGrowsInProportion() {
        QFETCH_GLOBAL(QFont, font);
        const QSize client = clientArea();
        if (font == defaultFont) {
            QCOMPARE(client, QSize(499, 293));
        } else {
            QVERIFY2(client.width() > 499, qPrintable(QString::number(client.width())));
            const double textGrowth = QFontMetricsF(font).height() / QFontMetricsF(defaultFont).height();
            // One pixel is allowed for rounding. With text 1.5 times as high, 499 * 1.5 - 1 is
            // 747.5, so the client area must be at least 748 wide.
            QVERIFY2(client.width() >= 499 * textGrowth - 1, qPrintable(QString::number(client.width())));
        }
        // The factor is taken from the width alone. The height and every control must then agree
        // with it, which is what shows the proportions are kept.
        const double grown = client.width() / 499.0;
        // Fifteen twips make one pixel at the default font: 1500 twips give 100 pixels, or 150
        // when grown is 1.5.
        const auto at = [grown](int twips) { return twips / 15.0 * grown; };
        QVERIFY2(qAbs(client.height() - at(window::kClientHeightTwips)) <= 1,
                 qPrintable(QString::number(client.height())));
        for (const window::ControlRow& row : window::kControls) {
            QWidget* widget = control(row.name);
            QRect placed = widget->geometry();
            // The status bar's top is brought to the table's origin, which lies below the menu
            // bar.
            if (row.kind == window::ControlKind::StatusBar)
                placed.moveTop(placed.top() - form->menuBar()->height());
            const QString what = QString("%1 at %2,%3 %4 x %5, grown %6")
                                     .arg(widget->objectName())
                                     .arg(placed.x())
                                     .arg(placed.y())
                                     .arg(placed.width())
                                     .arg(placed.height())
                                     .arg(grown);
            // The status bar is held to the table only vertically; its left edge and width are not
            // compared.
            if (row.kind != window::ControlKind::StatusBar) {
                QVERIFY2(qAbs(placed.left() - at(row.left)) <= 1, qPrintable(what));
                // The far edge is checked rather than the width, so rounding at the near edge does
                // not add to the error. It is left + width because QRect::right() is one pixel
                // less.
                QVERIFY2(qAbs(placed.left() + placed.width() - at(row.left + row.width)) <= 1,
                         qPrintable(what));
            }
            QVERIFY2(qAbs(placed.top() - at(row.top)) <= 1, qPrintable(what));
            QVERIFY2(qAbs(placed.top() + placed.height() - at(row.top + row.height)) <= 1, qPrintable(what));
        }
    }

    // The desktop's font changes while the program runs: the window takes the
    // layout it would have had at that font from the start, and keeps what
    // the user typed and chose.
    void followsAFontChangeWhileRunning() {
        QFETCH_GLOBAL(QFont, font);
        // init() has already built the form at this font, so these are the places of a form that
        // started with it.
        const QHash<QString, QRect> atThatFont = geometries();
        form.reset();
        QApplication::setFont(defaultFont);
        build();
        const QHash<QString, QRect> atTheDefault = geometries();
        Box(*form, "Text1")->setText("3");
        Box(*form, "Text2")->setText("4");
        // From here Text3 is shown and Text1 hidden, so the checks below also prove that text in a
        // hidden box is kept.
        ClickOption(Option(*form, "Option2"));
        Box(*form, "Text3")->setText("2");
        ClickButton(Control<QPushButton>(*form, "Command1"));
        QCOMPARE(Box(*form, "Text4")->text(), QStringLiteral("12.56"));

        // The font goes there and back, so the layout must shrink as well as grow. In the default
        // row both steps set the same font.
        for (const auto& [to, expected] :
             {std::pair{font, atThatFont}, std::pair{defaultFont, atTheDefault}}) {
            QApplication::setFont(to);
            // The form may resize only once events are handled, so this polls until the size
            // arrives before the places are compared.
            QTRY_COMPARE(form->size(), expected["window"].size());
            // Both maps were recorded before Option2 was chosen, so this also requires that the
            // choice moves no control.
            QCOMPARE(geometries(), expected);
            QCOMPARE(Box(*form, "Text1")->text(), QStringLiteral("3"));
            QCOMPARE(Box(*form, "Text2")->text(), QStringLiteral("4"));
            QCOMPARE(Box(*form, "Text3")->text(), QStringLiteral("2"));
            QCOMPARE(Box(*form, "Text4")->text(), QStringLiteral("12.56"));
            QVERIFY(Option(*form, "Option2")->isChecked());
            QVERIFY(!Option(*form, "Option1")->isChecked());
            // isVisibleTo asks whether the box itself is hidden within the form, whatever the
            // state of the window on the screen.
            QVERIFY(Box(*form, "Text3")->isVisibleTo(form.get()));
            QVERIFY(!Box(*form, "Text1")->isVisibleTo(form.get()));
        }
    }
};

}  // namespace

QTEST_MAIN(TextSizeTest)
#include "text_size_test.moc"
