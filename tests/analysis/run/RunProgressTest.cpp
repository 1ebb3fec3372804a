/*
 * Reports are sent to a progress state, and both the answer and the whole state afterwards are
 * checked. A row of -1 switches the page, -2 addresses the overall bar, and rows from 0 to 30
 * store a value and a maximum of their own. The answer says whether the reporter may go on, and
 * storing does not depend on it. Most tests take a flat snapshot before the report, patch the few
 * entries that may change and compare it with a second snapshot, so a stray write to another row
 * shows up too.
 */
#include "KvrTest.h"

#include "analysis/run/RunProgress.h"

#include <limits>
#include <stdexcept>

using namespace kvr;

namespace {

/// Every number and flag of a progress state, for comparing whole states.
QList<qint64> stateOf(const RunProgress& progress) {
    // The order here is relied on by withStored and by the tests: entry 0 is PPIndex, 1 and 2 are
    // the overall bar, and then come three entries for each row. Row 4, for example, has its value
    // at 15, its maximum at 16 and its flag at 17.
    QList<qint64> state{progress.PPIndex.load(), progress.Value1.load(), progress.Maximum1.load()};
    for (int row = 0; row < RunProgress::kRows; ++row)
        state << progress.Value[row].load() << progress.Maximum[row].load()
              << qint64(progress.PB[row].load());
    return state;
}

/// The state after a report that stored value and maximum on row (or on the overall bar).
QList<qint64> withStored(QList<qint64> state, qint64 row, qint64 value, qint64 maximum) {
    // The overall bar starts at 1 and row r at 3 + 3 * r, so row 4 gives 15. A row of -1 must not
    // come here: it would give 0 and overwrite PPIndex and Value1.
    const qsizetype at = row == -2 ? 1 : 3 + 3 * row;
    state[at] = value;
    state[at + 1] = maximum;
    return state;
}

} // namespace

class RunProgressTest : public QObject {
    Q_OBJECT

private slots:
    void refreshData_data() {
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<bool>("result");
        QTest::addColumn<qint64>("storedValue");
        QTest::addColumn<qint64>("storedMaximum");
        QTest::newRow("page switch")
            << qint64(-1) << qint64(7) << qint64(9) << false << qint64(0) << qint64(0);
        // Numbers below 1 are expected to be stored as 1, here for zeros and below for the -1 of
        // an empty file.
        QTest::newRow("overall bar, zeros")
            << qint64(-2) << qint64(0) << qint64(0) << true << qint64(1) << qint64(1);
        QTest::newRow("overall bar")
            << qint64(-2) << qint64(5) << qint64(30) << true << qint64(5) << qint64(30);
        QTest::newRow("thread row, empty file")
            << qint64(13) << qint64(-1) << qint64(-1) << true << qint64(1) << qint64(1);
        QTest::newRow("thread row")
            << qint64(21) << qint64(12) << qint64(3000) << true << qint64(12) << qint64(3000);
        // A report on row 25 is stored like one on a thread row, yet its answer is false.
        QTest::newRow("outside row")
            << qint64(25) << qint64(4) << qint64(8) << false << qint64(4) << qint64(8);
    }
    void refreshData() {
        QFETCH(qint64, row);
        QFETCH(qint64, value);
        QFETCH(qint64, maximum);
        QFETCH(bool, result);
        QFETCH(qint64, storedValue);
        QFETCH(qint64, storedMaximum);
        RunProgress progress;
        QCOMPARE(progress.RefreshData(row, value, maximum), result);
        // Both negative rows look at the overall bar, which also keeps a negative index away from
        // the row arrays. For the page switch this shows that the bar stayed at 0 and 0.
        const bool overall = row < 0;
        QCOMPARE(overall ? progress.Value1.load() : progress.Value[row].load(), storedValue);
        QCOMPARE(overall ? progress.Maximum1.load() : progress.Maximum[row].load(), storedMaximum);
        QCOMPARE(progress.PPIndex.load(), row == -1 ? 1 : 0);
    }

