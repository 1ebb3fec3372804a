/*
 * Checks that the wheel spins while its parent is shown and rests otherwise, that its step wraps
 * round, and that a step changes the picture.
 */
#include "KvrTest.h"

#include "core/ui/BusyWheel.h"

#include <QImage>

using kvr::ui::BusyWheel;

class BusyWheelTest : public QObject {
    Q_OBJECT

private slots:
    void turnsOnlyWhileShown() {
        QWidget parent;
        auto* wheel = new BusyWheel(&parent);
        wheel->setGeometry(0, 0, 42, 46);
        QVERIFY(!wheel->isSpinning());
        parent.show();
        // Showing the parent shows the child with it, so the wheel starts without a call of its
        // own.
        QVERIFY(wheel->isSpinning());
        parent.hide();
        QVERIFY(!wheel->isSpinning());
    }

    void advanceWraps() {
        BusyWheel wheel;
        for (int i = 0; i < BusyWheel::kSpokes - 1; ++i)
            wheel.advance();
        QCOMPARE(wheel.step(), BusyWheel::kSpokes - 1);
        wheel.advance();
        QCOMPARE(wheel.step(), 0);
    }

    // The picture changes as the bright spoke moves on.
    void drawsTheTurn() {
        BusyWheel wheel;
        wheel.resize(42, 46);
        const QImage before = wheel.grab().toImage();
        wheel.advance();
        const QImage after = wheel.grab().toImage();
        QVERIFY(before != after);
        // A picture filled with the corner pixel's colour stands for an empty wheel; differing
        // from it proves that something was drawn.
        QImage blank(before.size(), before.format());
        blank.fill(before.pixel(0, 0));
        QVERIFY(before != blank);
    }
};

KVR_TEST(BusyWheelTest)
#include "BusyWheelTest.moc"
