// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up benchmark: a bare QMainWindow of the same
// size, built in the same tree with the same Qt and flags.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(499, 312);
    window.show();
    return app.exec();
}
