#include "KvrTest.h"

#include "checks/WalkLines.h"

using namespace kvr;

// The lines a walker reads are the file's as mended: its texts joined on to the lines they belong
// to, a mistyped level written right; each index a walk reads maps to the file's line and back.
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
        // The first line is the header's behind its byte-order mark; lines 2 and 3 are texts
        // of line 1, line 5 a mistyped level-1 line.
        const QString header = QString(QChar(0xFEFF)) + QStringLiteral("0 HEAD");
        const LineStore lines{header,         "1 NOTE P", "Ambassador", "1900 MEIER",
                              "1 CHAR UTF-8", "l SOUR X", "0 TRLR"};
        const WalkLines walk = table ? WalkLines::of(LineOutline::of(lines)) : WalkLines::of(lines);
        QCOMPARE(walk.lines().toStringList(), QStringList({header, "1 NOTE P Ambassador 1900 MEIER",
                                                           "1 CHAR UTF-8", "1 SOUR X", "0 TRLR"}));
        QVERIFY(walk.table());
        const QList<qint64> fileIndexes{-1, 0, 1, 4, 5, 6, 7};
        for (qint64 index = -1; index <= 5; ++index)
            QCOMPARE(walk.fileIndex(index), fileIndexes.at(index + 1));
        const QList<qint64> walkIndexes{0, 1, 2, 2, 2, 3, 4, 5};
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