    // Each report on a fresh state (or one whose row was stopped first) changes exactly what
    // the contract says and nothing else.
    void reportChangesOnlyItsOwnState_data() {
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<bool>("stopFirst");
        QTest::addColumn<bool>("result");
        QTest::addColumn<qint64>("storedValue");
        QTest::addColumn<qint64>("storedMaximum");
        QTest::newRow("page switch ignores its numbers")
            << qint64(-1) << qint64(5) << qint64(9) << false << false << qint64(0) << qint64(0);
        QTest::newRow("page switch with negative numbers")
            << qint64(-1) << qint64(-1) << qint64(-1) << false << false << qint64(0) << qint64(0);
        QTest::newRow("overall bar at zeros")
            << qint64(-2) << qint64(0) << qint64(0) << false << true << qint64(1) << qint64(1);
        QTest::newRow("running row, value below 1")
            << qint64(4) << qint64(0) << qint64(250) << false << true << qint64(1) << qint64(250);
        QTest::newRow("stopped row still stores")
            << qint64(4) << qint64(0) << qint64(250) << true << false << qint64(1) << qint64(250);
        QTest::newRow("first row")
            << qint64(0) << qint64(3) << qint64(3) << false << true << qint64(3) << qint64(3);
        QTest::newRow("the row after the threads' never goes on")
            << qint64(RunProgress::kThreadRows) << qint64(3) << qint64(7) << false << false
            << qint64(3) << qint64(7);
        QTest::newRow("row 30 never goes on")
            << qint64(30) << qint64(3) << qint64(7) << false << false << qint64(3) << qint64(7);
        QTest::newRow("value above maximum kept")
            << qint64(17) << qint64(40) << qint64(30) << false << true << qint64(40) << qint64(30);
    }
    void reportChangesOnlyItsOwnState() {
        QFETCH(qint64, row);
        QFETCH(qint64, value);
        QFETCH(qint64, maximum);
        QFETCH(bool, stopFirst);
        QFETCH(bool, result);
        QFETCH(qint64, storedValue);
        QFETCH(qint64, storedMaximum);
        RunProgress progress;
        // The row has to be stopped before the snapshot is taken. Otherwise its cleared flag would
        // count as a change made by the report.
        if (stopFirst)
            progress.stopRow(int(row));
        QList<qint64> expected = stateOf(progress);
        // A page switch may touch nothing but entry 0, PPIndex, whatever numbers came with it.
        if (row == -1)
            expected[0] = 1;
        else
            expected = withStored(expected, row, storedValue, storedMaximum);
        QCOMPARE(progress.RefreshData(row, value, maximum), result);
        QCOMPARE(stateOf(progress), expected);
    }

    void rowOutOfRangeChangesNothing_data() {
        QTest::addColumn<qint64>("row");
        QTest::newRow("-3") << qint64(-3);
        QTest::newRow("31") << qint64(31);
        // The two extremes catch a row narrowed to 32 bits before its range is checked: the
        // largest qint64 would turn into -1, a page switch, and the most negative one into row 0.
        QTest::newRow("huge") << std::numeric_limits<qint64>::max();
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min();
    }
    void rowOutOfRangeChangesNothing() {
        QFETCH(qint64, row);
        RunProgress progress;
        // The snapshot shows that the range check comes before any write, so a rejected report
        // leaves no half-stored state behind.
        const QList<qint64> before = stateOf(progress);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, progress.RefreshData(row, 5, 9));
        QCOMPARE(stateOf(progress), before);
    }

    // Page, row 3 and its flag are changed first, so that reset has something to undo. Afterwards
    // the flag is true just for rows below kThreadRows, the stopped row 3 included.
    void freshStateGoesOnForTheThreadRowsOnly() {
        RunProgress progress;
        progress.RefreshData(-1, 0, 0);
        progress.RefreshData(3, 8, 9);
        progress.stopRow(3);
        progress.reset();
        for (int row = 0; row < RunProgress::kRows; ++row) {
            QCOMPARE(progress.PB[row].load(), row < RunProgress::kThreadRows);
            QCOMPARE(progress.Value[row].load(), 0);
            QCOMPARE(progress.Maximum[row].load(), 0);
        }
        QCOMPARE(progress.PPIndex.load(), 0);
    }

    void stoppedRowStoresAndSaysStop() {
        RunProgress progress;
        progress.stopRow(4);
        QVERIFY(!progress.RefreshData(4, 9, 10));
        QCOMPARE(progress.Value[4].load(), 9);
        // Stopping row 4 must not reach its neighbour, so row 5 still gets the answer to go on.
        QVERIFY(progress.RefreshData(5, 9, 10));
    }

    void rowOutOfRangeIsAnError() {
        RunProgress progress;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, progress.RefreshData(31, 1, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, progress.RefreshData(-3, 1, 1));
    }
};

KVR_TEST(RunProgressTest)
#include "RunProgressTest.moc"
