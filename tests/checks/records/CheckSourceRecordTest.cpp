/*
 * Checks source records, and the repository citations inside them, against fixed message lists.
 * Short fixtures drive CheckSourceRepositoryCitation directly, comparing its returned position as
 * well, and then CheckSourceRecord for the whole record. Record fixtures run once with a trailer
 * and once without, so the end of the lines has to give the same messages as a following level-0
 * line. The last test walks a complete corpus file and looks at one message code. Line numbers in
 * messages count from 1, returned positions from 0.
 */
#include "CheckHarness.h"
#include "KvrTest.h"
#include "LineFormReading.h"

using namespace kvr;
using namespace kvr::test;

namespace {

/// A record identifier whose check digits match.
const QString kValidUid = QStringLiteral("0123456789ABCDEF0123456789ABCDEF8098");

// Keeps the order and drops everything else, so a test over a large file can pin one message code
// without listing the others.
QStringList matching(const QStringList& messages, const QString& prefix) {
    QStringList out;
    for (const QString& message : messages)
        if (message.startsWith(prefix))
            out.append(message);
    return out;
}

} // namespace

class CheckSourceRecordTest : public QObject {
    Q_OBJECT
private slots:
    void repositoryCitation_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("release");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* fixture, int release, int result,
                            const QStringList& expected) {
            QTest::newRow(name) << fixture << release << result << expected;
        };
        // The result is the index of the last line belonging to the citation: MEDI is at index 2,
        // and the NAME at index 3 is left for the caller.
        row("reference with a listed medium", "1 REPO @R1@\n2 CALN 1\n3 MEDI book\n1 NAME", 0, 2,
            {});
        row("listed media in other case",
            "1 REPO @R1@\n2 CALN 1\n3 MEDI Book\n2 CALN 2\n3 MEDI PHOTO\n1 NAME", 0, 4, {});
        // A medium passes when it is a piece of the list's text, so boo passes as part of book,
        // and a stretch across a separator passes too.
        row("pieces of the list pass",
            "1 REPO @R1@\n2 CALN 1\n3 MEDI boo\n2 CALN 2\n3 MEDI film | magazine\n1 NAME", 0, 4,
            {});
        // The list of media applies at release 0; the next two rows give the same fixture to
        // releases 1 and 2 and expect no message.
        row("unlisted medium", "1 REPO @R1@\n2 CALN 1\n3 MEDI Buch\n1 NAME", 0, 2, {"508[Buch]@3"});
        row("unlisted medium under R1", "1 REPO @R1@\n2 CALN 1\n3 MEDI Buch\n1 NAME", 1, 2, {});
        row("unlisted medium under R2", "1 REPO @R1@\n2 CALN 1\n3 MEDI Buch\n1 NAME", 2, 2, {});
        row("MEDI in small letters is read", "1 REPO @R1@\n2 CALN 1\n3 medi Buch\n1 NAME", 0, 2,
            {"508[Buch]@3"});
        // An empty medium is not taken as a piece of the list, although an empty string is
        // contained in every string.
        row("empty medium", "1 REPO @R1@\n2 CALN 1\n3 MEDI\n1 NAME", 0, 2, {"508[]@3"});
        row("empty medium under R1", "1 REPO @R1@\n2 CALN 1\n3 MEDI \n1 NAME", 1, 2, {});
        row("two MEDI below one CALN, the second unlisted",
            "1 REPO @R1@\n2 CALN 1\n3 MEDI book\n3 MEDI Buch\n3 MEDI map\n1 NAME", 0, 4,
            {"508[Buch]@4", "265[]@4", "265[]@5"});
        row("one MEDI below each of two CALN lines",
            "1 REPO @R1@\n2 CALN 1\n3 MEDI book\n2 CALN 2\n3 MEDI map\n1 NAME", 0, 4, {});
        row("reference without closing @, lines below still checked",
            "1 REPO @R1\n2 CALN x\n3 MEDI Buch\n2 NOTE @N1\n1 NAME", 0, 3,
            {"263[]@1", "508[Buch]@3", "246[]@4"});
        row("free text", "1 REPO Archive\n2 CALN x\n1 NAME", 0, 1, {"264[]@1"});
        // One blank separates tag and value. The second blank belongs to the value, which then no
        // longer starts with @ and is treated as free text.
        row("two blanks before the reference", "1 REPO  @R1@\n1 NAME", 0, 0, {"264[]@1"});
        row("no value", "1 REPO\n2 CALN x\n1 NAME", 0, 1, {});
        row("blanks only", "1 REPO   \n1 NAME", 0, 0, {});
        row("MEDI directly below REPO", "1 REPO @R1@\n2 MEDI book\n1 NAME", 0, 1, {"181[MEDI]@2"});
        row("unknown tags below REPO and CALN", "1 REPO @R1@\n2 TITL\n2 CALN 1\n3 DATE\n1 NAME", 0,
            3, {"181[TITL]@2", "181[DATE]@4"});
        row("a level jump below MEDI is passed over",
            "1 REPO @R1@\n2 CALN 1\n3 MEDI book\n5 X\n2 NOTE a", 0, 6, {});
        // When the lines run out, the result is the line count plus one, not the last index: three
        // lines give 4, and the five lines of the row above give 6.
        row("file ends inside the citation", "1 REPO @R1@\n2 CALN 1\n3 MEDI book", 0, 4, {});
    }
    void repositoryCitation() {
        QFETCH(QString, fixture);
        QFETCH(int, release);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        // Both GEDCOM versions must give the same result and messages. A failing QCOMPARE leaves
        // the function, so a failure for 5.5 hides the outcome for 5.5.1.
        for (const bool gedcom551 : {false, true}) {
            CheckHarness h(fixture, {gedcom551, release});
            // The int column is widened so that both sides of QCOMPARE have the same type.
            QCOMPARE(h.checker.CheckSourceRepositoryCitation(1, 0, kContext), qint64(result));
            QCOMPARE(h.compact(), expected);
        }
    }

    void record_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* lines, int release,
                            const QStringList& expected) {
            QTest::newRow(name) << lines << release << expected;
        };
        row("no lines below", "", 0, {});
        row("DATA alone", "1 DATA", 0, {});
        row("DATA and one blank", "1 DATA ", 0, {});
        // The blank after the tag is the separator, so one trailing blank is no value but a second
        // one is, and it brings 256.
        row("DATA and two blanks", "1 DATA  ", 0, {"256[]@2"});
        row("DATA with a value", "1 DATA x", 0, {"256[]@2"});
        row("second DATA: AGNC counts on", "1 DATA\n2 AGNC a\n1 DATA x\n2 AGNC b\n2 AGNC c", 0,
            {"256[]@4", "261[DATA]@4", "260[]@5", "260[]@6"});
        row("two EVEN with one DATE and one PLAC each",
            "1 DATA\n2 EVEN BIRT\n3 DATE FROM 1900 TO 1910\n3 PLAC x\n2 EVEN DEAT\n3 DATE TO 1950\n"
            "3 PLAC y",
            0, {});
        row("EVEN with two DATE and two PLAC",
            "1 DATA\n2 EVEN BIRT\n3 DATE FROM 1900\n3 PLAC x\n3 DATE 1900\n3 PLAC y", 0,
            {"516[]@6", "258[]@6", "259[]@7"});
        row("DATE below EVEN without a value", "1 DATA\n2 EVEN\n3 DATE\n3 PLAC", 0, {});
        row("user tag below EVEN before a DATE",
            "1 DATA\n2 EVEN\n3 _X a\n4 SUB\n3 DATE bad\n3 ZZZZ", 0, {"516[]@6", "195[ZZZZ]@7"});
        row("NOTE below DATA with its lines, then AGNC",
            "1 DATA\n2 NOTE a\n3 CONT b\n2 AGNC x\n2 AGNC y", 0, {"260[]@6"});
        row("line below AGNC: the rest of the DATA is passed over",
            "1 DATA\n2 AGNC a\n3 XX\n2 AGNC b\n2 ZZZZ\n1 AUTH a\n1 AUTH b", 0,
            {"561[AGNC]@3", "260[]@5", "195[ZZZZ]@6", "261[AUTH]@8"});
        row("unknown tag below DATA", "1 DATA\n2 PLAC x", 0, {"181[PLAC]@3"});
        row("three AUTH, one in small letters", "1 AUTH a\n1 auth b\n1 AUTH c", 0,
            {"261[auth]@3", "261[AUTH]@4"});
        row("repeated once-only tags",
            "1 TITL a\n1 TITL b\n1 ABBR a\n1 ABBR b\n1 PUBL a\n1 PUBL b\n1 TEXT a\n1 TEXT b\n"
            "1 RIN 1\n1 RIN 2",
            0, {"261[TITL]@3", "261[ABBR]@5", "261[PUBL]@7", "261[TEXT]@9", "261[RIN]@11"});
        // The extra line below CONT is reported on the CONT itself; conc in small letters is
        // accepted as a text line.
        row("text lines", "1 TEXT a\n2 CONT b\n3 X\n2 ZZZZ\n2 conc c", 0,
            {"561[CONT]@3", "195[ZZZZ]@5"});
        row("lines below ABBR and RIN are passed over", "1 ABBR a\n2 ZZZZ\n1 RIN 1\n2 YYYY", 0,
            {"561[ABBR]@2", "561[RIN]@4"});
        row("level-2 line directly below the record", "2 ZZZZ\n3 YYYY", 0, {});
        row("two REFN with one TYPE each", "1 REFN 1\n2 TYPE a\n1 REFN 2\n2 TYPE b", 0, {});
        row("one REFN with two TYPE lines", "1 REFN 1\n2 TYPE a\n2 type b\n2 ZZZZ", 0,
            {"262[]@4", "195[ZZZZ]@5"});
        row("line below TYPE ends the REFN lines", "1 REFN 1\n2 TYPE a\n3 X\n2 TYPE b", 0,
            {"561[TYPE]@3", "262[]@5"});
        row("two CHAN: the second is still checked",
            "1 CHAN\n2 DATE 1 JAN 2000\n1 CHAN\n2 DATE 1 JAN 1800", 0, {"261[CHAN]@4", "160[]@5"});
        // A second REPO brings no repeat message, unlike the tags that may occur once. Lines below
        // the first REPO go through the citation check.
        row("repository citation", "1 REPO @R1\n2 CALN 1\n3 MEDI Buch\n1 REPO @R2@", 0,
            {"263[]@2", "508[Buch]@4"});
        row("NOTE and OBJE", "1 NOTE @N1\n1 OBJE @O1\n1 ZZZZ", 0,
            {"246[]@2", "241[]@3", "195[ZZZZ]@4"});
        row("tag in small letters below the record", "1 note @N1\n1 Refn 1\n2 TYPE a\n2 TYPE b", 0,
            {"246[]@2", "262[]@5"});
    }
    void record() {
        QFETCH(QString, lines);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        // The record before a trailer line, and the record at the end of the lines.
        const QString record = QStringLiteral("0 @S1@ SOUR") +
                               (lines.isEmpty() ? QString() : QStringLiteral("\n") + lines);
        for (const QString& fixture : {record + QStringLiteral("\n0 TRLR"), record}) {
            CheckHarness h(fixture, {true, release});
            h.checker.CheckSourceRecord(0, 0, kContext);
            QCOMPARE(h.compact(), expected);
        }
    }

    void recordUid_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("release 0: a user tag") << "1 _UID 12" << 0 << QStringList{};
        QTest::newRow("release 1: too short") << "1 _UID 12" << 1
                                              << QStringList{"_UID|#|Hinweis|#|(Zeile 2) 551[]",
                                                             "CTX|#|Fehler|#|(Zeile 2) 561[_UID]"};
        QTest::newRow("release 2: check digits wrong")
            << "1 _UID 0123456789ABCDEF0123456789ABCDEF0000" << 2
            << QStringList{"_UID|#|Hinweis|#|(Zeile 2) 550[]",
                           "CTX|#|Fehler|#|(Zeile 2) 561[_UID]"};
        // With valid check digits no _UID message is left. 561 remains because recordUid puts a
        // level-2 line below each value.
        QTest::newRow("release 1: valid, blanks trimmed")
            << "1 _UID  " + kValidUid + "  " << 1
            << QStringList{"CTX|#|Fehler|#|(Zeile 2) 561[_UID]"};
        // The value is not cut at the second _UID; the whole rest of the line is tested, and the
        // good identifier at its start does not save it.
        QTest::newRow("release 1: the value runs to the end of the line")
            << "1 _UID " + kValidUid + " _UID" << 1
            << QStringList{"_UID|#|Hinweis|#|(Zeile 2) 551[]",
                           "CTX|#|Fehler|#|(Zeile 2) 561[_UID]"};
    }
    void recordUid() {
        QFETCH(QString, line);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        CheckHarness h("0 @S1@ SOUR\n" + line + "\n2 ZZZZ\n0 TRLR", {true, release});
        h.checker.CheckSourceRecord(0, 0, kContext);
        QCOMPARE(h.messages(), expected);
    }

    void corpusMedium_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("release 0") << 0
                                   << QStringList{"508[Book (or other description of this "
                                                  "source)]@1398"};
        QTest::newRow("release 1") << 1 << QStringList{};
    }
    void corpusMedium() {
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        const QStringList lines = corpusLines("gedcom-5.5/torture-test/TGC551LF.ged");
        // An empty list would leave the loop below without work, and the release 1 row, which
        // expects no messages, would pass without testing anything.
        QVERIFY(!lines.isEmpty());
        CheckHarness h(lines, {true, release});
        // Source records are the level-0 lines whose second word is an @ identifier and whose last
        // word is SOUR. The level test keeps out SOUR lines inside other records.
        for (qint64 i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(u"0 ") && kvr::test::tagOfLine(lines[i]).startsWith(u'@') &&
                lines[i].endsWith(u" SOUR"))
                h.checker.CheckSourceRecord(0, i, kContext);
        QCOMPARE(matching(h.compact(), QStringLiteral("508[")), expected);
    }
};

KVR_TEST(CheckSourceRecordTest)
#include "CheckSourceRecordTest.moc"
