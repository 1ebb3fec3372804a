/*
 * Checks that the table of check rows, the lookup by row number and the threads built from the
 * table agree with one another. Every row below kThreadRowCount is looked up and compared with the
 * whole table, numbers outside that range must find nothing, and the full set of threads is
 * compared with the table position by position.
 */
#include "KvrTest.h"

#include "analysis/CheckRows.h"
#include "analysis/CheckThreads.h"
#include "analysis/run/CheckThread.h"
#include "core/TextTable.h"
#include "i18n/GermanTexts.h"

#include <algorithm>

using namespace kvr;

class CheckRowsTest : public QObject {
    Q_OBJECT

private slots:
    void eachRow_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < kThreadRowCount; ++row)
            QTest::addRow("row %d", row) << row;
    }
    // A row is listed once, with a thread that reports on that row, a caption of its own and
    // catalogue entries that the text table holds.
    void eachRow() {
        QFETCH(int, row);
        const CheckRow* entry = checkRowOf(row);
        // Ends the test for a missing row before the pointer is used below.
        QVERIFY(entry);
        QCOMPARE(int(entry->row), row);
        const auto sameRow = [row](const CheckRow& other) { return other.row == row; };
        QCOMPARE(std::count_if(checkRows().begin(), checkRows().end(), sameRow), 1);
        QCOMPARE(entry->makeThread()->row, row);
        const QString caption = QString::fromLatin1(entry->caption);
        QVERIFY(caption.startsWith(QStringLiteral("Analyse ")));
        const auto sameCaption = [&](const CheckRow& other) {
            return QString::fromLatin1(other.caption) == caption;
        };
        QCOMPARE(std::count_if(checkRows().begin(), checkRows().end(), sameCaption), 1);
        for (const int text : entry->catalogue) {
            // kCatalogueMore stands in the list without being a text number, so the range check
            // does not apply to it.
            if (text == kCatalogueMore)
                continue;
            // The range comes before the lookup in the next check; 0 is refused as well as
            // kTextTableSize itself.
            QVERIFY2(text > 0 && text < kTextTableSize, qPrintable(QString::number(text)));
            QVERIFY2(!i18n::germanText(text).isEmpty(), qPrintable(QString::number(text)));
        }
    }

    void numbersOutsideTheRows_data() {
        QTest::addColumn<qint64>("row");
        // The low 32 bits of 1 << 40 are all zero, so a lookup that narrowed the number to int
        // would find row 0 instead of nothing.
        for (const qint64 row : {qint64(-1), qint64(kThreadRowCount), qint64(1) << 40})
            QTest::addRow("%lld", row) << row;
    }
    void numbersOutsideTheRows() {
        QFETCH(qint64, row);
        QCOMPARE(checkRowOf(row), nullptr);
    }

    // The driver starts one thread per row, in the table's order, each under an error label of
    // its own.
    void threadsFollowTheTable() {
        const auto threads = makeCheckThreads();
        // Equal sizes are settled first, since the loop uses one index for both lists.
        QCOMPARE(threads.size(), checkRows().size());
        QStringList labels;
        for (std::size_t i = 0; i < threads.size(); ++i) {
            QCOMPARE(threads[i]->row, int(checkRows()[i].row));
            QVERIFY(!labels.contains(threads[i]->label));
            labels.append(threads[i]->label);
        }
    }
};

KVR_TEST(CheckRowsTest)
#include "CheckRowsTest.moc"
