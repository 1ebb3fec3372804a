/*
 * Checks the functions behind the list of given names: how an entry's text becomes sorted rows,
 * which person a row stands for, which row lies at a height, and how a row is coloured. The
 * functions are called directly with plain values, without a window. Apart from the failure label,
 * the cases are tables in which a row holds the input and the expected result.
 */
#include "KvrTest.h"

#include "core/TextHelpers.h"
#include "views/GivenNameRows.h"

// Q_OBJECT in a source file needs the .moc include at the end, or the test does not link.
class GivenNameRowsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the function ending in _data first and then the function of the same name once
    // per row. Column names and types must match those in QFETCH, which looks them up at run time.
    void rowsOfAnEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("rows");
        // Fields are separated by "|#|" and taken in pairs of name with date and index, so these
        // six fields make three rows. "Karl 0" sorts before "Karl 1", and digits sort before the O
        // of "Karl Otto", although that row has the earlier date.
        QTest::newRow("given names before the date key, undated first")
            << QStringLiteral("Karl 19000101|#|12|#|Karl Otto 18500101|#|3|#|Karl 00000000|#|7")
            << QStringList{QStringLiteral("Karl 00000000|#|7"),
                           QStringLiteral("Karl 19000101|#|12"),
                           QStringLiteral("Karl Otto 18500101|#|3")};
        // The names and dates are equal, so the index decides, compared as text: "1" comes before
        // "3".
        QTest::newRow("index text: 12 before 3")
            << QStringLiteral("Anna 00000000|#|3|#|Anna 00000000|#|12")
            << QStringList{QStringLiteral("Anna 00000000|#|12"),
                           QStringLiteral("Anna 00000000|#|3")};
        QTest::newRow("case ignored, umlauts after Z")
            << QStringLiteral("Ärmin 00000000|#|1|#|Zora 00000000|#|2|#|anna 00000000|#|3|#|"
                              "Berta 00000000|#|4")
            << QStringList{
                   QStringLiteral("anna 00000000|#|3"), QStringLiteral("Berta 00000000|#|4"),
                   QStringLiteral("Zora 00000000|#|2"), QStringLiteral("Ärmin 00000000|#|1")};
        // Three fields make one pair; "Bert 00000000" has no index and gives no row.
        QTest::newRow("unpaired last field dropped")
            << QStringLiteral("Anna 00000000|#|5|#|Bert 00000000")
            << QStringList{QStringLiteral("Anna 00000000|#|5")};
        QTest::newRow("one field") << QStringLiteral("Anna 00000000") << QStringList();
    }
    void rowsOfAnEntry() {
        QFETCH(QString, entry);
        QFETCH(QStringList, rows);
        QCOMPARE(kvr::givenNameRows(entry), rows);
    }

    void personOfARow_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint64>("person");
        QTest::newRow("index") << QStringLiteral("Anna 00000000|#|12") << qint64(12);
        // Text that is no number gives 0, the same answer as a row without an index.
        QTest::newRow("no number") << QStringLiteral("Anna 00000000|#|x") << qint64(0);
        QTest::newRow("no second field") << QStringLiteral("Anna 00000000") << qint64(0);
    }
    void personOfARow() {
        QFETCH(QString, row);
        QFETCH(qint64, person);
        QCOMPARE(kvr::personOfRow(row), person);
    }

    void barText_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<bool>("black");
        // The figures in the row names are two thirds of the sum of the channels: (0 + 120 + 215)
        // * 2 / 3 = 223.3. Black text needs more than 250, so three times 125, exactly 250, does
        // not get it.
        QTest::newRow("blue highlight: 223.3") << 0 << 120 << 215 << false;
        QTest::newRow("yellow highlight: 340") << 255 << 255 << 0 << true;
        QTest::newRow("exactly 250") << 125 << 125 << 125 << false;
    }
    void barText() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(bool, black);
        QCOMPARE(kvr::barTextIsBlack(red, green, blue), black);
    }

    void rowUnderAPosition_data() {
        QTest::addColumn<qint64>("y");
        QTest::addColumn<qint64>("scroll");
        QTest::addColumn<qint64>("row");
        QTest::newRow("top") << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("second row") << qint64(18) << qint64(0) << qint64(1);
        // The scroll position counts rows, not pixels: 20 / 18 gives row 1, plus 5 gives 6.
        QTest::newRow("scrolled") << qint64(20) << qint64(5) << qint64(6);
        QTest::newRow("negative scroll counts as 0") << qint64(20) << qint64(-1) << qint64(1);
        // The division rounds towards zero, so -17 / 18 is still row 0; only from -18 on does the
        // row become negative.
        QTest::newRow("just above the top") << qint64(-17) << qint64(0) << qint64(0);
        QTest::newRow("a row above the top") << qint64(-18) << qint64(0) << qint64(-1);
    }
    void rowUnderAPosition() {
        QFETCH(qint64, y);
        QFETCH(qint64, scroll);
        QFETCH(qint64, row);
        QCOMPARE(kvr::rowAt(y, 18, scroll), row);
    }

    void sexColours_data() {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("colour");
        QTest::newRow("M") << QStringLiteral("M") << int(kvr::RowSex::Male);
        QTest::newRow("m") << QStringLiteral("m") << int(kvr::RowSex::Male);
        QTest::newRow("f") << QStringLiteral("f") << int(kvr::RowSex::Female);
        QTest::newRow("U") << QStringLiteral("U") << int(kvr::RowSex::Other);
        // Anything that is neither M nor F in either case falls to Other, an empty text included.
        QTest::newRow("empty") << QString() << int(kvr::RowSex::Other);
    }
    void sexColours() {
        QFETCH(QString, sex);
        QFETCH(int, colour);
        // Both sides are compared as int because the data column holds the enum value as int.
        QCOMPARE(int(kvr::rowSexOf(sex)), colour);
    }

    void failureLabelNamesTheStepAndValues() {
        // Splitting at EndOfLine() checks the parts and their order without fixing the line ending
        // in the test.
        QCOMPARE(kvr::givenNameBuildLabel(22, 5, -18, 0, 0).split(kvr::EndOfLine()),
                 QStringList({QStringLiteral("PersonenlisteBig/VornamenAufbauen; Fehlerstelle: 22"),
                              QStringLiteral("X=5"), QStringLiteral("Y=-18"),
                              QStringLiteral("Scrollbar.Value=0"), QStringLiteral("i=0")}));
    }
};

KVR_TEST(GivenNameRowsTest)
#include "GivenNameRowsTest.moc"
