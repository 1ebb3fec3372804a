/*
 * Checks the contract between the analysis threads and their progress store: RefreshData takes a
 * row, a value and a maximum, stores them and answers whether to go on. Negative rows address the
 * page switch and the overall bar, the others a slot in the Value and Maximum arrays. Each case
 * works on a fresh RunProgress, so the stored numbers start at zero and no stop request carries
 * over.
 */
#include "KvrTest.h"

#include "analysis/RunProgress.h"

#include <stdexcept>

using namespace kvr;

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
        // Row -1 moves PPIndex to 1 and drops the numbers: 7 and 9 are passed, yet Value1 and
        // Maximum1 stay 0.
        QTest::newRow("page switch")
            << qint64(-1) << qint64(7) << qint64(9) << false << qint64(0) << qint64(0);
        // Zeros are stored as 1 of 1, so the maximum of the bar does not become 0.
        QTest::newRow("overall bar, zeros")
            << qint64(-2) << qint64(0) << qint64(0) << true << qint64(1) << qint64(1);
        QTest::newRow("overall bar")
            << qint64(-2) << qint64(5) << qint64(30) << true << qint64(5) << qint64(30);
        // The -1 of an empty file is raised to 1 in the same way.
        QTest::newRow("thread row, empty file")
            << qint64(13) << qint64(-1) << qint64(-1) << true << qint64(1) << qint64(1);
        QTest::newRow("thread row")
            << qint64(21) << qint64(12) << qint64(3000) << true << qint64(12) << qint64(3000);
        // Row 25 stores its numbers although the answer is false, so false does not mean that
        // nothing was written.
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
        const bool overall = row < 0;
        QCOMPARE(overall ? progress.Value1.load() : progress.Value[row].load(), storedValue);
        QCOMPARE(overall ? progress.Maximum1.load() : progress.Maximum[row].load(), storedMaximum);
        QCOMPARE(progress.PPIndex.load(), row == -1 ? 1 : 0);
    }

    void stoppedRowStoresAndSaysStop() {
        RunProgress progress;
        progress.stopRow(4);
        // A stop request changes the answer and not the storing: 9 still arrives in row 4, and row
        // 5 goes on until stopAll.
        QVERIFY(!progress.RefreshData(4, 9, 10));
        QCOMPARE(progress.Value[4].load(), 9);
        QVERIFY(progress.RefreshData(5, 9, 10));
        progress.stopAll();
        for (int row = 0; row < RunProgress::kThreadRows; ++row)
            QVERIFY(!progress.RefreshData(row, 1, 1));
    }

    void rowOutOfRangeIsAnError() {
        RunProgress progress;
        // Both ends are guarded: 31 lies past the rows, and -3 lies below the two negative rows
        // that have a meaning.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, progress.RefreshData(31, 1, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, progress.RefreshData(-3, 1, 1));
    }
};

KVR_TEST(RunProgressTest)
#include "RunProgressTest.moc"
