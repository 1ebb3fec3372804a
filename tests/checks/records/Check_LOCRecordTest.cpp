/*
 * Checks _LOC records: the tags of the record itself, the groups below NAME, TYPE, _POST and MAP,
 * and the sub-structures _LOC, _DMGD and _AIDN. Three data-driven tests pass their lines through
 * runRecord, which adds the record line, runs Check_LOCRecord and returns the messages with any
 * source that differs from the context. One more test swaps in a spying checker to see which
 * citations are handed on and with which flag. The last one starts the check behind the end of the
 * lines.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

namespace {

/// Compact messages, each prefixed with its source when that is not the harness context.
QStringList withSources(const QStringList& messages) {
    QStringList out;
    for (const QString& message : messages) {
        // The first field of a message is its source. It is shown only when it differs from the
        // context, which keeps the expected lists short.
        const QString source = message.section(kMessageSeparator, 0, 0);
        const QString compact = compactMessage(message);
        out.append(source == kContext ? compact : source + u':' + compact);
    }
    return out;
}

/// A checker that records each source citation it is handed: "level@line:T" (unknown tags
/// reported) or ":F".
class CitationSpy : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    // Entries stand in the order of the calls, so a test can compare the whole sequence.
    QStringList calls;
    // Overriding the virtual method catches the calls that the record check makes on itself. The
    // call is noted first and then passed to the base class, whose result the caller needs to find
    // the line to go on with.
    qint64 CheckSourceCitationStructure(qint64 level, qint64 index, const QString& context,
                                        bool reportUnknownTags) override {
        calls.append(QStringLiteral("%1@%2:%3")
                         .arg(level)
                         .arg(index + 1)
                         .arg(reportUnknownTags ? QLatin1Char('T') : QLatin1Char('F')));
        return GEDCOMStrukturen::CheckSourceCitationStructure(level, index, context,
                                                              reportUnknownTags);
    }
};

// Prefix for messages whose source field reads 290[<VAR1>], as reported for a faulty _LOC pointer;
// the colon is the one withSources inserts.
const QString kBadReference = QStringLiteral("290[<VAR1>]:");

void addColumns() {
    QTest::addColumn<bool>("gedcom551");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("expected");
}

/// A record whose lines follow "0 @L1@ _LOC" (line 1).
void row(const char* name, bool gedcom551, int release, const QString& record,
         const QStringList& expected) {
    QTest::newRow(name) << gedcom551 << release << record << expected;
}

QStringList runRecord(const QString& record, bool gedcom551, int release) {
    CheckHarness h("0 @L1@ _LOC\n" + record, {gedcom551, release});
    h.checker.Check_LOCRecord(0, 0, kContext);
    return withSources(h.messages());
}

} // namespace

class Check_LOCRecordTest : public QObject {
    Q_OBJECT
private slots:
    void records_data() {
        addColumns();
        // The absence of NAME is known only at the end, so 150 comes last, yet it points at the
        // record line.
        row("no NAME: 150 after the other messages", true, 1, "1 _GOV a\n1 _GOV b\n1 ZZZZ\n0 TRLR",
            {"149[_GOV]@3", "195[ZZZZ]@4", "150[]@1"});
        row("NAME after all other tags", true, 1, "1 TYPE t\n1 _POST 1\n1 name n\n0 TRLR", {});
        row("record to the end of the file", true, 2, "1 _GOV a", {"150[]@1"});
        row("record line alone", true, 1, "", {"150[]@1"});
        // The level-2 NAME directly below the record line is passed over, and the level-1 NAME
        // after it satisfies the check.
        row("a deeper line right after the record line", true, 1, "2 NAME x\n1 NAME n\n0 TRLR", {});
        row("repeated once-only tags as written", true, 1,
            "1 NAME n\n1 _gov a\n1 _Gov b\n1 _gov c\n1 map\n2 LATI N1\n2 LONG E1\n1 Map\n1 "
            "_maidenhead\n1 _MAIDENHEAD\n1 reli a\n1 RELI b\n1 _fctry\n1 _FCTRY\n1 chan\n2 DATE 1 "
            "JAN 2000\n1 Chan\n2 DATE bad\n0 TRLR",
            {"149[_Gov]@4", "149[_gov]@5", "149[Map]@9", "149[_MAIDENHEAD]@11", "149[RELI]@13",
             "149[_FCTRY]@15", "149[Chan]@18", "160[]@19"});
        // The contents of the lower lines are not checked, so the bad date and the unclosed NOTE
        // pointer bring no message of their own. RELI gets no 561, because the line below it is a
        // user tag.
        row("lines below the once-only tags pass", true, 1,
            "1 NAME n\n1 _GOV a\n2 ZZZZ\n1 RELI\n2 _bad!\n3 X\n1 _MAIDENHEAD m\n2 DATE bad\n1 "
            "_FCTRY\n2 NOTE @N\n1 _UID 1\n2 ZZZZ\n0 TRLR",
            {"561[_GOV]@3", "561[_MAIDENHEAD]@8", "561[_FCTRY]@10", "_UID:551[]@12",
             "561[_UID]@12"});

        row("NAME group counts per NAME line", true, 1,
            "1 NAME a\n2 DATE 1900\n2 LANG de\n1 NAME b\n2 DATE 1900\n2 date 1901\n2 LANG de\n2 "
            "lang en\n2 DATE not a date\n0 TRLR",
            {"171[date]@7", "171[lang]@9", "512[]@10", "171[DATE]@10"});
        row("NAME DATE without a value", true, 1, "1 NAME a\n2 DATE\n2 DATE\n0 TRLR",
            {"171[DATE]@4"});
        row("ABBR sub-group", true, 1,
            "1 NAME a\n2 ABBR x\n3 TYPE a\n3 type b\n3 ZZZZ\n3 _U\n4 Q\n2 ABBR y\n2 LANG de\n2 "
            "SOUR "
            "@S1@\n3 PAGE p\n2 LANG en\n0 TRLR",
            {"195[ZZZZ]@6", "171[LANG]@13"});
        row("a line below a NAME DATE ends the group", true, 1,
            "1 NAME n\n2 DATE 1900\n3 X\n2 DATE 1901\n2 ZZZZ\n1 _GOV\n1 _GOV\n0 TRLR",
            {"561[DATE]@3", "171[DATE]@5", "195[ZZZZ]@6", "149[_GOV]@8"});
        row("a misplaced tag in a NAME group passes its sub-tree", true, 1,
            "1 NAME n\n2 NOTE x\n3 CONT y\n2 DATE 1900\n2 DATE 1901\n0 TRLR",
            {"181[NOTE]@3", "171[DATE]@6"});
        row("TYPE group counts per TYPE line", true, 1,
            "1 NAME n\n1 TYPE a\n2 _GOVTYPE 1\n2 DATE 1900\n1 TYPE b\n2 _GOVTYPE 1\n2 _govtype "
            "2\n2 DATE not a date\n2 DATE 1901\n2 SOUR @S1@\n2 ZZZZ\n0 TRLR",
            {"533[]@8", "512[]@9", "172[]@10", "195[ZZZZ]@12"});
        row("_POST group counts per _POST line", true, 1,
            "1 NAME n\n1 _POST 1\n2 DATE not a date\n2 DATE 1900\n1 _POST 2\n2 DATE 1900\n2 _X\n0 "
            "TRLR",
            {"512[]@4", "174[]@5"});
        row("EVEN with detail lines", true, 1,
            "1 NAME n\n1 EVEN\n2 TYPE a\n2 TYPE b\n2 DATE not a date\n2 AGE 10y\n1 NAME m\n0 TRLR",
            {"169[]@5", "512[]@6", "181[AGE]@7"});
        // EVEN may be repeated without a message and needs no lines below it, even as the last
        // line of the file.
        row("EVEN without detail lines", true, 1, "1 EVEN\n1 EVEN\n1 NAME n\n1 EVEN", {});
        row("OBJE, NOTE and CHAN go to their checks", true, 1,
            "1 NAME n\n1 OBJE @O1\n1 NOTE @N1\n1 CHAN\n0 TRLR", {"241[]@3", "246[]@4", "163[]@5"});
        row("_UID with a release", true, 2, "1 NAME n\n1 _UID 123\n2 X\n0 TRLR",
            {"_UID:551[]@3", "561[_UID]@3"});
        row("_UID at release 0 is a user tag", true, 0, "1 NAME n\n1 _UID 123\n2 X\n0 TRLR", {});
        // Three kinds of stray tag are told apart: 195 for one that is unknown, 579 for a user tag
        // with a hyphen, and 181 for EMAIL, a known tag in the wrong place.
        row("unknown tags", true, 1, "1 NAME n\n1 ZZZZ\n2 NAME x\n1 _MY-TAG\n1 EMAIL x\n0 TRLR",
            {"195[ZZZZ]@3", "579[_MY-TAG]@5", "181[EMAIL]@6"});

        // MAP is checked in 5.5 as well. The bad latitude is reported on its own line, whereas 286
        // points at the record line.
        row("MAP in 5.5", false, 1, "1 NAME n\n1 MAP\n2 LATI N100\n0 TRLR", {"489[]@4", "286[]@1"});
        row("two MAP lines share the counts", true, 1,
            "1 NAME n\n1 MAP\n2 LATI N1\n1 MAP\n2 LATI N2\n2 LONG E2\n0 TRLR",
            {"286[]@1", "149[MAP]@5", "149[LATI]@6"});
        row("a line below LATI is passed over with the rest of the group", true, 1,
            "1 NAME n\n1 MAP\n2 LATI N1\n3 X\n2 LONG E999\n0 TRLR", {"561[LATI]@4", "491[]@6"});
    }
    void records() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, record);
        QFETCH(QStringList, expected);
        QCOMPARE(runRecord(record, gedcom551, release), expected);
    }

    void subStructures_data() {
        addColumns();
        const QString bad = kBadReference;
        // A pointer with @ at both ends and exactly one TYPE below it is a complete link and
        // passes.
        row("_LOC pointer enclosed", true, 1, "1 NAME n\n1 _LOC @L2@\n2 TYPE POLI\n0 TRLR", {});
        row("_LOC without value", true, 1, "1 NAME n\n1 _LOC\n2 TYPE POLI\n0 TRLR",
            {bad + "337[]@3"});
        row("_LOC with @ only at the end", true, 1, "1 NAME n\n1 _LOC L2@\n2 TYPE POLI\n0 TRLR",
            {bad + "338[]@3"});
        row("_LOC with @ only at the start", true, 1, "1 NAME n\n1 _LOC @L2\n2 TYPE POLI\n0 TRLR",
            {bad + "339[]@3"});
        row("_LOC with a lone @", true, 1, "1 NAME n\n1 _LOC @\n2 TYPE POLI\n0 TRLR", {});
        // The second blank becomes part of the value, and the result is the same 337 as for a link
        // without a value.
        row("_LOC with two blanks before the value", true, 1,
            "1 NAME n\n1 _LOC  @L2@\n2 TYPE POLI\n0 TRLR", {bad + "337[]@3"});
        // 271 reports a link without exactly one TYPE. It points at the last line of the link,
        // which is the _LOC line itself when nothing stands below it.
        row("_LOC without lines below", true, 1, "1 NAME n\n1 _LOC @L2@\n1 NAME m\n0 TRLR",
            {"271[]@3"});
        row("_LOC with two TYPE", true, 1,
            "1 NAME n\n1 _LOC @L2@\n2 TYPE POLI\n2 TYPE BAD\n1 NAME m\n0 TRLR",
            {"269[]@5", "548[]@5", "271[]@5"});
        row("_LOC with a failing second DATE", true, 1,
            "1 NAME n\n1 _LOC @L2@\n2 TYPE POLI\n2 DATE 1900\n2 DATE not a date\n2 SOUR @S1@\n3 "
            "PAGE 1\n0 TRLR",
            {"512[]@6", "270[]@6"});
        row("two _LOC links with one TYPE each", true, 1,
            "1 NAME n\n1 _LOC @L2@\n2 TYPE POLI\n2 DATE 1900\n1 _LOC @L3@\n2 TYPE GEOG\n2 DATE "
            "1901\n0 TRLR",
            {});
        row("_LOC: user tag with sub-lines before TYPE", true, 1,
            "1 NAME n\n1 _LOC @L2@\n2 _X\n3 TYPE q\n2 TYPE RELI\n0 TRLR", {});
        row("_LOC: misplaced tag passes its sub-tree", true, 1,
            "1 NAME n\n1 _LOC @L2@\n2 NOTE x\n3 CONT y\n2 TYPE CULT\n0 TRLR", {"181[NOTE]@4"});
        row("_LOC: a line below TYPE ends the link", true, 1,
            "1 NAME n\n1 _LOC @L2@\n2 TYPE POLI\n3 X\n2 DATE not a date\n2 TYPE Q\n0 TRLR",
            {"561[TYPE]@4", "512[]@6", "269[]@7", "548[]@7", "271[]@7"});
        row("_LOC cut off by the end of the file", true, 1, "1 NAME n\n1 _LOC @L2@\n2 DATE 1900",
            {"271[]@4"});
        row("_LOC ending in a citation at the end of the file", true, 1,
            "1 NAME n\n1 _LOC @L2@\n2 SOUR @S1@\n3 PAGE 1", {"271[]@5"});

        row("_DMGD with CITI", true, 1, "1 NAME n\n1 _DMGD 5\n2 TYPE CITI\n0 TRLR", {});
        row("_DMGD value outside the list under R1", true, 1,
            "1 NAME n\n1 _DMGD 5\n2 TYPE XX\n0 TRLR", {"549[]@4"});
        row("_DMGD value outside the list under R2", true, 2,
            "1 NAME n\n1 _DMGD 5\n2 TYPE XX\n0 TRLR", {});
        // 549 applies to the first TYPE; the second gives the repeat message 155 but its value is
        // not judged. 287 then reports the wrong number of TYPE lines.
        row("_DMGD second TYPE not tested", true, 1,
            "1 NAME n\n1 _DMGD 5\n2 TYPE CITI\n2 TYPE XX\n2 DATE 1900\n0 TRLR",
            {"155[]@5", "287[]@3"});
        // 287 points at the _DMGD line itself, unlike 271 and 151, which point at the last line of
        // their structure.
        row("_DMGD without TYPE", true, 1, "1 NAME n\n1 _DMGD 5\n2 DATE 1900\n2 DATE 1901\n0 TRLR",
            {"154[]@5", "287[]@3"});
        row("_DMGD cut off by the end of the file", true, 2, "1 NAME n\n1 _DMGD 5\n2 DATE 1900",
            {"287[]@3"});
        row("_AIDN with any TYPE", true, 1, "1 NAME n\n1 _AIDN 5\n2 TYPE anything\n0 TRLR", {});
        row("_AIDN without TYPE", true, 1, "1 NAME n\n1 _AIDN 5\n2 SOUR @S1@\n2 ZZZZ\n0 TRLR",
            {"195[ZZZZ]@5", "151[]@5"});
        row("_AIDN with two TYPE and two DATE", true, 1,
            "1 NAME n\n1 _AIDN 5\n2 TYPE a\n2 TYPE b\n2 DATE 1900\n2 date 1901\n1 NAME m",
            {"153[]@5", "152[]@7", "151[]@7"});
        // Each sub-structure keeps its own counts, so two _AIDN with a TYPE each pass, whatever
        // stands between them.
        row("repeated sub-structures in any order", true, 1,
            "1 _AIDN 1\n2 TYPE a\n1 _DMGD 2\n2 TYPE HSHO\n1 _LOC @L2@\n2 TYPE GEOG\n1 _AIDN 3\n2 "
            "TYPE b\n1 NAME n\n0 TRLR",
            {});
    }
    void subStructures() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, record);
        QFETCH(QStringList, expected);
        QCOMPARE(runRecord(record, gedcom551, release), expected);
    }

    void typeValues_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("release");
        QTest::addColumn<QString>("typeLine");
        QTest::addColumn<QStringList>("expected");
        const auto link = [](const char* name, const char* typeLine, bool passes) {
            QTest::newRow(name) << "_LOC @L2@" << 1 << QString(typeLine)
                                << (passes ? QStringList{} : QStringList{"548[]@4"});
        };
        link("link RELI", "2 TYPE RELI", true);
        // The value is looked up as a piece of the joined list, ignoring case. GEOG#CULT, OLI and
        // a lone # therefore pass, while POLI with a trailing blank, POLIX and an empty value do
        // not.
        link("link joined values", "2 TYPE GEOG#CULT", true);
        link("link part of a value", "2 TYPE OLI", true);
        link("link lower case", "2 type poli", true);
        link("link separator alone", "2 TYPE #", true);
        link("link trailing blank", "2 TYPE POLI ", false);
        link("link longer value", "2 TYPE POLIX", false);
        link("link empty value", "2 TYPE", false);
        link("link empty value after a blank", "2 TYPE ", false);
        // The release is a parameter here because the list for _DMGD is applied under release 1
        // but not under release 2, where even an empty TYPE passes.
        const auto data = [](const char* name, int release, const char* typeLine, bool passes) {
            QTest::newRow(name) << "_DMGD 1" << release << QString(typeLine)
                                << (passes ? QStringList{} : QStringList{"549[]@4"});
        };
        data("data HSHO", 1, "2 TYPE HSHO", true);
        data("data lower case", 1, "2 TYPE citi", true);
        data("data separator alone", 1, "2 TYPE #", true);
        data("data other value under R1", 1, "2 TYPE POLI", false);
        data("data empty value under R1", 1, "2 TYPE", false);
        data("data other value under R2", 2, "2 TYPE POLI", true);
        data("data empty value under R2", 2, "2 TYPE", true);
    }
    void typeValues() {
        QFETCH(QString, head);
        QFETCH(int, release);
        QFETCH(QString, typeLine);
        QFETCH(QStringList, expected);
        QCOMPARE(runRecord("1 NAME n\n1 " + head + "\n" + typeLine + "\n0 TRLR", true, release),
                 expected);
    }

    void citationsByPlace() {
        // The record's own SOUR reports unknown tags; those inside groups and sub-structures
        // do not.
        CheckHarness<CitationSpy> h("0 @L1@ _LOC\n1 NAME n\n2 SOUR @S1@\n1 TYPE t\n2 SOUR "
                                    "@S2@\n1 _POST 1\n2 SOUR @S3@\n1 _LOC @L2@\n2 TYPE POLI\n2 "
                                    "SOUR @S4@\n1 _DMGD 1\n2 SOUR @S5@\n1 _AIDN 1\n2 SOUR @S6@\n1 "
                                    "SOUR @S7@\n2 PAGE 1\n1 NAME m\n0 TRLR",
                                    {true, 1});
        h.checker.Check_LOCRecord(0, 0, kContext);
        QCOMPARE(h.checker.calls,
                 (QStringList{"2@3:F", "2@5:F", "2@7:F", "2@10:F", "2@12:F", "2@14:F", "1@15:T"}));
        QCOMPARE(h.compact(), (QStringList{"287[]@11", "151[]@14"}));
    }

    void indexPastTheLastLine() {
        CheckHarness h("0 @L1@ _LOC", {true, 1});
        // One line means index 0 is the last valid one. Starting right behind it, or far beyond,
        // must end without a message, so not even 150 for the absent NAME appears.
        h.checker.Check_LOCRecord(0, 1, kContext);
        h.checker.Check_LOCRecord(0, 7, kContext);
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(Check_LOCRecordTest)
#include "Check_LOCRecordTest.moc"
