// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QObject>

#include "app/start_failure.h"
#include "window/form1.h"
#include "window/qt_workarounds/gnome_platform.h"

namespace {

void SetApplicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1x%1/" POLE_FIGURY_APP_ID ".png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

// The window system takes an icon that comes after the window's first frame
// just as well, so the icon's sizes are decoded once that frame is drawn
// rather than before it.
class IconAfterFirstFrame : public QObject {
    Q_OBJECT

public:
    explicit IconAfterFirstFrame(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    SetApplicationIcon();
                    deleteLater();
                },
                Qt::QueuedConnection);  // once the frame has been drawn and sent
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    StartFailureReport startFailureReport(argc, argv);
    qt_workarounds::PreferXwaylandInGnome(argc, argv);
    QApplication app(argc, argv);
    startFailureReport.Started();
    QApplication::setApplicationName(QStringLiteral("pole-figury"));
    QGuiApplication::setDesktopFileName(QStringLiteral(POLE_FIGURY_APP_ID));

    window::Form1 form;
    new IconAfterFirstFrame(&form);
    form.show();
    return app.exec();
}

#include "main.moc"
