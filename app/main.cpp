// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QObject>
#include <QStringList>

#include "app/start_failure.h"
#include "window/form1.h"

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

// GNOME attaches a modal dialog to its window only when told that it is
// modal; through Wayland, mutter 43 hears that only from GNOME's own
// protocol, which Qt 6.4 does not speak, and Qt 6.8's title bar in GNOME
// (the only one mutter leaves to Wayland programs) offers maximising the
// fixed-size message box and cuts its title. Through Xwayland mutter draws
// the title bars itself and attaches the box, as with Qt 5, which ran so in
// GNOME by default. Elsewhere the program stays native; a platform the user
// chose (QT_QPA_PLATFORM or -platform) always wins.
bool InGnomeSessionWithXwayland(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) return false;
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':').contains(QStringLiteral("GNOME"));
}

}  // namespace

int main(int argc, char* argv[]) {
    StartFailureReport startFailureReport(argc, argv);
    if (InGnomeSessionWithXwayland(argc, argv)) qputenv("QT_QPA_PLATFORM", "xcb;wayland");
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
