// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The baselines of the latency benchmark: a bare QMainWindow of the
// program's size holding one QLineEdit, where the program has its first box,
// and a QPushButton and a second QLineEdit where the program has "Oblicz"
// and its result box. A click on the button writes a new text into that
// box, and nothing more: the least a click that shows a result can cost.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <string_view>

#include "window/layout_table.h"

namespace {

int Pixels(int twips) { return twips / window::kTwipsPerPixel; }  // at the reference font

// Puts a widget where the program has the control of that name.
void Place(QWidget* widget, std::string_view name) {
    for (const window::ControlRow& row : window::kControls) {
        if (row.name == name)
            widget->setGeometry(Pixels(row.left), Pixels(row.top), Pixels(row.width), Pixels(row.height));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("line edit"));
    auto* clientArea = new QWidget(&window);
    window.setCentralWidget(clientArea);
    Place(new QLineEdit(clientArea), "Text1");

    auto* button = new QPushButton(QStringLiteral("Oblicz"), clientArea);
    button->setAutoDefault(false);
    Place(button, "Command1");
    auto* result = new QLineEdit(clientArea);
    Place(result, "Text4");
    QObject::connect(button, &QPushButton::clicked, result, [result] {
        result->setText(result->text() == QLatin1String("12") ? QStringLiteral("24") : QStringLiteral("12"));
    });
    window.resize(Pixels(window::kClientWidthTwips), Pixels(window::kClientHeightTwips));
    window.show();
    return app.exec();
}
