/*
 * Checks submission and submitter records against fixed message lists, with one data-driven test
 * for each. Both tests share the columns and the row helper, so their tables differ in content but
 * not in shape. The record always starts at index 0 of the fixture and the checker is called with
 * level 0. Submission messages are compared in compact form; submitter messages also show their
 * source where it is not the context, because the _UID check reports under a source of its own.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

namespace {

// Both _data slots must call this before their first row, since Qt Test needs the columns before
// it can take values.
void addColumns() {
    QTest::addColumn<bool>("gedcom551");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expected");
}

// The stream order has to follow addColumns, which differs from the order in the other record
// tests: the two settings come first and the fixture third.
void row(const char* name, bool gedcom551, int release, const QString& fixture,
         const QStringList& expected) {
    QTest::newRow(name) << gedcom551 << release << fixture << expected;
}

/// Compact messages; those whose source is not the context come with their source.
QStringList withSources(const QStringList& messages) {
    QStringList out;
    for (const QString& message : messages) {
        // The source is the first field of a message, in front of the first separator.
        const QString source = message.section(kMessageSeparator, 0, 0);
        const QString compact = compactMessage(message);
        out.append(source == kContext ? compact : source + u':' + compact);
    }
    return out;
}

} // namespace

class CheckSubmissionRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void submission_data() {
        addColumns();
        row("record line only", true, 0, "0 @SB1@ SUBN\n0 TRLR", {});
        // Each SUBM after the first is reported, so three lines give two messages, the first with
        // the tag in its small letters.
        row("SUBM twice and three times", false, 0,
            "0 @SB1@ SUBN\n1 SUBM @U1@\n1 subm @U2@\n1 SUBM U3\n0 TRLR",
            {"267[subm]@3", "267[SUBM]@4"});
        row("each once-only tag repeated", true, 0,
            "0 @SB1@ SUBN\n1 FAMF a\n1 TEMP b\n1 ANCE c\n1 DESC d\n1 ORDI e\n1 RIN f\n1 FAMF a\n"
            "1 TEMP b\n1 ANCE c\n1 DESC d\n1 ORDI e\n1 RIN f\n0 TRLR",
            {"267[FAMF]@8", "267[TEMP]@9", "267[ANCE]@10", "267[DESC]@11", "267[ORDI]@12",
             "267[RIN]@13"});
        row("no values tested", true, 0,
            "0 @SB1@ SUBN\n1 ANCE many\n1 DESC x\n1 ORDI maybe\n1 SUBM U1\n0 TRLR", {});
        row("two CHAN in 5.5.1, both checked", true, 0,
            "0 @SB1@ SUBN\n1 CHAN\n2 DATE junk\n1 CHAN\n2 DATE 1 JAN 2000\n0 TRLR",
            {"160[]@3", "267[CHAN]@4"});
        row("CHAN and NOTE in 5.5 go to the fallback", false, 0,
            "0 @SB1@ SUBN\n1 CHAN\n2 DATE junk\n1 CHAN\n1 NOTE @N1\n0 TRLR",
            {"181[CHAN]@2", "181[CHAN]@4", "181[NOTE]@5"});
        row("NOTE in 5.5.1", true, 0, "0 @SB1@ SUBN\n1 NOTE @N1\n2 CONT x\n0 TRLR",
            {"246[]@2", "181[CONT]@3"});
        // A line exactly one level below ANCE brings 561, while the jump from level 1 to level 3
        // below FAMF is passed over without a message.
        row("deeper lines below counted tags are passed over", true, 0,
            "0 @SB1@ SUBN\n1 ANCE 1\n2 ZZZZ\n1 FAMF x\n3 YYYY\n0 TRLR", {"561[ANCE]@2"});
        row("unknown and empty tags", true, 0, "0 @SB1@ SUBN\n1 ZZZZ\n2 SUBM\n1 \n0 TRLR",
            {"195[ZZZZ]@2", "195[]@4"});
        row("line without a number ends no record", true, 0, "0 @SB1@ SUBN\nX SUBM\n1 SUBM\n1 SUBM",
            {"267[SUBM]@4"});
        row("last record without a trailer", true, 0, "0 @SB1@ SUBN\n1 RIN 1\n1 RIN 2\n2 X",
            {"267[RIN]@3", "561[RIN]@3"});
    }
    void submission() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, release});
        h.checker.CheckSubmissionRecord(0, 0, kContext);
        QCOMPARE(h.compact(), expected);
    }

    void submitter_data() {
        addColumns();
        row("empty record", true, 0, "0 @U1@ SUBM\n0 TRLR", {"284[]@1"});
        row("empty record at the end of the lines", false, 0, "0 @U1@ SUBM", {"284[]@1"});
        row("two NAME lines", true, 0, "0 @U1@ SUBM\n1 NAME a\n1 name b\n0 TRLR", {"268[name]@3"});
        row("fourth and fifth PHON", true, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 ADDR x\n1 PHON 1\n1 PHON 2\n1 PHON 3\n1 PHON 4\n1 phon 5\n"
            "0 TRLR",
            {"239[PHON]@7", "239[phon]@8"});
        row("fourth LANG", false, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 LANG a\n1 LANG b\n1 LANG c\n1 LANG d\n0 TRLR",
            {"239[LANG]@6"});
        row("fourth EMAIL, FAX and WWW in 5.5.1", true, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 ADDR x\n1 EMAIL 1\n1 EMAIL 2\n1 EMAIL 3\n1 EMAIL 4\n"
            "1 FAX 1\n1 FAX 2\n1 FAX 3\n1 FAX 4\n1 WWW 1\n1 WWW 2\n1 WWW 3\n1 WWW 4\n0 TRLR",
            {"239[EMAIL]@7", "239[FAX]@11", "239[WWW]@15"});
        row("once-only tags", true, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 RFN 1\n1 RFN 2\n1 RIN 1\n1 RIN 2\n1 CHAN\n2 DATE junk\n"
            "1 CHAN\n2 DATE 1 JAN 2000\n0 TRLR",
            {"268[RFN]@4", "268[RIN]@6", "160[]@8", "268[CHAN]@9"});
        // In a submitter record 536 points at the record line, not at the line where reading
        // stopped, so it is 1 in the following row too, where no trailer exists.
        row("PHON without ADDR", true, 0, "0 @U1@ SUBM\n1 NAME a\n1 PHON 1\n0 TRLR",
            {"536[PHON]@1"});
        row("PHON without ADDR in the last record", false, 0, "0 @U1@ SUBM\n1 NAME a\n1 PHON 1",
            {"536[PHON]@1"});
        row("PHON without ADDR under R1", true, 1, "0 @U1@ SUBM\n1 NAME a\n1 PHON 1\n0 TRLR", {});
        row("PHON without ADDR under R2", false, 2, "0 @U1@ SUBM\n1 NAME a\n1 PHON 1\n0 TRLR", {});
        // The ADDR value itself decides: the street in the CONT line below does not make up for an
        // empty one.
        row("one empty ADDR counts as missing", true, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 ADDR\n2 CONT Main Street 1\n1 PHON 1\n0 TRLR",
            {"536[PHON]@1"});
        // Two empty ADDR lines satisfy the contact check, so the repeat message is the only one
        // left.
        row("two empty ADDR count as present", true, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 ADDR\n1 ADDR \n1 PHON 1\n0 TRLR", {"268[ADDR]@4"});
        row("an ADDR value holding the tag counts as present", true, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 ADDR Addressweg 5\n1 PHON 1\n0 TRLR", {});
        row("the last ADDR value counts", true, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 ADDR \n1 PHON 1\n0 TRLR", {"536[PHON]@1"});
        row("address structure", true, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 ADDR x\n2 CITY a\n2 CITY b\n0 TRLR", {"252[CITY]@5"});
        // In 5.5 the three contact tags get 493 and are not counted as contacts, so no 536 follows
        // although ADDR is absent.
        row("EMAIL, FAX, WWW and NOTE in 5.5", false, 0,
            "0 @U1@ SUBM\n1 NAME a\n1 EMAIL e\n1 FAX f\n1 WWW w\n1 NOTE n\n0 TRLR",
            {"493[EMAIL]@3", "493[FAX]@4", "493[WWW]@5", "181[NOTE]@6"});
        // The order is fixed by the check and not by the record: PHON comes first although it is
        // the last line, and 284 for the absent NAME closes the list.
        row("message order", true, 0, "0 @U1@ SUBM\n1 WWW w\n1 FAX f\n1 EMAIL e\n1 PHON p\n0 TRLR",
            {"536[PHON]@1", "536[EMAIL]@1", "536[FAX]@1", "536[WWW]@1", "284[]@1"});
        row("EMAIL and FAX without ADDR and NAME", true, 0,
            "0 @U1@ SUBM\n1 EMAIL e\n1 FAX f\n0 TRLR", {"536[EMAIL]@1", "536[FAX]@1", "284[]@1"});
        // 551 carries _UID as its source, hence the prefix; 561 for the line below carries the
        // context and has none.
        row("_UID under R1", true, 1, "0 @U1@ SUBM\n1 NAME a\n1 _UID 0\n2 ZZZZ\n0 TRLR",
            {"_UID:551[]@3", "561[_UID]@3"});
        row("_UID without a release", true, 0, "0 @U1@ SUBM\n1 NAME a\n1 _UID 0\n0 TRLR", {});
        row("OBJE and NOTE", true, 0, "0 @U1@ SUBM\n1 NAME a\n1 OBJE @O1@\n1 NOTE @N1\n0 TRLR",
            {"246[]@4"});
        row("unknown tags and deeper lines", true, 0,
            "0 @U1@ SUBM\n2 ZZZZ\n1 NAME a\n2 X\n1 ZZZZ\n1 \n0 TRLR",
            {"561[NAME]@3", "195[ZZZZ]@5", "195[]@6"});
    }
    void submitter() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, release});
        h.checker.CheckSubmitterRecord(0, 0, kContext);
        // The source has to be part of the comparison here, as compact messages alone would not
        // show which one 551 was reported under.
        QCOMPARE(withSources(h.messages()), expected);
    }
};

KVR_TEST(CheckSubmissionRecordsTest)
#include "CheckSubmissionRecordsTest.moc"
