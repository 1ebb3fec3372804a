/*
 * Runs CheckNoteRecord over small GEDCOM fixtures and compares the messages left in the harness.
 * Each fixture row passes through record() under both grammars, and an expected entry such as
 * 245[]@3 means message 245 at the third fixture line. The corpus slot calls the same check at the
 * NOTE records of larger files and expects silence. Qt Test feeds a slot from the one of the same
 * name ending in _data, so column names and types must match the QFETCH calls.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

#include "core/TextHelpers.h"

using namespace kvr;
using namespace kvr::test;

namespace {

/// The repeated-TYPE text of a note record when the text table's entry names no family record.
const QString kNoteType =
    QStringLiteral("Im <NOTE_RECORD> ist die Angabe TYPE unter REFN nur einmal zulässig.");

} // namespace

class CheckNoteRecordTest : public QObject {
    Q_OBJECT
private slots:
    void record_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* fixture, int release,
                            const QStringList& expected) {
            QTest::newRow(name) << fixture << release << expected;
        };
        row("continuation lines only", "0 @N1@ NOTE a\n1 CONC b\n1 CONT c\n1 cont d\n0 TRLR", 0,
            {});
        // One message at the CONC line stands for both deeper lines; X and Y get none of their
        // own.
        row("CONC with deeper lines", "0 @N1@ NOTE a\n1 CONC b\n2 X\n3 Y\n1 CONT c\n0 TRLR", 0,
            {"561[CONC]@2"});
        row("two RIN lines", "0 @N1@ NOTE a\n1 RIN 1\n1 RIN 2\n0 TRLR", 0, {"245[]@3"});
        // The first RIN is accepted and each later one is reported at its own line, whatever the
        // case of the tag.
        row("three RIN lines", "0 @N1@ NOTE a\n1 RIN 1\n1 RIN 2\n1 rin 3\n0 TRLR", 0,
            {"245[]@3", "245[]@4"});
        // The user tag _X takes its level-3 SOUR with it, which leaves the misplaced TYPE (181)
        // and the unknown ZZZZ (195).
        row("every line below RIN goes to the fallback",
            "0 @N1@ NOTE a\n1 RIN 1\n2 TYPE t\n2 _X u\n3 SOUR s\n2 ZZZZ\n0 TRLR", 0,
            {"181[TYPE]@3", "195[ZZZZ]@6"});
        row("two CHAN lines, both checked",
            "0 @N1@ NOTE a\n1 CHAN\n2 DATE 1 JAN 2000\n1 CHAN\n2 DATE 1 JAN 1800\n0 TRLR", 0,
            {"247[]@4", "160[]@5"});
        row("one REFN with two TYPE lines", "0 @N1@ NOTE a\n1 REFN 1\n2 TYPE a\n2 type b\n0 TRLR",
            0, {kNoteType + "@4"});
        row("two REFN with one TYPE each",
            "0 @N1@ NOTE a\n1 REFN 1\n2 TYPE a\n1 REFN 2\n2 TYPE b\n0 TRLR", 0, {});
        row("a user tag below REFN leaves the next TYPE counted",
            "0 @N1@ NOTE a\n1 REFN 1\n2 TYPE a\n2 _X u\n3 TYPE v\n2 TYPE b\n0 TRLR", 0,
            {kNoteType + "@6"});
        row("citation reports the tags it does not take",
            "0 @N1@ NOTE a\n1 SOUR @S1@\n2 PAGE 1\n2 ZZZZ\n0 TRLR", 0, {"195[ZZZZ]@4"});
        row("a level-2 CHAN after _UID is the record's CHAN",
            "0 @N1@ NOTE a\n1 _UID x\n2 CHAN\n1 CHAN\n2 DATE 1 JAN 2000\n0 TRLR", 1,
            {"551[]@2", "163[]@3", "247[]@4"});
        row("_UID without the addendum is a user tag",
            "0 @N1@ NOTE a\n1 _UID x\n2 CHAN\n1 CHAN\n2 DATE 1 JAN 2000\n0 TRLR", 0, {});
        // A line deeper than level 1 that no sub-check took is handled by its tag.
        row("a line below TYPE and a level jump below RIN",
            "0 @N1@ NOTE a\n1 REFN 1\n2 TYPE a\n3 TYPE b\n1 RIN 1\n3 RIN 2\n0 TRLR", 0,
            {"561[TYPE]@3"});
        row("level jump after RIN", "0 @N1@ NOTE a\n1 RIN 1\n3 CONT b\n4 X\n0 TRLR", 0, {});
        row("unknown and misplaced tags", "0 @N1@ NOTE a\n1 ZZZZ\n2 X\n1 NAME n\n1 _MY x\n0 TRLR",
            0, {"195[ZZZZ]@2", "181[NAME]@4"});
        row("ends at the next record", "0 @N1@ NOTE a\n0 @N2@ NOTE b\n1 RIN 1\n1 RIN 2", 0, {});
        row("runs to the end of the lines", "0 @N1@ NOTE a\n1 RIN 1\n1 RIN 2", 0, {"245[]@3"});
        row("a line without a number ends no record", "0 @N1@ NOTE a\nRIN 1\n1 RIN 2\n1 RIN 3", 0,
            {"245[]@4"});
    }
    void record() {
        QFETCH(QString, fixture);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        // The record's own rules are the same under both grammars.
        for (const bool gedcom551 : {true, false}) {
            CheckHarness h(fixture, {gedcom551, release});
            h.checker.CheckNoteRecord(0, 0, kContext);
            QStringList shown = h.compact();
            // An unknown tag gives 493 under 5.5 and 195 under 5.5.1; mapping the number lets one
            // expected list serve both grammars.
            if (!gedcom551)
                shown.replaceInStrings(QStringLiteral("493["), QStringLiteral("195["));
            QCOMPARE(shown, expected);
        }
    }

    void messagesCarryTheContext() {
        CheckHarness h(QStringLiteral("0 @N1@ NOTE a\n1 RIN 1\n1 RIN 2\n1 _UID 12\n0 TRLR"),
                       {true, 1});
        h.checker.CheckNoteRecord(0, 0, QStringLiteral("E366N1"));
        // The repeated RIN carries the caller's context, whereas the _UID hint puts its own tag in
        // that field.
        QCOMPARE(h.messages(), QStringList({"E366N1|#|Fehler|#|(Zeile 3) 245[]",
                                            "_UID|#|Hinweis|#|(Zeile 4) 551[]"}));
    }

    void corpusNotes_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("records");
        QTest::newRow("cont-conc") << "edge-cases/cont-conc.ged" << true << 10;
        QTest::newRow("atsign-55") << "edge-cases/atsign-55.ged" << false << 19;
        QTest::newRow("torture test") << "gedcom-5.5/torture-test/TGC551LF.ged" << false << 33;
    }
    void corpusNotes() {
        QFETCH(QString, file);
        QFETCH(bool, gedcom551);
        QFETCH(int, records);
        const QStringList lines = corpusLines(file);
        CheckHarness h(lines, {gedcom551, 0});
        int seen = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(u"0 @") && NthFieldView(lines[i], u" ", 3) == u"NOTE") {
                h.checker.CheckNoteRecord(0, i, kContext);
                ++seen;
            }
        }
        // Without this count, a file in which no NOTE record was found would pass with an empty
        // message list.
        QCOMPARE(seen, records);
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckNoteRecordTest)
#include "CheckNoteRecordTest.moc"
