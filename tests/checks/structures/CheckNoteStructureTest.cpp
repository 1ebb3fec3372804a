#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

class CheckNoteStructureTest : public QObject {
    Q_OBJECT
private slots:
    void note_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("pointer") << "1 NOTE @N12@\n1 NAME x" << true << 0 << QStringList{};
        QTest::newRow("pointer without closing @")
            << "1 NOTE @N12\n1 NAME x" << true << 0 << QStringList{"246[]@1"};
        QTest::newRow("pointer to a family note is whole")
            << "1 NOTE @FAMNOTE1@\n1 NAME x" << true << 0 << QStringList{};
        QTest::newRow("pointer with trailing blanks")
            << "1 NOTE @N1@   " << true << 1 << QStringList{};
        QTest::newRow("pointer with CONT below")
            << "1 NOTE @N12@\n2 CONT x\n3 DEEP y\n2 CONC z\n1 NAME" << true << 3
            << QStringList{"181[CONT]@2", "181[CONC]@4"};
        QTest::newRow("text beginning with @@ is text")
            << "1 NOTE @@home\n2 CONT a\n2 CONC b\n1 NAME" << true << 2 << QStringList{};
        QTest::newRow("@@ inside a pointer is removed")
            << "1 NOTE @N@@1@" << true << 1 << QStringList{};
        QTest::newRow("without a value")
            << "1 NOTE\n2 CONT a\n0 TRLR" << true << 1 << QStringList{};
        QTest::newRow("tag in small letters")
            << "1 note some text\n2 cont a\n1 NAME" << true << 1 << QStringList{};
        QTest::newRow("SOUR in 5.5.1") << "1 NOTE t\n2 SOUR @S1@\n3 PAGE 4\n2 CONT a\n1 NAME"
                                       << true << 3 << QStringList{"181[SOUR]@2"};
        QTest::newRow("SOUR in 5.5 is a citation")
            << "1 NOTE t\n2 SOUR @S1@\n3 PAGE 4\n2 CONT a\n1 NAME" << false << 3 << QStringList{};
        QTest::newRow("SOUR in 5.5 below a pointer")
            << "1 NOTE @N1@\n2 SOUR @S1@\n3 PAGE 4\n1 NAME" << false << 2 << QStringList{};
        QTest::newRow("CONC with a deeper line") << "1 NOTE t\n2 CONC a\n3 X\n2 CONT b\n1 NAME"
                                                 << true << 3 << QStringList{"561[CONC]@2"};
        QTest::newRow("deeper line ends the walk")
            << "1 NOTE t\n2 CONT a\n1 NAME" << true << 1 << QStringList{};
        QTest::newRow("a level jump is passed over")
            << "1 NOTE t\n3 CONT a\n2 CONT b" << true << 4 << QStringList{};
        QTest::newRow("unknown tag below")
            << "1 NOTE t\n2 ZZZZ\n2 CONT a\n1 NAME" << true << 2 << QStringList{"195[ZZZZ]@2"};
        // The lines run out inside the structure: each walk on the way adds one past the end.
        QTest::newRow("ends inside the structure")
            << "1 NOTE t\n2 CONT a" << true << 3 << QStringList{};
        QTest::newRow("ends on the note line") << "1 NOTE t" << true << 1 << QStringList{};
    }
    void note() {
        QFETCH(QString, fixture);
        QFETCH(bool, gedcom551);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, 0});
        QCOMPARE(h.checker.CheckNoteStructure(1, 0, kContext), qint64(result));
        QCOMPARE(h.compact(), expected);
    }

    void indexPastTheEnd() {
        CheckHarness h(QStringLiteral("1 NOTE @N1"));
        QCOMPARE(h.checker.CheckNoteStructure(1, 4, kContext), qint64(4));
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckNoteStructureTest)
#include "CheckNoteStructureTest.moc"
