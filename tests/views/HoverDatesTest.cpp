/*
 * Checks the small box that shows a person's dates while the pointer rests on a row: which row is
 * meant, where the box goes and what it says. The three functions are separate and work on plain
 * numbers and texts, so no window is needed. The placement rows keep all sizes fixed except the
 * row and the width of the surname column.
 */
#include "KvrTest.h"

#include "views/HoverDates.h"

class HoverDatesTest : public QObject {
    Q_OBJECT
private slots:
    void rowUnderThePointer_data() {
        QTest::addColumn<qint64>("y");
        QTest::addColumn<qint64>("row");
        QTest::newRow("top edge") << qint64(0) << qint64(0);
        // A row's range starts one pixel later than with rowAt: 18 still belongs to row 0 and 19
        // is the first of row 1.
        QTest::newRow("first pixel of the second row") << qint64(18) << qint64(0);
        QTest::newRow("second row") << qint64(19) << qint64(1);
    }
    void rowUnderThePointer() {
        QFETCH(qint64, y);
        QFETCH(qint64, row);
        QCOMPARE(kvr::hoverRow(y, 18), row);
    }

    void placement_data() {
        QTest::addColumn<qint64>("surnameWidth");
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("top");
        // The box is 160 × 16, the surname column starts at 12, the given names are 417 high.
        QTest::newRow("narrow column, top row")
            << qint64(141) << qint64(0) << qint64(50) << qint64(103);
        // In a narrow column the left edge is fixed at 50 and the top is 103 below the row's
        // start: 18 * 21 + 103 = 481.
        QTest::newRow("narrow column, row 21")
            << qint64(141) << qint64(21) << qint64(50) << qint64(18 * 21 + 103);
        // One row further, 499 would be too low for a height of 417, so the box moves up by 85 to
        // 18 * 22 + 18 = 414.
        QTest::newRow("narrow column, row 22: above the row")
            << qint64(141) << qint64(22) << qint64(50) << qint64(18 * 22 + 18);
        QTest::newRow("178 is still narrow")
            << qint64(178) << qint64(0) << qint64(50) << qint64(103);
        // From 179 on the box is set against the column's right edge: 12 + 179 - 160 = 31. Its top
        // is then 83 below the row's start, here 137.
        QTest::newRow("wide column: right edges meet")
            << qint64(179) << qint64(3) << qint64(12 + 179 - 160) << qint64(18 * 3 + 83);
    }
    void placement() {
        QFETCH(qint64, surnameWidth);
        QFETCH(qint64, row);
        QFETCH(qint64, left);
        QFETCH(qint64, top);
        const kvr::HoverPlace place = kvr::hoverPlace(row, 18, 160, 16, 12, surnameWidth, 417);
        QCOMPARE(place.left, left);
        QCOMPARE(place.top, top);
    }

    void dateText_data() {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("text");
        // The four dates are birth, christening, death and burial, in that order.
        QTest::newRow("birth and death") << QStringList{QStringLiteral("1 JAN 1900"), QString(),
                                                        QStringLiteral("2 FEB 1980"), QString()}
                                         << QStringLiteral("1 JAN 1900 - 2 FEB 1980");
        // Each side falls back on its own: christening stands in for a missing birth, burial for a
        // missing death.
        QTest::newRow("christening and burial")
            << QStringList{QString(), QStringLiteral("ABT 1800"), QString(), QStringLiteral("1850")}
            << QStringLiteral("ABT 1800 - 1850");
        QTest::newRow("birth and death win")
            << QStringList{QStringLiteral("1900"), QStringLiteral("1901"), QStringLiteral("1980"),
                           QStringLiteral("1981")}
            << QStringLiteral("1900 - 1980");
        // The separator with its blanks stays even when a side is empty, so the dash shows which
        // of the two dates is known.
        QTest::newRow("birth only")
            << QStringList{QStringLiteral("1900"), QString(), QString(), QString()}
            << QStringLiteral("1900 - ");
        QTest::newRow("none") << QStringList{QString(), QString(), QString(), QString()}
                              << QStringLiteral(" - ");
    }
    void dateText() {
        QFETCH(QStringList, dates);
        QFETCH(QString, text);
        QCOMPARE(kvr::hoverDates(dates.at(0), dates.at(1), dates.at(2), dates.at(3)), text);
    }
};

KVR_TEST(HoverDatesTest)
#include "HoverDatesTest.moc"
