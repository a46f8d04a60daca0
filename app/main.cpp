#include <QApplication>

#include "window/form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pole-figury"));
    window::Form1 form;
    form.show();
    return app.exec();
}
