// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fair floor of the start-up benchmark: the least a window that draws
// text costs. A QMainWindow of the program's size with a caption, a menu bar
// holding one menu with one entry, and a status bar showing a short message,
// so that it loads and draws fonts as any window with words in it must.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("text"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Plik"));
    QObject::connect(menu->addAction(QStringLiteral("Wyjscie")), &QAction::triggered, &window,
                     &QWidget::close);
    window.statusBar()->showMessage(QStringLiteral("gotowe"));
    window.resize(499, window.menuBar()->sizeHint().height() + 293);  // as the program's window
    window.show();
    return app.exec();
}
