/*
 * Checks the arithmetic that turns a scroll position and a canvas height into the surname rows to
 * draw. The data functions supply list lengths and start rows, and the tests pass them on with a
 * fixed canvas height of 437 and a row height of 18, so no window is needed.
 */
#include "KvrTest.h"

#include "views/SurnameRows.h"

class SurnameRowsTest : public QObject {
    Q_OBJECT
private slots:
    void countTexts_data() {
        QTest::addColumn<int>("persons");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << QStringLiteral("1× ");
        QTest::newRow("27") << 27 << QStringLiteral("27× ");
    }
    void countTexts() {
        QFETCH(int, persons);
        QFETCH(QString, text);
        QCOMPARE(kvr::countText(persons), text);
    }

    void rowsInView_data() {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qsizetype>("surnames");
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<qsizetype>("to");
        // A canvas 437 high with rows of 18: 24 whole rows and the top of the 25th, one more
        // drawn beyond.
        QTest::newRow("top") << qint64(0) << qsizetype(100) << qsizetype(0) << qsizetype(25);
        // The last row is the start plus 25, here 5 + 25 = 30, until the last index caps it, 99
        // for 100 surnames.
        QTest::newRow("scrolled") << qint64(5) << qsizetype(100) << qsizetype(5) << qsizetype(30);
        QTest::newRow("near the end")
            << qint64(95) << qsizetype(100) << qsizetype(95) << qsizetype(99);
        QTest::newRow("beyond the end")
            << qint64(120) << qsizetype(100) << qsizetype(120) << qsizetype(99);
        // A range with nothing to draw ends before it starts, as 0 to -1 here.
        QTest::newRow("no surname") << qint64(0) << qsizetype(0) << qsizetype(0) << qsizetype(-1);
        // The end is counted from the unclamped start, -3 + 25 = 22, while the start is raised to
        // 0.
        QTest::newRow("negative start counts rows from it")
            << qint64(-3) << qsizetype(100) << qsizetype(0) << qsizetype(22);
    }
    void rowsInView() {
        QFETCH(qint64, first);
        QFETCH(qsizetype, surnames);
        QFETCH(qsizetype, from);
        QFETCH(qsizetype, to);
        const kvr::RowRange rows = kvr::rowsInView(first, 437, 18, surnames);
        QCOMPARE(rows.from, from);
        QCOMPARE(rows.to, to);
    }

    void scrollRange_data() {
        QTest::addColumn<qsizetype>("surnames");
        QTest::addColumn<qint64>("maximum");
        // With 24 whole rows in view, 100 - 24 = 76 is the furthest start; a list shorter than
        // that gives 0 and no negative maximum.
        QTest::newRow("long list") << qsizetype(100) << qint64(76);
        QTest::newRow("list that fits") << qsizetype(10) << qint64(0);
        QTest::newRow("empty") << qsizetype(0) << qint64(0);
    }
    void scrollRange() {
        QFETCH(qsizetype, surnames);
        QFETCH(qint64, maximum);
        QCOMPARE(kvr::surnameScrollRange(surnames, 437, 18), maximum);
    }
};

KVR_TEST(SurnameRowsTest)
#include "SurnameRowsTest.moc"
