/*
 * Checks multimedia records under two grammars: CheckObjeRecord for 5.5.1 and CheckObjeRecord_5_5
 * for 5.5, plus the 5.5 multimedia link embedded in another record. Fixture rows name the expected
 * messages as text[tag]@line, with lines counted from 1, while the checker takes and returns line
 * indexes counted from 0. The table-driven slots build a fresh harness per row, so messages never
 * carry over between rows. The two grammars need separate tables because 5.5.1 asks for FILE lines
 * with a FORM below them, and 5.5 asks for FORM and BLOB directly below the record.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

#include "core/TextHelpers.h"

#include <memory>

using namespace kvr;
using namespace kvr::test;

namespace {

/// The repeated-TYPE and repeated-CHAN texts of a multimedia record when the text table's
/// entries name no family record.
const QString kMediaType =
    QStringLiteral("Im <MULTIMEDIA_RECORD> ist die Angabe TYPE unter REFN nur einmal zulässig.");
const QString kMediaChange =
    QStringLiteral("Im <MULTIMEDIA_RECORD> ist die Angabe CHAN nur einmal zulässig.");

// Shared by the two record tables. The order here is the order in which row() streams its values,
// and the names are those fetched by record551() and record55().
void addColumns() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("release");
    QTest::addColumn<QStringList>("expected");
}

void row(const char* name, const char* fixture, int release, const QStringList& expected) {
    QTest::newRow(name) << fixture << release << expected;
}

} // namespace

class CheckObjeRecordTest : public QObject {
    Q_OBJECT
private slots:
    void record551_data() {
        addColumns();
        // A missing FILE (275) is reported at the record line itself.
        row("no lines below the record", "0 @O1@ OBJE\n0 TRLR", 0, {"275[]@1"});
        row("record line as the last line", "0 @O1@ OBJE", 0, {"275[]@1"});
        row("complete",
            "0 @O1@ OBJE\n1 FILE a.jpg\n2 FORM jpg\n2 TITL t\n1 REFN 1\n2 TYPE a\n1 RIN 1\n1 RIN "
            "2\n1 NOTE n\n1 SOUR @S1@\n1 CHAN\n2 DATE 1 JAN 2000\n0 TRLR",
            0, {});
        row("first FILE without FORM, second with one",
            "0 @O1@ OBJE\n1 FILE a\n2 TITL t\n1 FILE b\n2 FORM jpg\n0 TRLR", 0, {"274[]@2"});
        row("a line below FORM ends the FILE lines",
            "0 @O1@ OBJE\n1 FILE a\n2 FORM jpg\n3 TYPE photo\n2 TITL t\n2 ZZZZ\n0 TRLR", 0,
            {"195[ZZZZ]@6"});
        row("a line below TITL hides the FORM after it",
            "0 @O1@ OBJE\n1 FILE a\n2 TITL t\n3 _X\n2 FORM jpg\n0 TRLR", 0, {});
        row("FILE as the last line", "0 @O1@ OBJE\n1 FILE a", 0, {"274[]@2"});
        // NOTE is a known tag in the wrong place, hence 181, while _X is a user tag and is passed
        // over together with its level-3 line.
        row("other tags in FILE", "0 @O1@ OBJE\n1 FILE a\n2 FORM b\n2 NOTE n\n2 _X\n3 Y\n0 TRLR", 0,
            {"181[NOTE]@4"});
        row("one REFN with two TYPE lines",
            "0 @O1@ OBJE\n1 FILE a\n2 FORM b\n1 REFN 1\n2 TYPE a\n2 TYPE b\n2 ZZZZ\n0 TRLR", 0,
            {kMediaType + "@6", "195[ZZZZ]@7"});
        row("two REFN with one TYPE each",
            "0 @O1@ OBJE\n1 FILE a\n2 FORM b\n1 REFN 1\n2 TYPE a\n1 REFN 2\n2 TYPE b\n0 TRLR", 0,
            {});
        row("three CHAN lines, all checked",
            "0 @O1@ OBJE\n1 FILE a\n2 FORM b\n1 CHAN\n2 DATE 1 JAN 2000\n1 CHAN\n2 DATE 1 JAN "
            "1800\n1 chan\n0 TRLR",
            0, {kMediaChange + "@6", "160[]@7", kMediaChange + "@8", "163[]@8"});
        row("_UID without the addendum", "0 @O1@ OBJE\n1 FILE a\n2 FORM b\n1 _UID 12\n0 TRLR", 0,
            {});
        // Same fixture as the row before; only release 1 makes the _UID value subject to a check.
        row("_UID with R1", "0 @O1@ OBJE\n1 FILE a\n2 FORM b\n1 _UID 12\n0 TRLR", 1, {"551[]@4"});
        // The stray level-2 line gives no message and does not stop the reading; otherwise the
        // FILE after it would be missed and 275 reported.
        row("a level-2 line below the record", "0 @O1@ OBJE\n2 ZZZZ\n1 FILE a\n2 FORM b\n0 TRLR", 0,
            {});
        row("notes and citations",
            "0 @O1@ OBJE\n1 FILE a\n2 FORM b\n1 NOTE @N1\n1 SOUR @S1@\n2 ZZZZ\n0 TRLR", 0,
            {"246[]@4", "195[ZZZZ]@6"});
        // BLOB is unknown to 5.5.1 (195) and its CONT line is skipped with it, whereas FORM is
        // known but not allowed at this level (181).
        row("tags of 5.5 only", "0 @O1@ OBJE\n1 FILE a\n2 FORM b\n1 BLOB\n2 CONT x\n1 FORM c", 0,
            {"195[BLOB]@4", "181[FORM]@6"});
        row("a line without a number ends no record", "0 @O1@ OBJE\nFILE a\n1 FILE b", 0,
            {"274[]@3"});
    }
    void record551() {
        QFETCH(QString, fixture);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {true, release});
        h.checker.CheckObjeRecord(0, 0, kContext);
        QCOMPARE(h.compact(), expected);
    }

    void record55_data() {
        addColumns();
        // 327 stands for the missing BLOB and 494 for the missing FORM.
        row("no lines below the record", "0 @O1@ OBJE\n0 TRLR", 0, {"327[]@1", "494[]@1"});
        row("complete",
            "0 @O1@ OBJE\n1 FORM jpg\n1 TITL t\n1 BLOB\n2 CONT abc\n2 CONT def\n1 OBJE @O2@\n1 "
            "REFN 1\n2 TYPE a\n1 RIN 1\n1 RIN 2\n1 NOTE n\n1 CHAN\n2 DATE 1 JAN 2000\n0 TRLR",
            0, {});
        row("two FORM lines", "0 @O1@ OBJE\n1 FORM a\n1 FORM b\n1 BLOB\n0 TRLR", 0, {"328[]@3"});
        row("two BLOB lines, both walked",
            "0 @O1@ OBJE\n1 FORM a\n1 BLOB\n2 CONT x\n3 Y\n1 BLOB\n2 CONT y\n3 Z\n2 ZZZZ\n0 TRLR",
            0, {"561[CONT]@4", "329[]@6", "561[CONT]@7", "493[ZZZZ]@9"});
        // The BLOB line alone meets the requirement; its content is not asked for.
        row("BLOB without CONT lines", "0 @O1@ OBJE\n1 FORM a\n1 BLOB\n0 TRLR", 0, {});
        // The repeat gives 330 only. Were its value read as a pointer, "bad" would add 337.
        row("a second OBJE is not read as a pointer",
            "0 @O1@ OBJE\n1 FORM a\n1 BLOB\n1 OBJE @O2@\n1 OBJE bad\n0 TRLR", 0, {"330[]@5"});
        // A first OBJE with a malformed pointer still counts as the first, so the next one is a
        // repeat.
        row("a second OBJE after a malformed first",
            "0 @O1@ OBJE\n1 FORM a\n1 BLOB\n1 OBJE O2\n1 OBJE\n0 TRLR", 0, {"337[]@4", "330[]@5"});
        row("one REFN with two TYPE lines",
            "0 @O1@ OBJE\n1 FORM a\n1 BLOB\n1 REFN 1\n2 TYPE a\n2 TYPE b\n0 TRLR", 0,
            {kMediaType + "@6"});
        row("two CHAN lines",
            "0 @O1@ OBJE\n1 FORM a\n1 BLOB\n1 CHAN\n2 DATE 1 JAN 2000\n1 CHAN\n2 DATE 1 JAN "
            "1800\n0 TRLR",
            0, {kMediaChange + "@6", "160[]@7"});
        // The _UID line draws no message here even with release 2, unlike the 5.5.1 record, where
        // release 1 already checks it.
        row("tags the record does not take",
            "0 @O1@ OBJE\n1 FORM a\n1 BLOB\n1 SOUR @S1@\n1 _UID 12\n1 ZZZZ\n0 TRLR", 2,
            {"181[SOUR]@4", "493[ZZZZ]@6"});
        row("note structure", "0 @O1@ OBJE\n1 FORM a\n1 BLOB\n1 NOTE @N1\n0 TRLR", 0, {"246[]@4"});
        // A line deeper than level 1 that no sub-check took ends the record.
        row("a line below TITL ends the record",
            "0 @O1@ OBJE\n1 BLOB\n1 TITL t\n2 X\n1 FORM a\n1 FORM b\n0 TRLR", 0,
            {"561[TITL]@3", "328[]@6"});
        row("ends with the lines", "0 @O1@ OBJE\n1 TITL t", 0, {"327[]@2", "494[]@2"});
        row("ends inside the BLOB", "0 @O1@ OBJE\n1 FORM a\n1 BLOB\n2 CONT x", 0, {});
        row("ends inside a note", "0 @O1@ OBJE\n1 BLOB\n1 NOTE a\n2 CONT b", 0, {"494[]@4"});
        row("a line without a number ends no record", "0 @O1@ OBJE\nFORM a\n1 FORM b", 0,
            {"327[]@3"});
    }
    void record55() {
        QFETCH(QString, fixture);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {false, release});
        h.checker.CheckObjeRecord_5_5(0, 0, kContext);
        QCOMPARE(h.compact(), expected);
    }

    // The pointer messages of the first OBJE line carry the reference source, not the context.
    void pointer_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected");
        // The line under test is always the fourth of the fixture, so the position in the prefix
        // is fixed.
        const QString at = QStringLiteral("290[<VAR1>]|#|Fehler|#|(Zeile 4) ");
        QTest::newRow("no @ at either end") << "1 OBJE O2" << QStringList{at + "337[]"};
        QTest::newRow("no value") << "1 OBJE" << QStringList{at + "337[]"};
        // A value of blanks alone is treated like no value: no @ at either end gives 337, while a
        // single missing @ gives 338 or 339.
        QTest::newRow("blank value") << "1 OBJE   " << QStringList{at + "337[]"};
        QTest::newRow("no opening @") << "1 OBJE O2@" << QStringList{at + "338[]"};
        QTest::newRow("no closing @") << "1 OBJE @O2" << QStringList{at + "339[]"};
        // The pointer contains the text OBJE, so the value must not be cut out by searching for
        // the last occurrence of the tag.
        QTest::newRow("pointer holding the tag") << "1 OBJE @MYOBJE@" << QStringList{};
        QTest::newRow("blanks around the pointer") << "1 obje  @O2@ " << QStringList{};
    }
    void pointer() {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        CheckHarness h(QStringList{"0 @O1@ OBJE", "1 FORM a", "1 BLOB", line, "0 TRLR"},
                       {false, 0});
        h.checker.CheckObjeRecord_5_5(0, 0, kContext);
        QCOMPARE(h.messages(), expected);
    }

    void link_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("result");
        QTest::addColumn<QStringList>("expected");
        // Hides the file-level row() because the second column here is the returned index. The
        // qint64 parameter matters: Qt Test rejects a plain int streamed into a qint64 column.
        const auto row = [](const char* name, const char* fixture, qint64 result,
                            const QStringList& expected) {
            QTest::newRow(name) << fixture << result << expected;
        };
        // The result is the index of the last line belonging to the link, so with nothing below
        // OBJE it is the index of OBJE itself. 494 reports the missing FORM and 495 the missing
        // FILE.
        row("the OBJE line alone", "1 OBJE\n1 NAME", 0, {"494[]@1", "495[]@1"});
        row("the OBJE line as the last line", "1 OBJE", 0, {"494[]@1", "495[]@1"});
        row("complete", "1 OBJE\n2 FORM jpg\n2 TITL t\n2 FILE a\n2 NOTE n\n1 NAME", 4, {});
        // Repeats of TITL and FILE share 583 and are told apart by the tag, which is shown as
        // spelled in the line.
        row("repeated FORM, TITL and FILE",
            "1 OBJE\n2 FORM a\n2 form b\n2 TITL t\n2 titl u\n2 FILE f\n2 FILE g\n1 NAME", 6,
            {"328[]@3", "583[titl]@5", "583[FILE]@7"});
        row("a line below FILE ends the link", "1 OBJE\n2 FORM a\n2 FILE f\n3 X\n2 TITL t", 4,
            {"561[FILE]@3"});
        // No 495 appears, so the FILE after the deeper line still counts, and the result 3 is its
        // index.
        row("a line below FORM ends the link before the FILE", "1 OBJE\n2 FORM a\n3 X\n2 FILE f", 3,
            {"561[FORM]@2"});
        // The result 6 is the level-3 line below _X: skipped lines belong to the link too, and the
        // caller must go on after them.
        row("other tags", "1 OBJE\n2 FORM a\n2 FILE f\n2 ZZZZ\n2 NOTE @N1\n2 _X\n3 Y\n1 NAME", 6,
            {"493[ZZZZ]@4", "246[]@5"});
        row("ends with the lines", "1 OBJE\n2 FORM a\n2 NOTE n\n3 CONT c", 3, {"495[]@4"});
    }
    void link() {
        QFETCH(QString, fixture);
        QFETCH(qint64, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {false, 0});
        QCOMPARE(h.checker.CheckMultimediaRecord_5_5(1, 0, kContext), result);
        QCOMPARE(h.compact(), expected);
    }

    // The multimedia link of 5.5 hands its embedded form to the link check and goes on after it.
    void linkReachedFromTheMultimediaLink() {
        CheckHarness h(QStringLiteral("1 OBJE\n2 FILE f\n2 FILE g\n3 X\n1 NAME"), {false, 0});
        // The result of the inner check comes back as the outer one's: index 3 is the X line, so a
        // caller resumes at NAME.
        QCOMPARE(h.checker.CheckMultimediaLink(1, 0, kContext), qint64(3));
        QCOMPARE(h.compact(), QStringList({"583[FILE]@3", "561[FILE]@3", "494[]@4"}));
    }

    // The derived texts name the record in the entry in force, at the first "<FAM_RECORD>".
    void derivedTextsFromTheTableInForce() {
        // Works on a copy of the marker table, so the edited entries stay within this test. Entry
        // 192 holds the placeholder twice to show that only the first is replaced.
        QStringList texts = *markerTexts();
        texts[192] = QStringLiteral("In <FAM_RECORD> TYPE below REFN once (<FAM_RECORD>).");
        texts[194] = QStringLiteral("In <FAM_RECORD> CHAN once.");
        auto sink = std::make_shared<MessageSink>(std::make_shared<const QStringList>(texts));
        const QStringList lines = fixtureLines(
            QStringLiteral("0 @O1@ OBJE\n1 REFN 1\n2 TYPE a\n2 TYPE b\n1 CHAN\n2 DATE 1 JAN 2000\n"
                           "1 CHAN\n2 DATE 1 JAN 2000\n0 @N1@ NOTE\n1 REFN 1\n2 TYPE a\n2 TYPE "
                           "b\n0 TRLR"));
        for (const bool gedcom551 : {true, false}) {
            // Both passes write to the same sink; without clearing it, fetchFrom(0) would return
            // the first grammar's messages again in the second pass.
            sink->clear();
            GEDCOMStrukturen checker(lines, {gedcom551, 0}, sink);
            if (gedcom551)
                checker.CheckObjeRecord(0, 0, kContext);
            else
                checker.CheckObjeRecord_5_5(0, 0, kContext);
            checker.CheckNoteRecord(0, 8, kContext);
            const QStringList ends =
                gedcom551 ? QStringList{"275[]@1"} : QStringList{"327[]@8", "494[]@8"};
            QCOMPARE(compactMessages(sink->fetchFrom(0)),
                     QStringList({"In <MULTIMEDIA_RECORD> TYPE below REFN once (<FAM_RECORD>).@4",
                                  "In <MULTIMEDIA_RECORD> CHAN once.@7"}) +
                         ends +
                         QStringList{"In <NOTE_RECORD> TYPE below REFN once (<FAM_RECORD>).@12"});
        }
    }

    void corpusRecords_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("records");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("pres2020, 5.5.1")
            << "gedcom-5.5/pres2020.ged" << true << 171 << QStringList{};
        QTest::newRow("torture test, 5.5")
            << "gedcom-5.5/torture-test/TGC551LF.ged" << false << 1 << QStringList{};
    }
    void corpusRecords() {
        QFETCH(QString, file);
        QFETCH(bool, gedcom551);
        QFETCH(int, records);
        QFETCH(QStringList, expected);
        const QStringList lines = corpusLines(file);
        CheckHarness h(lines, {gedcom551, 0});
        int seen = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Fields are counted from 1, so the third field of "0 @O1@ OBJE" is the tag.
            if (!lines[i].startsWith(u"0 @") || NthFieldView(lines[i], u" ", 3) != u"OBJE")
                continue;
            if (gedcom551)
                h.checker.CheckObjeRecord(0, i, kContext);
            else
                h.checker.CheckObjeRecord_5_5(0, i, kContext);
            ++seen;
        }
        // Guards the comparison below: with no record found, the message list would be empty as
        // well.
        QCOMPARE(seen, records);
        QCOMPARE(h.compact(), expected);
    }
};

// Q_OBJECT in a .cpp file needs the moc output included in that same file, hence the include that
// follows.
KVR_TEST(CheckObjeRecordTest)
#include "CheckObjeRecordTest.moc"
