// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's accessible interfaces on X11 at QT_SCALE_FACTOR=2 give
// places in screen pixels, converted once: when the interface Qt gives is
// in logical pixels (Qt 6.4 to 6.8), and not again when it already gives
// screen pixels, as a later Qt might.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

#include "window/qt_workarounds/box_accessible.h"
#include "window/qt_workarounds/screen_pixels_accessible.h"

namespace {

constexpr int kScale = 2;

// A top-level window and a box in it.
struct Fixture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* box = new QLineEdit(QStringLiteral("12345"), window.get());

    Fixture() {
        window->setGeometry(40, 30, 200, 100);
        box->setGeometry(20, 35, 100, 25);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window was not shown");
    }
};

QRect Scaled(QRect logical) {
    return {logical.x() * kScale, logical.y() * kScale, logical.width() * kScale, logical.height() * kScale};
}

QRect LogicalPlace(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

// What a Qt that converted by itself would give: every widget's place in
// screen pixels.
class ConvertingAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QRect rect() const override { return Scaled(QAccessibleWidget::rect()); }

    static QAccessibleInterface* Factory(const QString& className, QObject* object) {
        if (!object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
            return nullptr;
        return new ConvertingAccessible(static_cast<QWidget*>(object));
    }
};

}  // namespace

class ScreenPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(qApp->devicePixelRatio(), qreal(kScale));
    }

    void placesAreConvertedOnce_data() {
        QTest::addColumn<bool>("qtConverts");
        QTest::newRow("Qt gives logical pixels: converted") << false;
        QTest::newRow("Qt gives screen pixels: left as they are") << true;
    }

    void placesAreConvertedOnce() {
        QFETCH(bool, qtConverts);
        if (qtConverts) QAccessible::installFactory(ConvertingAccessible::Factory);
        QAccessible::installFactory(qt_workarounds::ScreenPixelsAccessible::Factory);  // asked first
        const auto restore = qScopeGuard([] {
            QAccessible::removeFactory(qt_workarounds::ScreenPixelsAccessible::Factory);
            QAccessible::removeFactory(ConvertingAccessible::Factory);
        });
        Fixture f;

        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.window.get());
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(f.box);
        QVERIFY(dynamic_cast<qt_workarounds::ScreenPixelsAccessible*>(window));
        QVERIFY(dynamic_cast<qt_workarounds::ScreenPixelsAccessible*>(box));
        QCOMPARE(window->rect(), Scaled(LogicalPlace(f.window.get())));
        QCOMPARE(box->rect(), Scaled(LogicalPlace(f.box)));
        QCOMPARE(window->childAt(box->rect().center().x(), box->rect().center().y()), box);
        QCOMPARE(window->childAt(box->rect().right() + 2, box->rect().center().y()), nullptr);
    }

    // Qt's own interfaces, without the program's, on X11: the fault
    // ScreenPixelsAccessible works around, probed as in
    // qt_workarounds_probe_test on the offscreen platform.
    void qtsOwnPlacesAreLogical() {
        Fixture f;
        for (QWidget* widget : {static_cast<QWidget*>(f.window.get()), static_cast<QWidget*>(f.box)}) {
            const QRect told = QAccessible::queryAccessibleInterface(widget)->rect();
            QVERIFY2(
                told == LogicalPlace(widget),
                "Qt's own interface on X11 no longer gives a widget's place in logical pixels: if it gives "
                "screen pixels, ScreenPixelsAccessible converts nothing any more and can be removed");
        }
    }

    // The box's characters, out in screen pixels and back by a point.
    void charactersRoundTrip() {
        QAccessible::installFactory(qt_workarounds::BoxAccessible::Factory);
        QAccessible::installFactory(qt_workarounds::ScreenPixelsAccessible::Factory);
        const auto restore = qScopeGuard([] {
            QAccessible::removeFactory(qt_workarounds::ScreenPixelsAccessible::Factory);
            QAccessible::removeFactory(qt_workarounds::BoxAccessible::Factory);
        });
        Fixture f;
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(f.box);
        auto* wrapper = dynamic_cast<qt_workarounds::ScreenPixelsAccessible*>(box);
        QVERIFY(wrapper);
        QAccessibleTextInterface* text = box->textInterface();
        QVERIFY(text);
        for (int offset = 0; offset < 5; ++offset) {
            const QRect character = text->characterRect(offset);
            QCOMPARE(character, Scaled(wrapper->Wrapped()->textInterface()->characterRect(offset)));
            QVERIFY(box->rect().contains(character));
            QCOMPARE(text->offsetAtPoint(character.center()), offset);
        }
    }
};

QTEST_MAIN(ScreenPixelsTest)
#include "screen_pixels_test.moc"
