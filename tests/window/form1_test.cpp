// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 driven as a user drives it: State / Action / Expected.
#include <QAccessible>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "form1_fixture.h"
#include "window/announcer.h"
#include "window/layout_table.h"

using namespace form1_testing;

namespace {

// What a screen reader is told to speak: the name of the notification each
// time it comes into view.
class Form1Test : public QObject {
    Q_OBJECT

private:
    // Made anew by init() and destroyed by cleanup() around each test and each data row, so no
    // test inherits the entries, shape or focus of another. The helpers below dereference it
    // without a check and may be called only between the two.
    std::unique_ptr<window::Form1> form;

    // The lookups by object name abort the whole run through qFatal when there is no such control,
    // so their callers use the pointer without testing it. They find hidden controls too.
    QLineEdit* box(const char* name) const { return Box(*form, name); }
    QLabel* label(const char* name) const { return Label(*form, name); }
    QRadioButton* option(const char* name) const { return Option(*form, name); }
    QPushButton* oblicz() const { return Control<QPushButton>(*form, "Command1"); }

    // Asks whether the widget would be on view if the form were, so the answer depends on the
    // widget and its parents inside the form, not on the state of the window itself.
    bool shown(QWidget* widget) const { return widget->isVisibleTo(form.get()); }

    // Sets the texts directly rather than by keys, which works for a hidden box as well: a test
    // can fill the radius while the rectangle is chosen. All three are needed even for one shape,
    // since a hidden entry that is not a number is refused too.
    void fillEntries(const QString& a, const QString& b, const QString& r) {
        box("Text1")->setText(a);
        box("Text2")->setText(b);
        box("Text3")->setText(r);
    }

    SeenMessage pressObliczAnsweringMessage() {
        // The answerer must exist before the click: a message box opened by the click holds up
        // this function until it is closed, and only the answerer's timer, running meanwhile,
        // presses its button.
        MessageBoxAnswerer answerer(*form);
        ClickButton(oblicz());
        // Returned as a copy, because the answerer and its record end with this function. When no
        // box opened, the copy has seen == false and its other fields at their defaults.
        return answerer.Seen();
    }

private slots:
    void init() {
        // Some tests change the default locale, which is global to the process; without this reset
        // their Polish or German rules would carry over into the tests after them.
        QLocale::setDefault(QLocale::c());
        form = std::make_unique<window::Form1>();
        form->show();
        // Waits for an active window, not just a visible one, since the keyboard and focus tests
        // need the form to hold the focus.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    // ------------------------------------------------------------ start-up

    void startsWithTheRectangleAndEmptyBoxes() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
        QVERIFY(option("Option1")->isChecked());
        QVERIFY(!option("Option2")->isChecked());
        for (const char* name : {"Label1", "Label2", "Label4", "Label5"}) QVERIFY2(shown(label(name)), name);
        for (const char* name : {"Text1", "Text2", "Text4"}) QVERIFY2(shown(box(name)), name);
        // The radius and its label belong to the circle, so they exist from the start but stay
        // hidden while the rectangle is chosen.
        QVERIFY(!shown(label("Label3")));
        QVERIFY(!shown(box("Text3")));
        for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
            QVERIFY2(box(name)->text().isEmpty(), name);
            // This holds for the result box Text4 too: it can be edited like the entries.
            QVERIFY2(!box(name)->isReadOnly(), name);
        }
        QVERIFY(form->statusBar()->currentMessage().isEmpty());
        // Neither default nor auto-default, so that Enter pressed in a box cannot reach the
        // button; enterInABoxStartsNoCalculation tests the effect.
        QVERIFY(!oblicz()->isDefault());
        QVERIFY(!oblicz()->autoDefault());
    }

