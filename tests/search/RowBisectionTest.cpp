/*
 * Checks a search by halving over rows whose line numbers are read through a callback. The first
 * test compares both resulting rows on short lists, sorted or not. The second expects no result
 * and no read for fewer than two rows, and the third counts the reads on a computed list of a
 * million rows.
 */
#include "KvrTest.h"

#include "search/RowBisection.h"

#include <QList>

#include <cmath>

class RowBisectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bisectionGivesBothRows_data() {
        QTest::addColumn<QList<qint64>>("lines");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("atOrBefore");
        QTest::addColumn<qint64>("atGap");
        // The rising lines 0 to 40 are the main list's table (Window1JumpTest).
        QTest::newRow("two rows, between") << QList<qint64>{0, 9} << 4LL << 0LL << 0LL;
        // The search ends on any column; falling lines run to one end.
        const QList<qint64> falling = {50, 40, 30, 20, 10};
        // The middle row holds 30, above 25, so a search that takes lines as rising turns to the
        // lower rows and ends at row 0, although row 3 is the first at or below 25.
        QTest::newRow("falling, low target") << falling << 25LL << 0LL << 0LL;
        QTest::newRow("falling, high target") << falling << 35LL << 4LL << 4LL;
        // The only row here whose two results differ, so it alone would show them swapped.
        QTest::newRow("unsorted") << QList<qint64>{30, 0, 40, 10, 20} << 15LL << 1LL << 2LL;
    }
    void bisectionGivesBothRows() {
        QFETCH(QList<qint64>, lines);
        QFETCH(qint64, target);
        QFETCH(qint64, atOrBefore);
        QFETCH(qint64, atGap);
        const auto found = kvr::bisectRows(
            lines.size(), [&](qint64 row) { return lines.at(row); }, target);
        // QVERIFY leaves the function on failure, so an empty optional is not dereferenced below.
        QVERIFY(found.has_value());
        QCOMPARE(found->atOrBefore, atOrBefore);
        QCOMPARE(found->atGap, atGap);
    }

    void fewerThanTwoRowsGiveNoSearch_data() {
        QTest::addColumn<qint64>("rows");
        QTest::newRow("no row") << 0LL;
        QTest::newRow("one row") << 1LL;
    }
    void fewerThanTwoRowsGiveNoSearch() {
        QFETCH(qint64, rows);
        bool read = false;
        const auto found = kvr::bisectRows(
            rows,
            [&](qint64) {
                read = true;
                return qint64(0);
            },
            5);
        QVERIFY(!found.has_value());
        QVERIFY(!read);
    }

    // A large list is searched, not scanned: every target of a million rows is found within
    // about twice the halvings of its row count.
    void largeListReadsFewRows_data() {
        QTest::addColumn<qint64>("target");
        QTest::newRow("first") << 0LL;
        QTest::newRow("inside a gap") << 1'234'568LL;
        QTest::newRow("near the end") << 2'999'997LL;
        QTest::newRow("past the end") << 5'000'000LL;
    }
    void largeListReadsFewRows() {
        QFETCH(qint64, target);
        constexpr qint64 kRows = 1'000'000;
        int reads = 0;
        const auto found = kvr::bisectRows(
            kRows,
            [&](qint64 row) {
                ++reads;
                return 3 * row;
            },
            target);
        QVERIFY(found.has_value());
        QCOMPARE(found->atOrBefore, std::min(kRows - 1, target / 3));
        // log2 of a million is about 19.9, cut to 19, so at most 76 reads pass.
        QVERIFY2(reads <= 4 * int(std::log2(double(kRows))), qPrintable(QString::number(reads)));
    }
};

KVR_TEST(RowBisectionTest)
#include "RowBisectionTest.moc"
