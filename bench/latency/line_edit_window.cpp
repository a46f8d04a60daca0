// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the latency benchmark: a bare QMainWindow of the
// program's size holding one QLineEdit, where the program has its first box.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>

#include "window/layout_table.h"

namespace {

int Pixels(int twips) { return twips / window::kTwipsPerPixel; }  // at the reference font

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("line edit"));
    auto* clientArea = new QWidget(&window);
    window.setCentralWidget(clientArea);
    const window::ControlRow& box = window::kControls[1];
    static_assert(window::kControls[1].name == "Text1");
    auto* lineEdit = new QLineEdit(clientArea);
    lineEdit->setGeometry(Pixels(box.left), Pixels(box.top), Pixels(box.width), Pixels(box.height));
    window.resize(Pixels(window::kClientWidthTwips), Pixels(window::kClientHeightTwips));
    window.show();
    return app.exec();
}