    void controlsStandWhereTheTableSays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        // Each row of the table becomes a test row of its own, named after the control. Positions
        // and sizes are divided by 15 to get pixels, in whole numbers: 480 in the table would be
        // 32 pixels, and a remainder is dropped.
        for (const window::ControlRow& row : window::kControls) {
            // The status bar stretches with the window, so it is left out here and measured in
            // clientAreaIs499By293.
            if (row.kind == window::ControlKind::StatusBar) continue;
            const QString name = ToQString(row.name);
            // A table, one row a line: kept as written.
            // clang-format off
            QTest::newRow(qPrintable(name))
                << name << ToQString(row.caption)
                << QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15);
            // clang-format on
        }
    }
    void controlsStandWhereTheTableSays() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        // A widget's geometry is relative to its parent, so the option buttons are measured from
        // the corner of Frame1 and not from that of the window.
        QCOMPARE(control->geometry(), geometry);
        // Each cast gives null for a control of another type, so only the check that fits the
        // control runs. The type decides where the caption is found: text for labels and buttons,
        // title for the frame.
        if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), caption);
        if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), caption);
        if (auto* frame = qobject_cast<QGroupBox*>(control)) QCOMPARE(frame->title(), caption);
        // A line edit has no caption to compare. Its length limit is checked instead: Qt's default
        // of 32767 characters would cut a long paste short.
        if (auto* box = qobject_cast<QLineEdit*>(control)) QVERIFY(box->maxLength() > 10'000'000);
    }

    void captionsCarryThePolishLettersAndNoAccessKeys() {
        QCOMPARE(option("Option1")->text(), QStringLiteral(u"prostok\u0105t"));
        QCOMPARE(option("Option2")->text(), QStringLiteral(u"ko\u0142o"));
        QCOMPARE(Control<QGroupBox>(*form, "Frame1")->parentWidget(), form->centralWidget());
        // The buttons must be children of the frame for the geometry in the table, counted from
        // the frame's corner, to put them in the right place.
        QCOMPARE(option("Option1")->parentWidget(), Control<QGroupBox>(*form, "Frame1"));
        const QList<QAction*> actions = form->findChildren<QAction*>();
        for (QAction* action : actions) {
            // In Qt an ampersand in an action's text marks the next letter as its access key, so
            // its absence shows that there is none. The search goes through all descendants and so
            // takes in the menu's own action as well as its entries.
            QVERIFY2(!action->text().contains(u'&'), qPrintable(action->text()));
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
        }
    }

    void clientAreaIs499By293() {
        // The height of the menu bar depends on the style and font, so it is measured and taken
        // off rather than fixed. What remains is 293 pixels: 268 for the central widget and 25 for
        // the status bar.
        const int menuHeight = form->menuBar()->height();
        QCOMPARE(form->width(), 499);
        QCOMPARE(form->height() - menuHeight, 293);
        QCOMPARE(form->centralWidget()->geometry(), QRect(0, menuHeight, 499, 268));
        QCOMPARE(form->statusBar()->geometry(), QRect(0, menuHeight + 268, 499, 25));
        QCOMPARE(form->statusBar()->objectName(), QStringLiteral("StatusBar1"));
    }

    void menuHasItsFourEntriesInOrder() {
        auto* fileMenu = Control<QMenu>(*form, "mplik");
        QCOMPARE(fileMenu->title(), QStringLiteral("Plik"));
        // Compares the whole list, so a second menu on the bar would fail the test as well as a
        // missing one.
        QCOMPARE(form->menuBar()->actions(), QList<QAction*>{fileMenu->menuAction()});
        QStringList names, captions;
        const QList<QAction*> actions = fileMenu->actions();
        for (QAction* action : actions) {
            names << action->objectName();
            captions << action->text();
            // Checked for the entry without a caption too: it is a real entry that can be chosen,
            // not a separator.
            QVERIFY(action->isEnabled());
            QVERIFY(action->isVisible());
            QVERIFY(!action->isSeparator());
        }
        // The outer parentheses keep the preprocessor from taking the commas between the braces
        // for separators of macro arguments.
        QCOMPARE(names, (QStringList{"mprost", "mkol", "mpus", "mwyj"}));
        QCOMPARE(captions, (QStringList{"prostokat", "kolo", "", "Wyjscie"}));
    }

    void boxesAreNamedByTheirLabels_data() {
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("accessibleName");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("side a") << "Label1" << "Text1" << "Bok a";
        QTest::newRow("side b") << "Label2" << "Text2" << "Bok b";
        QTest::newRow("radius") << "Label3" << "Text3" << "Promien";
        QTest::newRow("area") << "Label4" << "Text4" << "POLE";
        // clang-format on
    }
    void boxesAreNamedByTheirLabels() {
        QFETCH(QString, labelName);
        QFETCH(QString, boxName);
        QFETCH(QString, accessibleName);
        auto* box = form->findChild<QLineEdit*>(boxName);
        // The label is tied to its box as its buddy, and the box also carries the name itself; the
        // lines below check that this name is what the accessibility interface gives out.
        QCOMPARE(form->findChild<QLabel*>(labelName)->buddy(), box);
        QCOMPARE(box->accessibleName(), accessibleName);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().editable);
    }

    // A screen reader reads a box run by run of its text attributes: every
    // offset must lie in a run that spans the whole value, or part of the
    // value goes unread.
    void boxValueIsOneRunOfAttributes_data() {
        QTest::addColumn<QString>("value");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("empty") << QString();
        QTest::newRow("one character") << "4";
        QTest::newRow("two characters") << "12";
        QTest::newRow("decimal comma") << "12,56";
        QTest::newRow("long paste") << QString(200'000, u'7');
        // clang-format on
    }
    void boxValueIsOneRunOfAttributes() {
        QFETCH(QString, value);
        // Counts UTF-16 units, while the interface counts characters. The two agree here because
        // every value in the table is plain ASCII.
        const int length = static_cast<int>(value.size());
        // One entry box and the result box stand for both uses of a box on the form.
        for (const char* name : {"Text1", "Text4"}) {
            box(name)->setText(value);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box(name));
            QAccessibleTextInterface* text = accessible->textInterface();
            QVERIFY(text);
            QCOMPARE(accessible->text(QAccessible::Value), value);
            QCOMPARE(text->characterCount(), length);
            QCOMPARE(text->text(0, length), value);
            // The first, middle and last offsets: 0, 2 and 4 for the five characters of "12,56".
            // An empty value gives 0, 0 and -1; the last is skipped, and offset 0 must then report
            // the empty run from 0 to 0.
            for (int offset : {0, length / 2, length - 1}) {
                if (offset < 0) continue;
                int start = -1;
                int end = -1;
                text->attributes(offset, &start, &end);
                QCOMPARE(start, 0);
                QCOMPARE(end, length);
            }
        }
    }

    // ------------------------------------------------------------ keyboard

    void tabVisitsTheShownControlsInOrder_data() {
        QTest::addColumn<bool>("circle");
        // The first name is given the focus directly and the rest are reached by Tab. The last
        // repeats the first, which shows that the round closes. Only the chosen option button
        // appears, since a group is a single Tab stop.
        QTest::addColumn<QStringList>("order");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("rectangle") << false << QStringList{"Text1", "Text2", "Option1", "Command1", "Text4", "Text1"};
        QTest::newRow("circle") << true << QStringList{"Text3", "Option2", "Command1", "Text4", "Text3"};
        // clang-format on
    }
    void tabVisitsTheShownControlsInOrder() {
        QFETCH(bool, circle);
        QFETCH(QStringList, order);
        if (circle) QVERIFY(ChooseMenuEntry(*form, "mkol"));
        form->findChild<QWidget*>(order.first())->setFocus(Qt::TabFocusReason);
        for (qsizetype i = 1; i < order.size(); ++i) {
            // The key goes to whatever has the focus now, not to the control expected there, so
            // the test follows the real path and stops at the first wrong step.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        }
    }

    // Qt would keep the group's Tab stop on the button that last had the
    // focus; it must follow the selection, however it was made.
    void optionGroupTabStopFollowsTheSelection() {
        option("Option1")->setFocus(Qt::TabFocusReason);  // Option1 had the focus last
        // The menu changes the selection without putting the focus on Option2. Choosing by a click
        // or an arrow key would move the focus as well and hide the case under test.
        QVERIFY(ChooseMenuEntry(*form, "mkol"));
        box("Text3")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box("Text3"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), option("Option2"));
        // Going backwards must leave the group in one step, without stopping at Option1.
        QTest::keyClick(option("Option2"), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), box("Text3"));
    }

    void arrowKeysSelectWithinTheGroup() {
        // Put there so that the emptiness checked further down shows that the change of shape
        // cleared it.
        box("Text4")->setText("12");
        option("Option1")->setFocus(Qt::TabFocusReason);
        // An arrow key moves both the focus and the selection, so the layout changes at once, with
        // no Space needed to confirm.
        QTest::keyClick(option("Option1"), Qt::Key_Down);
        QVERIFY(option("Option2")->isChecked());
        QCOMPARE(QApplication::focusWidget(), option("Option2"));
        QVERIFY(shown(box("Text3")));
        QVERIFY(!shown(box("Text1")));
        QVERIFY(box("Text4")->text().isEmpty());
        QTest::keyClick(option("Option2"), Qt::Key_Up);
        QVERIFY(option("Option1")->isChecked());
        QVERIFY(shown(box("Text1")));
    }

    void enterInABoxStartsNoCalculation() {
        // Valid entries, so that a calculation started by mistake would show 12 in Text4 instead
        // of being refused and leaving the box empty.
        fillEntries("3", "4", "1");
        box("Text2")->setFocus();
        QTest::keyClick(box("Text2"), Qt::Key_Return);
        // Return is the key of the main block and Enter that of the keypad; Qt reports them as
        // different keys, so both are tried.
        QTest::keyClick(box("Text2"), Qt::Key_Enter);
        QVERIFY(box("Text4")->text().isEmpty());
    }

    void spaceOnObliczCalculates() {
        fillEntries("3", "4", "1");
        oblicz()->setFocus();
        // A button acts when Space is released; keyClick sends both the press and the release.
        QTest::keyClick(oblicz(), Qt::Key_Space);
        QCOMPARE(box("Text4")->text(), QStringLiteral("12"));
    }

    // ------------------------------------------------------------ shape selection

    void eachWayOfChoosingGivesItsLayout_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("circle");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("button koło") << "Option2" << true;
        QTest::newRow("menu kolo") << "mkol" << true;
        QTest::newRow("button prostokąt") << "Option1" << false;
        QTest::newRow("menu prostokat") << "mprost" << false;
        // clang-format on
    }
    void eachWayOfChoosingGivesItsLayout() {
        QFETCH(QString, how);
        // The form starts with the rectangle, so only the rows that choose the rectangle need to
        // leave it first. Without this they would choose the shape already chosen, which by design
        // changes nothing.
        QFETCH(bool, circle);
        // Start from the other shape, with a result on view and text in every entry box.
        if (!circle) ClickOption(option("Option2"));
        fillEntries("3", "4", "2");
        // Set after the shape above is chosen, because a change of shape empties this box.
        box("Text4")->setText("99");

        // The name tells the way of choosing: those that begin with "Option" are radio buttons,
        // the others are menu entries.
        if (how.startsWith("Option"))
            ClickOption(option(qPrintable(how)));
        else
            QVERIFY(ChooseMenuEntry(*form, qPrintable(how)));

        QCOMPARE(option("Option2")->isChecked(), circle);
        QCOMPARE(option("Option1")->isChecked(), !circle);
        for (const char* name : {"Label1", "Label2"}) QCOMPARE(shown(label(name)), !circle);
        for (const char* name : {"Text1", "Text2"}) QCOMPARE(shown(box(name)), !circle);
        QCOMPARE(shown(label("Label3")), circle);
        QCOMPARE(shown(box("Text3")), circle);
        for (const char* name : {"Label4", "Label5"}) QVERIFY(shown(label(name)));
        QVERIFY(shown(box("Text4")));
        QVERIFY(box("Text4")->text().isEmpty());
        // A change of shape empties only the result. The entries of both shapes keep their text,
        // whether their boxes are now shown or hidden.
        QCOMPARE(box("Text1")->text(), QStringLiteral("3"));
        QCOMPARE(box("Text2")->text(), QStringLiteral("4"));
        QCOMPARE(box("Text3")->text(), QStringLiteral("2"));
    }

    void choosingTheChosenShapeAgainKeepsTheResult_data() {
        QTest::addColumn<QString>("how");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("button") << "Option1";
        QTest::newRow("menu") << "mprost";
        // clang-format on
    }
    void choosingTheChosenShapeAgainKeepsTheResult() {
        QFETCH(QString, how);
        // The radius "1" is not used in the area, but an empty hidden box would have the
        // calculation refused. The sides give 3 * 4 = 12.
        fillEntries("3", "4", "1");
        ClickButton(oblicz());
        QCOMPARE(box("Text4")->text(), QStringLiteral("12"));
        if (how.startsWith("Option"))
            ClickOption(option(qPrintable(how)));
        else
            QVERIFY(ChooseMenuEntry(*form, qPrintable(how)));
        QVERIFY(option("Option1")->isChecked());
        // The result is cleared on a change of shape only, not on each click or menu choice.
        QCOMPARE(box("Text4")->text(), QStringLiteral("12"));
    }

    // A screen reader hears the area from a notification that comes into
    // view, while the keyboard focus stays where it was.
    void theAreaIsAnnounced_data() {
        QTest::addColumn<QStringList>("entries");  // side a, side b, radius
        // One or more steps parted by blanks: "Oblicz" presses the button, any other word is the
        // name of an option button to click.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("announced");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("rectangle") << QStringList{"3", "4", "2"} << "Oblicz" << QStringList{"POLE 12"};
        // The text does not change the second time, yet it must be announced again, or a user who
        // repeats the calculation would hear nothing.
        QTest::newRow("same area again") << QStringList{"3", "4", "2"} << "Oblicz Oblicz"
                                         << QStringList{"POLE 12", "POLE 12"};
        // The side "x" brings up the message box and leaves the area as it was, so there is
        // nothing to announce.
        QTest::newRow("refused entries") << QStringList{"3", "x", "2"} << "Oblicz" << QStringList{};
        // Clearing a shown area is announced as well, as the bare label with no number after it.
        QTest::newRow("area emptied by the shape") << QStringList{"3", "4", "2"} << "Oblicz Option2"
                                                   << QStringList{"POLE 12", "POLE"};
        // The change of shape comes while the area is still empty and so is silent; only 3.14 * 2
        // * 2 = 12.56 is heard.
        QTest::newRow("circle") << QStringList{"3", "4", "2"} << "Option2 Oblicz" << QStringList{"POLE 12.56"};
        QTest::newRow("empty area stays empty") << QStringList{"3", "4", "2"} << "Option2 Option1"
                                                << QStringList{};
        // clang-format on
    }
    void theAreaIsAnnounced() {
        QFETCH(QStringList, entries);
        QFETCH(QString, action);
        QFETCH(QStringList, announced);
        fillEntries(entries[0], entries[1], entries[2]);
        auto* notification = form->findChild<window::Announcer*>();
        QVERIFY(notification);
        // As when a screen reader is listening (without one, nothing is shown).
        QAccessible::setActive(true);
        // A failed check returns from the function at once. The guard switches accessibility off
        // on that way out too, so that the setting, global to the process, does not reach later
        // tests.
        const auto inactiveAgain = qScopeGuard([] { QAccessible::setActive(false); });
        // Connected before the first step, since a spy records only the signals sent after it was
        // made.
        const QSignalSpy announcements(notification, &window::Announcer::Announced);
        const QStringList steps = action.split(' ');
        for (const QString& step : steps) {
            // The two branches give pointers to different button classes, so one is cast to their
            // common base for the expression to have a type.
            QWidget* focus = step == "Oblicz" ? static_cast<QWidget*>(oblicz()) : option(qPrintable(step));
            focus->setFocus();
            bool messageShown = false;
            if (step == "Oblicz")
                messageShown = pressObliczAnsweringMessage().seen;
            else
                ClickOption(option(qPrintable(step)));
            // Checked only when no message box opened, as a modal box takes the focus for itself
            // while it is up.
            if (!messageShown) QCOMPARE(QApplication::focusWidget(), focus);
        }
        QStringList heard;
        // The signal's first argument is the text announced. The whole list is compared, so an
        // extra, missing or reordered announcement fails.
        for (const QList<QVariant>& arguments : announcements) heard << arguments.at(0).toString();
        QCOMPARE(heard, announced);
        QVERIFY(notification->size().isEmpty());  // nothing to see
    }

    void hiddenBoxKeepsItsText() {
        Type(box("Text1"), "3");
        ClickOption(option("Option2"));
        QVERIFY(!shown(box("Text1")));
        QCOMPARE(box("Text1")->text(), QStringLiteral("3"));
        ClickOption(option("Option1"));
        QVERIFY(shown(box("Text1")));
        QCOMPARE(box("Text1")->text(), QStringLiteral("3"));
    }

    void emptyMenuEntryChangesNothing() {
        fillEntries("3", "4", "1");
        box("Text4")->setText("12");
        // True only if the entry was triggered exactly once, so the checks below are made after a
        // real choice and not after a click that missed.
        QVERIFY(ChooseMenuEntry(*form, "mpus"));
        QVERIFY(form->isVisible());
        QVERIFY(option("Option1")->isChecked());
        QVERIFY(!shown(box("Text3")));
        QCOMPARE(box("Text4")->text(), QStringLiteral("12"));
        QCOMPARE(box("Text1")->text(), QStringLiteral("3"));
    }

    // ------------------------------------------------------------ calculation

    void theRoadOfOneCalculation() {
        Type(box("Text1"), "3");
        Type(box("Text2"), "4");
        // The sides typed above are now hidden but stay numbers, which the circle's calculation
        // needs to be accepted.
        ClickOption(option("Option2"));
        QVERIFY(!shown(box("Text1")));
        QVERIFY(shown(box("Text3")));
        Type(box("Text3"), "2");
        ClickButton(oblicz());
        // 3.14 * 2 * 2, with a point as decimal mark under the C locale set by init().
        QCOMPARE(box("Text4")->text(), QStringLiteral("12.56"));
        ClickOption(option("Option1"));
        QVERIFY(box("Text4")->text().isEmpty());
        ClickButton(oblicz());
        // The sides were kept while hidden, so 3 * 4 can be calculated again without typing them
        // anew.
        QCOMPARE(box("Text4")->text(), QStringLiteral("12"));
    }

    void obliczShowsTheArea_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("circle");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("area");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("rectangle, hidden radius a number") << "C" << false << "3" << "4" << "7" << "12";
        QTest::newRow("circle, hidden sides numbers") << "C" << true << "1" << "1" << "2" << "12.56";
        // The same circle as in the row above, with the result written with the decimal comma of
        // the locale.
        QTest::newRow("circle in Polish") << "pl_PL" << true << "1" << "1" << "2" << "12,56";
        QTest::newRow("Polish fraction") << "pl_PL" << false << "1,5" << "2" << "1" << "3";
        // Polish groups digits with a no-break space, but an ordinary blank from the keyboard is
        // accepted in its place: 1000.5 * 2 = 2001. The result is written without grouping.
        QTest::newRow("Polish grouping typed with a blank") << "pl_PL" << false << "1 000,5" << "2" << "0" << "2001";
        // Here the period groups the digits and the comma is the decimal mark: 1000.5 * 2 = 2001.
        QTest::newRow("German") << "de_DE" << false << "1.000,5" << "2" << "0" << "2001";
        // 3.14 * 0.1 * 0.1 = 0.0314 exactly: a more precise pi would add digits and fail this row.
        QTest::newRow("radius 0.1") << "C" << true << "0" << "0" << "0.1" << "0.0314";
        // 1E7 * 1E8 = 1E15, which is shown with an exponent and no longer as a row of digits.
        QTest::newRow("10 to the 15th") << "C" << false << "10000000" << "100000000" << "0" << "1E+15";
        // A negative side is a number like any other, so the area comes out negative and is not
        // refused.
        QTest::newRow("negative side") << "C" << false << "-3" << "4" << "0" << "-12";
        // Blanks around the number are accepted, and the box keeps them: the entries are compared
        // with what was put in.
        QTest::newRow("blanks and exponent") << "C" << false << " 1E3 " << "2" << "0" << "2000";
        // clang-format on
    }
    void obliczShowsTheArea() {
        QFETCH(QString, locale);
        QFETCH(bool, circle);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, r);
        QFETCH(QString, area);
        // Set after init() has built the form under the C locale, so these rows pass only if the
        // form goes by the locale in force when the button is pressed.
        QLocale::setDefault(QLocale(locale));
        if (circle) ClickOption(option("Option2"));
        fillEntries(a, b, r);
        // Pressed with an answerer even though no message is expected: a refusal then fails the
        // next check with its text instead of leaving a modal box waiting.
        const SeenMessage message = pressObliczAnsweringMessage();
        QVERIFY2(!message.seen, qPrintable(message.text));
        QCOMPARE(box("Text4")->text(), area);
        QCOMPARE(box("Text1")->text(), a);
        QCOMPARE(box("Text2")->text(), b);
        QCOMPARE(box("Text3")->text(), r);
    }

    void obliczRefusesEntriesThatAreNotNumbers_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("circle");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("r");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("all empty at start-up") << "C" << false << "" << "" << "";
        // The rectangle does not use the radius, yet all three boxes must hold numbers; the next
        // row shows the same for a side while the circle is chosen.
        QTest::newRow("hidden radius empty") << "C" << false << "3" << "4" << "";
        QTest::newRow("hidden side not a number") << "C" << true << "x" << "4" << "2";
        QTest::newRow("letters after the number") << "C" << false << "12abc" << "4" << "1";
        QTest::newRow("comma fraction in English") << "C" << false << "1,5" << "2" << "1";
        // The same text can be a number in one locale and not in another: the period is no decimal
        // mark in Polish, nor the comma in the row above.
        QTest::newRow("period fraction in Polish") << "pl_PL" << false << "1.5" << "2" << "1";
        // The largest double is about 1.8E308, so this cannot be read as a number. It gets the
        // message about the entries, not the one about the result's range.
        QTest::newRow("beyond the range of a double") << "C" << false << "1E400" << "2" << "1";
        // clang-format on
    }
    void obliczRefusesEntriesThatAreNotNumbers() {
        QFETCH(QString, locale);
        QFETCH(bool, circle);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, r);
        QLocale::setDefault(QLocale(locale));
        if (circle) ClickOption(option("Option2"));
        // Must follow the choice of shape, which would empty it. The text could not come from a
        // calculation, so finding it afterwards proves that the box was left alone.
        box("Text4")->setText("an earlier area");
        fillEntries(a, b, r);

        const SeenMessage message = pressObliczAnsweringMessage();

        QVERIFY(message.seen);
        QCOMPARE(message.text, QStringLiteral("wpisz dane"));
        QCOMPARE(message.title, QStringLiteral("Pole figury"));
        QCOMPARE(message.buttonCount, 1);
        QVERIFY(message.okButton);
        QCOMPARE(message.icon, QMessageBox::NoIcon);
        QCOMPARE(message.entryTexts, (QStringList{a, b, r}));  // still there behind the box
        // Together with the check above this fixes the order: the entries are emptied only after
        // the message has been answered, and all three of them, the valid ones included.
        for (const char* name : {"Text1", "Text2", "Text3"}) QVERIFY2(box(name)->text().isEmpty(), name);
        QCOMPARE(box("Text4")->text(), QStringLiteral("an earlier area"));
        QCOMPARE(option("Option2")->isChecked(), circle);
    }

    void oldAreaSurvivesARefusedCalculation() {
        fillEntries("3", "4", "1");
        ClickButton(oblicz());
        QCOMPARE(box("Text4")->text(), QStringLiteral("12"));
        box("Text2")->setText("abc");
        QVERIFY(pressObliczAnsweringMessage().seen);
        QCOMPARE(box("Text4")->text(), QStringLiteral("12"));
        // The valid side "3" is emptied along with the wrong one.
        QVERIFY(box("Text1")->text().isEmpty());
    }

    void areaBeyondTheRangeIsReported() {
        fillEntries("3", "4", "1");
        // Puts 12 in Text4 first, so that finding the box empty at the end shows it was cleared.
        ClickButton(oblicz());
        // Each side is a valid double, but their product, 1E400, is not. Unlike a refused entry,
        // this empties the area and keeps the entries, so the user can correct them.
        fillEntries("1E200", "1E200", "1");
        const SeenMessage message = pressObliczAnsweringMessage();
        QVERIFY(message.seen);
        QCOMPARE(message.text, QStringLiteral("wynik poza zakresem"));
        QCOMPARE(message.title, QStringLiteral("Pole figury"));
        QCOMPARE(message.buttonCount, 1);
        QCOMPARE(message.icon, QMessageBox::NoIcon);
        QVERIFY(box("Text4")->text().isEmpty());
        QCOMPARE(box("Text1")->text(), QStringLiteral("1E200"));
        QCOMPARE(box("Text2")->text(), QStringLiteral("1E200"));
    }

    // The window keeps one box and shows it again: each showing must carry
    // its own text and stand over the window wherever the window now is.
    void eachMessageShowsItsOwnTextOverTheWindow() {
        // Each step differs from the one before in both message and position, so a text or a place
        // left over from the previous showing would be noticed. 1E300 * 1E10 overflows like the
        // 1E200 pair.
        const struct {
            QString a, b;
            QString message;
            QPoint formAt;
        } steps[] = {
            {"x", "2", "wpisz dane", {10, 10}},
            {"1E200", "1E200", "wynik poza zakresem", {200, 150}},
            {"", "2", "wpisz dane", {40, 220}},
            {"1E300", "1E10", "wynik poza zakresem", {10, 10}},
        };
        for (const auto& step : steps) {
            form->move(step.formAt);
            // The window system may carry out the move later, so the position is awaited; pressing
            // too soon could compare the box with a place the window has not yet reached.
            QTRY_COMPARE(form->pos(), step.formAt);
            // Filled again in every step, as a refused calculation has emptied the boxes.
            fillEntries(step.a, step.b, "1");
            const SeenMessage message = pressObliczAnsweringMessage();
            QVERIFY(message.seen);
            QCOMPARE(message.text, step.message);
            QCOMPARE(message.title, QStringLiteral("Pole figury"));
            QCOMPARE(message.buttonCount, 1);
            QVERIFY(message.okButton);
            QCOMPARE(message.icon, QMessageBox::NoIcon);
            QCOMPARE(message.modality, Qt::ApplicationModal);
            // Horizontal and vertical distance added together. Two pixels leave room for the
            // rounding of two centres, one in each direction.
            QVERIFY2((message.centre - form->frameGeometry().center()).manhattanLength() <= 2,
                     qPrintable(step.message));
            // A box still open would block the form and be taken for the next step's message.
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    void longPastedTextsAreHandled() {
        // 200,002 characters, far above Qt's default limit for a line edit; the next check would
        // find the text cut short if that limit applied.
        const QString digits = QStringLiteral("0.") + QString(200'000, u'1');
        box("Text1")->setText(digits);
        QCOMPARE(box("Text1")->text().size(), digits.size());  // no length limit
        // Multiplying by zero gives exactly 0, so the expected area does not depend on how the
        // long fraction is rounded.
        box("Text2")->setText("0");
        box("Text3")->setText("0");
        QVERIFY(!pressObliczAnsweringMessage().seen);
        QCOMPARE(box("Text4")->text(), QStringLiteral("0"));
    }

    // ------------------------------------------------------------ window

    void resizingMovesOnlyTheStatusBar() {
        QHash<QString, QRect> before;
        for (const window::ControlRow& row : window::kControls) {
            const QString name = ToQString(row.name);
            // Recorded for every row of the table, the status bar among them; the loop after the
            // resize passes over that one and its new place is checked separately.
            before[name] = form->findChild<QWidget*>(name)->geometry();
        }
        form->resize(800, 500);
        QTRY_COMPARE(form->size(), QSize(800, 500));
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() == "StatusBar1") continue;
            QCOMPARE(form->findChild<QWidget*>(it.key())->geometry(), it.value());
        }
        const QRect statusBar = form->statusBar()->geometry();
        // Still 25 pixels high, across the full new width and against the bottom edge: its top is
        // at 500 - 25 = 475.
        QCOMPARE(statusBar, QRect(0, 500 - 25, 800, 25));
        // Narrower and lower than at the start, so the bar must follow the window when it shrinks
        // below its first size too.
        form->resize(300, 250);
        QTRY_COMPARE(form->statusBar()->geometry(), QRect(0, 250 - 25, 300, 25));
    }

    // The program's own event loop ends with exit code 0 once the window
    // closes, with no question asked.
    void endingTheProgram_data() {
        QTest::addColumn<bool>("byMenu");
        // A table, one row a line: kept as written.
        // clang-format off
        QTest::newRow("menu Wyjscie") << true;
        QTest::newRow("window frame") << false;
        // clang-format on
    }
    void endingTheProgram() {
        QFETCH(bool, byMenu);
        fillEntries("3", "4", "1");
        bool chosen = false;
        // Queued here but run only once exec() below is handling events, so the window is closed
        // from inside the event loop. It may write to chosen by reference because exec() returns
        // before this function ends.
        QTimer::singleShot(0, form.get(), [&] {
            if (byMenu)
                chosen = ChooseMenuEntry(*form, "mwyj");
            else
                chosen = form->close();
        });
        // If closing the window does not end the loop, this ends it with code 99, and the
        // comparison below fails instead of the test hanging.
        QTimer::singleShot(5000, qApp, [] { QApplication::exit(99); });  // the program did not end
        QCOMPARE(QApplication::exec(), 0);
        // For the window frame this means that close() was accepted; for the menu, that the entry
        // was triggered and the menu closed.
        QVERIFY(chosen);
        QVERIFY(!form->isVisible());
    }
};

}  // namespace

// Makes the main function, which creates the QApplication and runs the private slots as tests. A
// slot whose name ends in _data only fills the table for the test of the same name, and init() and
// cleanup() are called around each row.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
