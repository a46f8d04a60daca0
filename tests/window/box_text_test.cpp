// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of a box of Form1 through its accessible
// text: offsets in characters (code points), as AT-SPI counts them; each
// character's extents where the box draws its ink, left to right or right to
// left; and editing through the interface that Ctrl+Z takes back.
#include <QAccessible>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "form1_fixture.h"

using namespace form1_testing;

namespace {

// The columns of a box's image (in logical pixels) where something dark is
// drawn between two rows, inside the box's frame.
QList<bool> InkColumns(QLineEdit* box, int top, int bottom) {
    const QPixmap shot = box->grab();
    const QImage image = shot.toImage().convertToFormat(QImage::Format_Grayscale8);
    const qreal scale = shot.devicePixelRatio();
    constexpr int kFrame = 2;
    QList<bool> ink(box->width(), false);
    for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale) && y < image.height();
         ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = static_cast<int>(kFrame * scale); x < image.width() - kFrame * scale; ++x)
            if (row[x] < 128) ink[static_cast<qsizetype>(x / scale)] = true;
    }
    return ink;
}

// A character's extents in the box's own coordinates.
QRect InBox(const QLineEdit* box, QRect onScreen) {
    return onScreen.translated(-box->mapToGlobal(QPoint(0, 0)));
}

// The characters of a text, each as its own string (a surrogate pair is one).
QStringList Characters(const QString& text) {
    QStringList characters;
    const QList<uint> codes = text.toUcs4();
    for (char32_t c : codes) characters << QString::fromUcs4(&c, 1);
    return characters;
}

}  // namespace

class BoxTextTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<window::Form1> form;

    QLineEdit* box() const { return Box(*form, "Text2"); }
    QAccessibleTextInterface* text() const {
        return QAccessible::queryAccessibleInterface(box())->textInterface();
    }
    QAccessibleEditableTextInterface* editable() const {
        return QAccessible::queryAccessibleInterface(box())->editableTextInterface();
    }

    // The texts the boxes meet: ASCII digits; Chakma digits, outside the
    // BMP (two UTF-16 units each); Arabic in Egypt's own negative number,
    // which the box draws right to left with the minus at the right, after a
    // direction mark; and the two mixed.
    static void Texts() {
        QTest::addColumn<QString>("value");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("ASCII digits") << QStringLiteral("12345");
        QTest::newRow("Chakma digits, outside the BMP") << QStringLiteral("\U00011137\U00011138");
        QTest::newRow("ar_EG negative number, right to left") << QStringLiteral("\u061c-\u0661\u0662\u066b\u0665");
        QTest::newRow("Chakma digits around an ASCII point") << QStringLiteral("\U00011137.\U00011138\U00011139");
        // clang-format on
    }

