/*
 * Runs CheckRepositoryRecord over small GEDCOM fixtures and compares the complete list of reported
 * messages, so a lost, extra or reordered message fails the row. Each test slot takes its rows
 * from the slot of the same name ending in _data, which Qt Test calls first. For a row, a harness
 * is built from the lines, the 5.5.1 flag and the release, then the record is checked and the
 * messages are read back. Expected entries have the form code[tag]@line, where lines count from 1
 * although the index handed to the checker counts from 0.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

class CheckRepositoryRecordTest : public QObject {
    Q_OBJECT
private slots:
    void record_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        // Values are streamed in the order of the addColumn calls, and their types must match the
        // columns. Qt Test stores the const char* as a QString, which is the type QFETCH asks for.
        const auto row = [](const char* name, const char* fixture, bool gedcom551, int release,
                            const QStringList& expected) {
            QTest::newRow(name) << fixture << gedcom551 << release << expected;
        };
        row("no NAME in 5.5.1", "0 @R1@ REPO\n0 TRLR", true, 0, {"283[]@1"});
        row("no NAME in 5.5", "0 @R1@ REPO\n0 TRLR", false, 0, {});
        // A repeat is reported at the repeating line with the tag as spelled there; Name counts as
        // a second NAME, so case does not matter.
        row("two NAME lines", "0 @R1@ REPO\n1 NAME a\n1 Name b\n0 TRLR", true, 0, {"240[Name]@3"});
        row("repeated ADDR, RIN and CHAN; the second CHAN still checked",
            "0 @R1@ REPO\n1 NAME a\n1 ADDR x\n1 ADDR y\n1 RIN 1\n1 RIN 2\n1 CHAN\n2 DATE 1 JAN "
            "2000\n1 CHAN\n2 DATE 1 JAN 1800\n0 TRLR",
            true, 0, {"240[ADDR]@4", "240[RIN]@6", "240[CHAN]@9", "160[]@10"});
        row("four PHON",
            "0 @R1@ REPO\n1 NAME a\n1 ADDR x\n1 PHON 1\n1 PHON 2\n1 PHON 3\n1 PHON 4\n0 TRLR", true,
            0, {"239[PHON]@7"});
        row("five PHON in 5.5",
            "0 @R1@ REPO\n1 ADDR x\n1 PHON 1\n1 PHON 2\n1 PHON 3\n1 phon 4\n1 PHON 5\n0 TRLR",
            false, 0, {"239[phon]@6", "239[PHON]@7"});
        row("fourth EMAIL, FAX and WWW in 5.5.1",
            "0 @R1@ REPO\n1 NAME a\n1 ADDR x\n1 EMAIL 1\n1 EMAIL 2\n1 EMAIL 3\n1 EMAIL 4\n1 FAX 1\n"
            "1 FAX 2\n1 FAX 3\n1 FAX 4\n1 WWW 1\n1 WWW 2\n1 WWW 3\n1 WWW 4\n0 TRLR",
            true, 0, {"239[EMAIL]@7", "239[FAX]@11", "239[WWW]@15"});
        row("four EMAIL in 5.5 go to the fallback",
            "0 @R1@ REPO\n1 ADDR x\n1 EMAIL 1\n1 EMAIL 2\n1 EMAIL 3\n1 EMAIL 4\n0 TRLR", false, 0,
            {"493[EMAIL]@3", "493[EMAIL]@4", "493[EMAIL]@5", "493[EMAIL]@6"});
        row("PHON without ADDR", "0 @R1@ REPO\n1 NAME a\n1 PHON 1\n0 TRLR", true, 0,
            {"536[PHON]@4"});
        row("PHON without ADDR under R1", "0 @R1@ REPO\n1 NAME a\n1 PHON 1\n0 TRLR", true, 1, {});
        row("PHON without ADDR under R2", "0 @R1@ REPO\n1 NAME a\n1 PHON 1\n0 TRLR", true, 2, {});
        row("empty ADDR with a street below",
            "0 @R1@ REPO\n1 NAME a\n1 ADDR\n2 CONT Main Street 1\n1 PHON 1\n0 @S1@ SOUR", true, 0,
            {"536[PHON]@6"});
        // A single empty ADDR still brings 536, as in the row above; a second empty one silences
        // it and leaves just the repeat message.
        row("two empty ADDR lines", "0 @R1@ REPO\n1 NAME a\n1 ADDR\n1 ADDR\n1 PHON 1\n0 TRLR", true,
            0, {"240[ADDR]@4"});
        row("ADDR whose value holds the tag's letters",
            "0 @R1@ REPO\n1 NAME a\n1 ADDR Address unknown\n1 PHON 1\n0 TRLR", true, 0, {});
        row("EMAIL without ADDR in 5.5.1", "0 @R1@ REPO\n1 NAME a\n1 EMAIL e\n0 TRLR", true, 0,
            {"536[EMAIL]@4"});
        row("EMAIL without ADDR in 5.5", "0 @R1@ REPO\n1 NAME a\n1 EMAIL e\n0 TRLR", false, 0,
            {"493[EMAIL]@3"});
        // Contact messages keep the order PHON, EMAIL, FAX, WWW, here the reverse of the fixture.
        // 283 for the absent NAME comes after them and points at the record line.
        row("closing messages in their order",
            "0 @R1@ REPO\n1 WWW w\n1 FAX f\n1 EMAIL e\n1 PHON p\n0 TRLR", true, 0,
            {"536[PHON]@6", "536[EMAIL]@6", "536[FAX]@6", "536[WWW]@6", "283[]@1"});
        row("address structure", "0 @R1@ REPO\n1 NAME a\n1 ADDR x\n2 CITY a\n2 CITY b\n0 TRLR",
            true, 0, {"252[CITY]@5"});
        row("note structure", "0 @R1@ REPO\n1 NAME a\n1 NOTE @N1\n2 CONT x\n0 TRLR", true, 0,
            {"246[]@3", "181[CONT]@4"});
        row("two REFN with one TYPE each",
            "0 @R1@ REPO\n1 NAME a\n1 REFN 1\n2 TYPE a\n1 REFN 2\n2 TYPE b\n0 TRLR", true, 0, {});
        row("one REFN with two TYPE lines",
            "0 @R1@ REPO\n1 NAME a\n1 REFN 1\n2 TYPE a\n2 type b\n2 ZZZZ\n0 TRLR", true, 0,
            {"240[type]@5", "195[ZZZZ]@6"});
        row("line below TYPE ends the REFN lines",
            "0 @R1@ REPO\n1 NAME a\n1 REFN 1\n2 TYPE a\n3 X b\n2 TYPE c\n0 TRLR", true, 0,
            {"561[TYPE]@4", "240[TYPE]@6"});
        row("level-2 line directly below the record", "0 @R1@ REPO\n2 ZZZZ\n1 NAME a\n0 TRLR", true,
            0, {});
        row("lines below NAME and PHON are passed over",
            "0 @R1@ REPO\n1 NAME a\n2 ZZZZ\n1 ADDR x\n1 PHON 1\n2 YYYY\n0 TRLR", true, 0,
            {"561[NAME]@2", "561[PHON]@5"});
        row("unknown tag", "0 @R1@ REPO\n1 NAME a\n1 ZZZZ\n2 X\n1 TITL\n0 TRLR", true, 0,
            {"195[ZZZZ]@3", "181[TITL]@5"});
        // A record cut off before the trailer ends past the last line.
        row("runs to the end of the lines", "0 @R1@ REPO\n1 NAME a\n1 PHON 1\n2 X", true, 0,
            {"561[PHON]@3", "536[PHON]@5"});
        // With no further line to stop at, 536 gets the number after the last one: four lines give
        // 5.
        row("ends inside the address structure", "0 @R1@ REPO\n1 PHON 1\n1 ADDR\n2 CONT a", true, 0,
            {"536[PHON]@5", "283[]@1"});
        row("ends inside the REFN lines", "0 @R1@ REPO\n1 WWW w\n1 FAX f\n1 REFN 1\n2 TYPE a", true,
            0, {"536[FAX]@6", "536[WWW]@6", "283[]@1"});
        row("ends with a contact line", "0 @R1@ REPO\n1 NAME a\n1 EMAIL e\n1 PHON 1", true, 0,
            {"536[PHON]@5", "536[EMAIL]@5"});
    }
    void record() {
        QFETCH(QString, fixture);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, release});
        h.checker.CheckRepositoryRecord(0, 0, kContext);
        QCOMPARE(h.compact(), expected);
    }

    void uid_data() {
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("release 0") << 0 << QStringList{};
        // Full messages are compared here because the source matters: 551 comes with _UID as its
        // source, while 561, caused by the line below, comes with the context passed in.
        QTest::newRow("release 1") << 1
                                   << QStringList{"_UID|#|Hinweis|#|(Zeile 3) 551[]",
                                                  "CTX|#|Fehler|#|(Zeile 3) 561[_UID]"};
    }
    void uid() {
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        CheckHarness h(QStringLiteral("0 @R1@ REPO\n1 NAME a\n1 _UID 12 \n2 ZZZZ\n0 TRLR"),
                       {true, release});
        h.checker.CheckRepositoryRecord(0, 0, kContext);
        QCOMPARE(h.messages(), expected);
    }

    void corpusRecord_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("5.5.1") << true << QStringList{};
        QTest::newRow("5.5") << false << QStringList{"493[EMAIL]@205", "493[WWW]@206"};
    }
    void corpusRecord() {
        QFETCH(bool, gedcom551);
        QFETCH(QStringList, expected);
        const QStringList lines = corpusLines("gedcom-5.5.1/comprehensive.ged");
        const qint64 record = lines.indexOf(QStringLiteral("0 @R1@ REPO"));
        // indexOf gives -1 when no line equals the literal, and that must not reach the checker as
        // an index.
        QVERIFY(record > 0);
        CheckHarness h(lines, {gedcom551, 0});
        h.checker.CheckRepositoryRecord(0, record, kContext);
        QCOMPARE(h.compact(), expected);
    }
};

KVR_TEST(CheckRepositoryRecordTest)
#include "CheckRepositoryRecordTest.moc"
