#include "KvrTest.h"

#include "core/ui/Anchors.h"

#include <QTabWidget>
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

    /// A stretching control whose left lock goes off moves with the right edge from where it
    /// stands, keeping its width; with the lock back it stretches again from there.
    void locksChangeAtRunTime() {
        QWidget container;
        container.resize(200, 100);
        container.show();
        auto* anchors = new Anchors(&container, QSize(200, 100));
        auto* control = new QWidget(&container);
        anchors->add(control, QRect(10, 10, 50, 20), LockLeft | LockTop | LockRight);
        container.resize(220, 100);
        QCOMPARE(control->geometry(), QRect(10, 10, 70, 20));
        anchors->setLocks(control, LockTop | LockRight);
        QCOMPARE(control->geometry(), QRect(10, 10, 70, 20));
        container.resize(250, 100);
        QCOMPARE(control->geometry(), QRect(40, 10, 70, 20));
        anchors->setLocks(control, LockLeft | LockTop | LockRight);
        container.resize(260, 100);
        QCOMPARE(control->geometry(), QRect(40, 10, 80, 20));
    }

    /// A control on a tab page that has not been shown yet takes its new width where it was
    /// designed, bottom lock and all, once the page shows.
    void widenedOnAPageNotShownYet() {
        QWidget window;
        window.resize(300, 200);
        auto* tabs = new QTabWidget(&window);
        tabs->setGeometry(20, 20, 260, 160);
        tabs->addTab(new QWidget, QStringLiteral("shown"));
        auto* page = new QWidget;
        tabs->addTab(page, QStringLiteral("later"));
        auto* anchors = new Anchors(page, &window, QSize(300, 200));
        auto* control = new QWidget(page);
        anchors->add(control, QRect(40, 150, 50, 20), LockLeft | LockBottom);
        window.show();
        window.resize(300, 220);
        anchors->setDesignWidth(control, 120);
        tabs->resize(260, 180);
        tabs->setCurrentWidget(page);
        QCoreApplication::processEvents();
        QCOMPARE(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()),
                 QRect(40, 170, 120, 20));
    }
};

KVR_TEST(AnchorsTest)
#include "AnchorsTest.moc"
