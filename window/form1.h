// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pole-figury in five lines:
//   area/    the arithmetic: the three number rules and the calculation, plain C++ without Qt;
//   window/  Form1, built from the layout table in layout_table.h, with one thin handler per
//            control event; it turns Qt texts and the locale into area/ types and back;
//   app/     main(): starts Qt, builds Form1, runs the event loop.
// The texts of the four boxes and the selected option button are the program's whole state.
#pragma once

#include <QLocale>
#include <QMainWindow>
#include <QString>

#include <array>

#include "area/number_rules.h"
#include "window/layout_table.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace area {
enum class Shape;
}

namespace window {

class Announcer;

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void WireEvents();
    void ApplyLayout();

    // Event handlers, one per handled event.
    void Form1_Load();
    void mprost_Click();
    void mkol_Click();
    void mwyj_Click();
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();

    // What the handlers may do with the controls.
    void SelectOption(QRadioButton* option);
    void ShowEntriesOf(area::Shape shape);
    area::Shape SelectedShape() const;
    void ShowMessage(const QString& text);
    void ShowArea(const QString& area);
    const area::NumberRules& UsersNumberRules();

    QWidget* CreateControl(const ControlRow& row, QWidget* container);

    // Every control of the layout table, in its order; and the same by name.
    std::array<QWidget*, kControls.size()> controls_{};
    QStatusBar* StatusBar1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    qreal layoutPixelRatio = 1;  // the device pixel ratio the window was last laid out at
    QAction* mplik = nullptr;
    QAction* mprost = nullptr;
    QAction* mkol = nullptr;
    QAction* mpus = nullptr;
    QAction* mwyj = nullptr;
    Announcer* announcer = nullptr;  // speaks to screen readers

    QMessageBox* messageBox = nullptr;  // built by ShowMessage, shown again each time

    // The number rules of the user's locale, and the locale they were made for.
    QLocale rulesLocale;
    area::NumberRules numberRules;
};

}  // namespace window
