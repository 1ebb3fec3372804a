#include "KvrTest.h"

#include "core/ui/Anchors.h"

#include <QWidget>

using namespace kvr::ui;

/// A control moved while its container is not at its design size stays where it was put and
/// follows its locks from there.
class AnchorsTest : public QObject {
    Q_OBJECT
private slots:
    void relocatedControlKeepsItsLocks_data() {
        QTest::addColumn<unsigned>("locks");
        QTest::addColumn<QRect>("resized");
        QTest::newRow("left and top") << unsigned(LockLeft | LockTop) << QRect(40, 30, 50, 20);
        QTest::newRow("stretched both ways")
            << unsigned(LockLeft | LockTop | LockRight | LockBottom) << QRect(40, 30, 80, 60);
        QTest::newRow("right and bottom")
            << unsigned(LockRight | LockBottom) << QRect(70, 70, 50, 20);
    }
    void relocatedControlKeepsItsLocks() {
        QFETCH(unsigned, locks);
        QFETCH(QRect, resized);
        QWidget container;
        container.resize(200, 100);
        container.show();
        auto* anchors = new Anchors(&container, QSize(200, 100));
        auto* control = new QWidget(&container);
        anchors->add(control, QRect(10, 10, 50, 20), locks);
        container.resize(220, 110);
        anchors->relocate(control, QRect(40, 30, 50, 20));
        QCOMPARE(control->geometry(), QRect(40, 30, 50, 20));
        container.resize(250, 150);
        QCOMPARE(control->geometry(), resized);
    }
};

KVR_TEST(AnchorsTest)
#include "AnchorsTest.moc"
