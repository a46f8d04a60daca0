// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Showing and dismissing the message box again and again must not make the
// program grow: a box built anew each time leaves its button's icon in Qt's
// pixmap cache, about 2 kB a box, freed only at exit. A process of its own,
// so that nothing else moves its memory, on X11, where the button has an icon.
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "form1_fixture.h"

using namespace form1_testing;

namespace {

// Resident memory in kB, after handing free heap back to the system so that
// only memory still held counts.
long ResidentKilobytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    if (!(statm >> size >> resident)) qFatal("cannot read /proc/self/statm: %s", std::strerror(errno));
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// Presses the OK button of each message box as soon as it has been painted:
// painting is what builds the button's icon at its size.
class OkPresser : public QObject {
    Q_OBJECT

public:
    OkPresser() { qApp->installEventFilter(this); }
    int Pressed() const { return pressed_; }
    // Whether the OK button showed an icon, as it does on X11: the icon is
    // what a box built anew leaves behind.
    bool OkHadIcon() const { return okHadIcon_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) waiting_ = true;
        if (event->type() != QEvent::Paint || !waiting_ || !watched->isWidgetType()) return false;
        auto* box = qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window());
        if (!box || watched != box->button(QMessageBox::Ok)) return false;
        waiting_ = false;
        QMetaObject::invokeMethod(
            box,
            [this, box] {
                ++pressed_;
                okHadIcon_ = !box->button(QMessageBox::Ok)->icon().isNull();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool waiting_ = false;
    int pressed_ = 0;
    bool okHadIcon_ = false;
};

class MessageBoxMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void manyBoxesLeaveNothingBehind() {
        QLocale::setDefault(QLocale::c());
        window::Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* oblicz = Control<QPushButton>(form, "Command1");
        OkPresser presser;
        // Half of them "wpisz dane", half "wynik poza zakresem".
        auto showBoxes = [&](int count) {
            for (int i = 0; i < count; ++i) {
                Box(form, "Text1")->setText(i % 2 ? QStringLiteral("1E200") : QStringLiteral("x"));
                Box(form, "Text2")->setText(QStringLiteral("1E200"));
                ClickButton(oblicz);
            }
        };

        showBoxes(100);  // warm-up: caches, fonts, the first box
        const long before = ResidentKilobytes();
        const int boxes = 500;
        showBoxes(boxes);
        const long growth = ResidentKilobytes() - before;

        QCOMPARE(presser.Pressed(), 100 + boxes);
        QVERIFY2(presser.OkHadIcon(), "the OK button showed no icon: this test cannot see the fault here");
        qInfo("resident memory grew by %ld kB over %d message boxes", growth, boxes);
        // Coarse: boxes left behind grow it by about 1000 kB over 500; one box
        // shown again, by about 50 kB, as much as 500 calculations.
        QVERIFY2(growth <= 200, qPrintable(QStringLiteral("grew by %1 kB").arg(growth)));
    }
};

}  // namespace

QTEST_MAIN(MessageBoxMemoryTest)
#include "message_box_memory_test.moc"
