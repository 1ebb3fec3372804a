#include "KvrTest.h"

#include "checks/WalkLines.h"

using namespace kvr;

// The lines a walker reads are the file's without its texts among the lines; each index a walk
// reads maps to the file's line and back.
class WalkLinesTest : public QObject {
    Q_OBJECT
private slots:
    void mapsIndexes_data() {
        QTest::addColumn<bool>("table");
        QTest::newRow("on a table") << true;
        QTest::newRow("on lines alone") << false;
    }
    void mapsIndexes() {
        QFETCH(bool, table);
        // The first line is the header's whatever stands before its level; lines 2, 3 and 5
        // are texts.
        const LineStore lines{u"\u00EF\u00BB\u00BF0 HEAD"_qs,
                              "1 SOUR P",
                              "Ambassador",
                              "1900 MEIER",
                              "1 CHAR UTF-8",
                              "-1 X",
                              "0 TRLR"};
        const WalkLines walk = table ? WalkLines::of(LineOutline::of(lines)) : WalkLines::of(lines);
        // The texts are joined on to the line they belong to.
        QCOMPARE(walk.lines().toStringList(),
                 QStringList({u"\u00EF\u00BB\u00BF0 HEAD"_qs, "1 SOUR P Ambassador 1900 MEIER",
                              "1 CHAR UTF-8 -1 X", "0 TRLR"}));
        QVERIFY(walk.table());
        const QList<qint64> fileIndexes{-1, 0, 1, 4, 6, 7, 8};
        for (qint64 index = -1; index <= 5; ++index)
            QCOMPARE(walk.fileIndex(index), fileIndexes.at(index + 1));
        const QList<qint64> walkIndexes{0, 1, 2, 2, 2, 3, 3, 4};
        for (qint64 file = 0; file <= 7; ++file)
            QCOMPARE(walk.walkIndex(file), walkIndexes.at(file));
    }

    void fileWithoutTextsIsReadAsItStands() {
        const LineStore lines{"0 HEAD", "1 SOUR P", "0 TRLR"};
        const auto table = LineOutline::of(lines);
        const WalkLines walk = WalkLines::of(table);
        QCOMPARE(walk.table(), table);
        QCOMPARE(walk.lines(), lines);
        QCOMPARE(walk.fileIndex(2), 2);
        QCOMPARE(walk.walkIndex(5), 5);
    }
};

KVR_TEST(WalkLinesTest)
#include "WalkLinesTest.moc"
