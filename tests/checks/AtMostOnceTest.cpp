/*
 * Tests that AtMostOnce answers false to the first repeats() and true to each later one, and that
 * count() gives the number of those calls.
 */
#include "KvrTest.h"

#include "checks/AtMostOnce.h"

using namespace kvr;

class AtMostOnceTest : public QObject {
    Q_OBJECT

private slots:
    void countsAndRepeats_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<bool>>("repeats");
        QTest::newRow("none") << 0 << QList<bool>{};
        QTest::newRow("once") << 1 << QList<bool>{false};
        QTest::newRow("twice: the second repeats") << 2 << QList<bool>{false, true};
        QTest::newRow("four times: every line after the first repeats")
            << 4 << QList<bool>{false, true, true, true};
    }
    void countsAndRepeats() {
        QFETCH(int, lines);
        QFETCH(QList<bool>, repeats);
        AtMostOnce count;
        QList<bool> answered;
        // Asking also counts, so repeats() is called once per line: four calls answer false, true,
        // true, true and leave a count of 4.
        for (int i = 0; i < lines; ++i)
            answered.append(count.repeats());
        QCOMPARE(answered, repeats);
        QCOMPARE(count.count(), qint64(lines));
    }
};

KVR_TEST(AtMostOnceTest)
#include "AtMostOnceTest.moc"