private slots:
    void init() {
        form = std::make_unique<window::Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void offsetsCountCharacters_data() { Texts(); }
    void offsetsCountCharacters() {
        QFETCH(QString, value);
        const QStringList characters = Characters(value);
        const int count = static_cast<int>(characters.size());
        box()->setText(value);

        QCOMPARE(text()->characterCount(), count);
        QCOMPARE(text()->text(0, count), value);
        QCOMPARE(text()->text(1, count), characters.mid(1).join(QString()));
        for (int k = 0; k < count; ++k) {
            QCOMPARE(text()->text(k, k + 1), characters[k]);
            int start = -1;
            int end = -1;
            QCOMPARE(text()->textAtOffset(k, QAccessible::CharBoundary, &start, &end), characters[k]);
            QCOMPARE(start, k);
            QCOMPARE(end, k + 1);
            if (k > 0) {
                QCOMPARE(text()->textBeforeOffset(k, QAccessible::CharBoundary, &start, &end),
                         characters[k - 1]);
                QCOMPARE(start, k - 1);
            }
            if (k + 1 < count) {
                QCOMPARE(text()->textAfterOffset(k, QAccessible::CharBoundary, &start, &end),
                         characters[k + 1]);
                QCOMPARE(end, k + 2);
            }
            text()->setCursorPosition(k);
            QCOMPARE(box()->cursorPosition(), value.indexOf(characters.mid(k).join(QString())));
            QCOMPARE(text()->cursorPosition(), k);
            // Offset -2: the character at the cursor.
            QCOMPARE(text()->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), characters[k]);
            QCOMPARE(start, k);
        }
        text()->setSelection(0, 1, count);
        QCOMPARE(box()->selectedText(), characters.mid(1).join(QString()));
        QCOMPARE(text()->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text()->selection(0, &start, &end);
        QCOMPARE(start, 1);
        QCOMPARE(end, count);
        int runStart = -1;
        int runEnd = -1;
        text()->attributes(count - 1, &runStart, &runEnd);
        QCOMPARE(runEnd, count);
    }

    // Each character's extents hold the ink of that character, as wide as
    // the character's own ink, and together they hold all the ink drawn: a
    // magnifier or a braille display that follows them lands on the
    // character it names. A point within a character's extents finds it.
    void extentsLieOnTheInk_data() { Texts(); }
    void extentsLieOnTheInk() {
        QFETCH(QString, value);
        const QStringList characters = Characters(value);
        box()->setText(value);
        Control<QPushButton>(*form, "Command1")->setFocus();  // no cursor drawn beside the text
        QVERIFY(QTest::qWaitFor([&] { return !box()->hasFocus(); }));

        const QFontMetrics metrics(box()->font());
        const QRect line = InBox(box(), text()->characterRect(0));
        const QList<bool> ink = InkColumns(box(), line.top(), line.bottom() + 1);
        QList<bool> covered(ink.size(), false);
        for (int k = 0; k < characters.size(); ++k) {
            const QRect extents = InBox(box(), text()->characterRect(k));
            QCOMPARE(extents.top(), line.top());
            QCOMPARE(extents.height(), line.height());
            const int ownInk = metrics.tightBoundingRect(characters[k]).width();
            if (ownInk == 0) {
                QCOMPARE(extents.width(), 0);  // a direction mark: drawn as nothing
                continue;
            }
            int first = -1;
            int last = -1;
            for (int x = std::max(extents.left(), 0); x <= extents.right() && x < ink.size(); ++x) {
                covered[x] = true;
                if (!ink[x]) continue;
                if (first < 0) first = x;
                last = x;
            }
            QVERIFY2(first >= 0,
                     qPrintable(QStringLiteral("no ink within the extents of character %1").arg(k)));
            const int drawnInk = last - first + 1;
            QVERIFY2(
                std::abs(drawnInk - ownInk) <= 2,
                qPrintable(QStringLiteral("character %1: the ink within its extents (%2, %3) is %4 pixels "
                                          "wide, its own %5")
                               .arg(k)
                               .arg(extents.left())
                               .arg(extents.width())
                               .arg(drawnInk)
                               .arg(ownInk)));
            QCOMPARE(text()->offsetAtPoint(text()->characterRect(k).center()), k);
        }
        for (int x = 0; x < ink.size(); ++x)
            QVERIFY2(
                !ink[x] || covered[x] || (x > 0 && covered[x - 1]) || (x + 1 < ink.size() && covered[x + 1]),
                qPrintable(QStringLiteral("ink at x = %1 lies outside every character's extents").arg(x)));
        const QRect past = text()->characterRect(static_cast<int>(characters.size()) - 1);
        QCOMPARE(text()->characterRect(static_cast<int>(characters.size())), QRect());
        QCOMPARE(text()->offsetAtPoint(QPoint(past.left(), past.top() - 20)), -1);
    }

    // Inserting, deleting and replacing through the interface edit as typing
    // does: the box tells of the edit, and Ctrl+Z takes it back.
    void editingCanBeUndone_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        const QString chakma = QStringLiteral("\U00011137\U00011138");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("insert") << "12" << "insert" << 1 << 1 << "5" << "152";
        QTest::newRow("insert between Chakma digits") << chakma << "insert" << 1 << 1 << "." << QStringLiteral("\U00011137.\U00011138");
        QTest::newRow("delete") << "12,5" << "delete" << 2 << 4 << "" << "12";
        QTest::newRow("delete a Chakma digit") << chakma << "delete" << 0 << 1 << "" << QStringLiteral("\U00011138");
        QTest::newRow("delete to the end (-1)") << "12,5" << "delete" << 1 << -1 << "" << "1";
        QTest::newRow("replace") << "12,5" << "replace" << 0 << 2 << "7" << "7,5";
        QTest::newRow("replace the whole text, as SetTextContents") << "12" << "replace" << 0 << 2 << QStringLiteral("\u0662\u066b\u0665") << QStringLiteral("\u0662\u066b\u0665");
        // clang-format on
    }
    void editingCanBeUndone() {
        QFETCH(QString, before);
        QFETCH(QString, operation);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        box()->setText(before);
        box()->setFocus();
        QSignalSpy edited(box(), &QLineEdit::textEdited);
        if (operation == QLatin1String("insert"))
            editable()->insertText(start, typed);
        else if (operation == QLatin1String("delete"))
            editable()->deleteText(start, end);
        else
            editable()->replaceText(start, end, typed);
        QCOMPARE(box()->text(), after);
        QCOMPARE(edited.count(), 1);
        QVERIFY(box()->isUndoAvailable());
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box()->text(), before);
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box()->text(), after);
    }

    // An edit elsewhere than at the cursor is a step of its own, as typing
    // after a click there is: Ctrl+Z takes back the edit, not what was typed
    // before it.
    void anEditIsAStepOfItsOwn() {
        box()->clear();
        box()->setFocus();
        QTest::keyClicks(box(), QStringLiteral("12"));
        editable()->insertText(1, QStringLiteral("5"));
        QCOMPARE(box()->text(), QStringLiteral("152"));
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box()->text(), QStringLiteral("12"));
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box()->text(), QString());
    }
};

QTEST_MAIN(BoxTextTest)
#include "box_text_test.moc"
