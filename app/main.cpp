// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QIcon>

#include "app/start_failure.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    StartFailureReport startFailureReport(argc, argv);
    QApplication app(argc, argv);
    startFailureReport.Started();
    QApplication::setApplicationName(QStringLiteral("pole-figury"));
    QGuiApplication::setDesktopFileName(QStringLiteral(POLE_FIGURY_APP_ID));

    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1x%1/" POLE_FIGURY_APP_ID ".png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    window::Form1 form;
    form.show();
    return app.exec();
}
