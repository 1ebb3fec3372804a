/*
 * Runs the family record check over small fixtures and compares the messages it leaves, order
 * included, with expected lists. Rows go through row(), which wraps a body in a record line and a
 * trailer; record() hands the fixture to a CheckHarness, calls CheckFamRecord and shortens the
 * messages with withSources(). Further tests cover records cut off by the end of the file and the
 * wording of the repeated _STAT message. An expected entry such as 561[HUSB]@2 gives the text
 * number, the variable in brackets and the fixture's line.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

#include "i18n/GermanTexts.h"

using namespace kvr;
using namespace kvr::test;

namespace {

/// Compact messages; those whose source is not the context come with their source.
QStringList withSources(const QStringList& messages) {
    QStringList out;
    for (const QString& message : messages) {
        const QString source = message.section(kMessageSeparator, 0, 0);
        const QString compact = compactMessage(message);
        // A message raised under a source of its own gets that source as a prefix, so _UID:551[]@2
        // is told apart from a 551 raised under the record's context.
        out.append(source == kContext ? compact : source + u':' + compact);
    }
    return out;
}

// The source under which a bad CHIL or SUBM reference is reported. It differs from the context, so
// withSources() puts it in front, as in 290[<VAR1>]:337[]@2; the colon is already part of this
// constant.
const QString kBadReference = QStringLiteral("290[<VAR1>]:");
// In the compact form this message appears as its full sentence, not as a number;
// statusRepeatText() shows how the wording is derived from entry 185.
const QString kStatusRepeated =
    QStringLiteral("Im <FAM_RECORD> ist die Angabe _STAT nur einmal zulässig.");

void addColumns() {
    QTest::addColumn<bool>("gedcom551");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expected");
}

/// One family record: "0 @F1@ FAM", the lines of body and the trailer.
void row(const char* name, bool gedcom551, int release, const QString& body,
         const QStringList& expected) {
    QTest::newRow(name) << gedcom551 << release << "0 @F1@ FAM\n" + body + "\n0 TRLR" << expected;
}

} // namespace

class CheckFamRecordTest : public QObject {
    Q_OBJECT

private slots:
    void record_data() {
        addColumns();
        // The second HUSB gets two messages, the repeat (185) first and then its unclosed pointer
        // (186).
        row("two HUSB, the closing @ tested on both", true, 0, "1 HUSB @I1\n1 HUSB @I2",
            {"186[]@2", "185[]@3", "186[]@3"});
        row("HUSB and WIFE without a leading @ pass", true, 0, "1 HUSB I1@\n1 WIFE I2", {});
        row("WIFE pointer unclosed, second WIFE", false, 0, "1 WIFE @I2\n1 wife @I3@",
            {"188[]@2", "187[]@3"});
        // 561 names the line that may have no sub-lines, not the one found below it, and comes
        // once for the two deeper lines.
        row("HUSB with a deeper line", true, 0, "1 HUSB @I1@\n2 AGE 25y\n3 X\n1 WIFE @I2@",
            {"561[HUSB]@2"});
        // 337 stands for a reference with no @ at all, an empty one included, 338 for a missing
        // first @ and 339 for a missing last one.
        row("CHIL and SUBM pointers", true, 0,
            "1 CHIL I3\n1 CHIL I4@\n1 CHIL @I5\n1 CHIL\n1 SUBM U1\n1 SUBM @U1@\n1 CHIL @I6@",
            {kBadReference + "337[]@2", kBadReference + "338[]@3", kBadReference + "339[]@4",
             kBadReference + "337[]@5", kBadReference + "337[]@6"});
        row("CHIL and NCHI allow no sub-structure", true, 0,
            "1 CHIL @I3@\n2 _PREF Y\n1 NCHI 2\n1 NCHI 3\n2 X",
            {"561[CHIL]@2", "190[]@5", "561[NCHI]@5"});
        row("RESN values", true, 0,
            "1 RESN LOCKED\n1 RESN tial#loc\n1 RESN #\n1 RESN secret\n1 RESN",
            {"183[]@3", "183[]@4", "179[]@4", "183[]@5", "179[]@5", "183[]@6", "179[]@6"});
        row("RESN with a deeper line", false, 0, "1 RESN privacy\n2 NOTE x", {"561[RESN]@2"});
        row("SLGS with a value", true, 0, "1 SLGS Y\n2 DATE 1 JAN 1900", {"377[SLGS]@2"});
        row("repeats below one SLGS", true, 0,
            "1 SLGS\n2 DATE 1 JAN 1900\n2 DATE 2 JAN 1900\n2 TEMP a\n2 TEMP b\n2 PLAC x\n"
            "2 PLAC y\n2 STAT s\n2 STAT t\n2 DATE junk\n2 NOTE n\n2 ZZZZ",
            {"378[SLGS]@4", "379[SLGS]@6", "380[SLGS]@8", "381[SLGS]@10", "513[]@11",
             "378[SLGS]@11", "195[ZZZZ]@13"});
        row("two SLGS with one DATE each", true, 0,
            "1 SLGS\n2 DATE 1 JAN 1900\n1 slgs\n2 DATE 1 JAN 1901", {});
        row("a STAT alone", true, 0, "1 SLGS\n2 STAT COMPLETED\n1 RIN 1", {});
        row("STAT with one DATE", true, 0, "1 SLGS\n2 STAT COMPLETED\n3 DATE 1 JAN 2000", {});
        row("STAT with two DATE lines", true, 0,
            "1 SLGS\n2 STAT COMPLETED\n3 DATE 1 JAN 2000\n3 date 2 JAN 2000",
            {"382[date]@5", "383[date]@5"});
        row("STAT DATE that is no exact date", true, 0, "1 SLGS\n2 STAT COMPLETED\n3 DATE ABT 2000",
            {"160[]@4"});
        row("DATE below STAT in 5.5", false, 0, "1 SLGS\n2 STAT COMPLETED\n3 DATE 1 JAN 2000",
            {"181[DATE]@4"});
        row("a tag before the STAT DATE", true, 0,
            "1 SLGS\n2 STAT c\n3 NOTE x\n3 DATE 1 JAN 2000\n1 RIN 1",
            {"181[NOTE]@4", "383[NOTE]@4"});
        // The DATE counter belongs to the SLGS and not to the single STAT, so the DATE below the
        // second STAT already counts as the second one.
        row("STAT DATE count runs over every STAT of one SLGS", true, 0,
            "1 SLGS\n2 STAT a\n3 DATE 1 JAN 2000\n2 STAT b\n3 DATE 1 JAN 2001",
            {"381[SLGS]@5", "382[DATE]@6", "383[DATE]@6"});
        row("REFN with two TYPE", true, 0,
            "1 REFN 1\n2 TYPE a\n2 TYPE b\n3 X\n2 ZZZZ\n1 RIN 1\n1 RIN 2",
            {"192[]@4", "561[TYPE]@4", "195[ZZZZ]@6", "193[]@8"});
        row("two CHAN, both checked", true, 0, "1 CHAN\n2 DATE 1 JAN 2000\n1 CHAN\n2 DATE junk",
            {"194[]@4", "160[]@5"});
        row("NOTE, SOUR and OBJE go to their checks", true, 0,
            "1 NOTE @N1\n1 SOUR @S1@\n2 ZZZZ\n1 OBJE @O1@", {"246[]@2", "195[ZZZZ]@4"});
        // With release 0 a _STAT passes unexamined: neither the junk date nor the second _STAT
        // draws a message.
        row("_STAT without a release", true, 0, "1 _STAT a\n2 DATE junk\n1 _STAT b", {});
        row("_STAT with R1", true, 1, "1 _STAT a\n2 DATE junk\n1 _STAT b",
            {"512[]@3", kStatusRepeated + "@4"});
        row("_STAT with R2, repeat reported before the structure", true, 2,
            "1 _STAT a\n1 _STAT b\n2 PLAC x\n2 PLAC y", {kStatusRepeated + "@3", "532[PLAC]@5"});
        row("_UID with R1", true, 1, "1 _UID 0\n2 X", {"_UID:551[]@2", "561[_UID]@2"});
        row("_UID without a release", true, 0, "1 _UID 0", {});
        row("_ASSO with R1", true, 1, "1 _ASSO @I1@\n2 RELA godfather\n2 ZZZZ", {"195[ZZZZ]@4"});
        row("_ASSO without a release", true, 0, "1 _ASSO @I1@\n2 ZZZZ", {});
        row("other tags go to the family event check", true, 0,
            "1 MARR 1900\n1 ZZZZ\n2 YYYY\n1 DATE 1900",
            {"198[MARR]@2", "195[ZZZZ]@3", "181[DATE]@5"});
        row("empty tag in 5.5.1", true, 0, "1 \n1 RIN 1", {"195[]@2"});
        row("empty tag in 5.5", false, 0, "1 \n1 RIN 1", {"493[]@2"});
        // Lines deeper than level 1 that have no level-1 line above them are passed over, even
        // when their tag is unknown.
        row("stray deep lines", true, 0, "3 ZZZZ\n2 HUSB x\n1 WIFE @I2@", {});
        row("line without a number ends no record", true, 0, "X ZZZZ\n1 ZZZZ", {"195[ZZZZ]@3"});
    }
    void record() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, release});
        h.checker.CheckFamRecord(0, 0, kContext);
        QCOMPARE(withSources(h.messages()), expected);
    }

    // A record cut off by the end of the lines ends at the last line; messages computed after
    // a walk that ran out name the last line.
    void cutOff_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("event") << "0 @F1@ FAM\n1 MARR\n2 DATE 1 JAN 1900" << QStringList();
        QTest::newRow("STAT fallback to the end")
            << "0 @F1@ FAM\n1 SLGS\n2 STAT c\n3 ZZZZ\n3 DATE 1 JAN 2000"
            << QStringList{"195[ZZZZ]@4", "383[ZZZZ]@4"};
        QTest::newRow("REFN") << "0 @F1@ FAM\n1 REFN 1\n2 TYPE a\n2 TYPE b"
                              << QStringList{"192[]@4"};
        QTest::newRow("record line only") << "0 @F1@ FAM" << QStringList();
    }
    void cutOff() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture);
        h.checker.CheckFamRecord(0, 0, kContext);
        QCOMPARE(h.compact(), expected);
    }

    // The repeat text of _STAT follows the loaded language: entry 185 with HUSB replaced.
    void statusRepeatText_data() {
        QTest::addColumn<QString>("husbandRepeated");
        QTest::addColumn<QString>("expected");
        QStringList german(kTextTableSize);
        i18n::writeGermanTexts(german);
        QTest::newRow("German") << german[185] << kStatusRepeated;
        // The first HUSB is replaced whatever its case; the one at the end of the sentence stays
        // as it is.
        QTest::newRow("loaded language") << "In a <FAM_RECORD> the tag hUsB may occur once; HUSB."
                                         << "In a <FAM_RECORD> the tag _STAT may occur once; HUSB.";
        // With nothing to replace, the message falls back to the German sentence.
        QTest::newRow("no HUSB in the loaded text") << "Only once." << kStatusRepeated;
    }
    void statusRepeatText() {
        QFETCH(QString, husbandRepeated);
        QFETCH(QString, expected);
        QStringList table(kTextTableSize);
        i18n::writeGermanTexts(table);
        // Entry 185 has to be set after writeGermanTexts(), which would otherwise write over it.
        // The rest of the expected message, Fehler and Zeile, is German in each row.
        table[185] = husbandRepeated;
        auto sink = std::make_shared<MessageSink>(std::make_shared<const QStringList>(table));
        GEDCOMStrukturen checker(fixtureLines("0 @F1@ FAM\n1 _STAT a\n1 _STAT b\n0 TRLR"),
                                 {true, 1}, sink);
        checker.CheckFamRecord(0, 0, QStringLiteral("Fehler in FAM-Record @F1@"));
        QCOMPARE(sink->fetchFrom(0),
                 QStringList{"Fehler in FAM-Record @F1@|#|Fehler|#|(Zeile 3) " + expected});
    }
};

KVR_TEST(CheckFamRecordTest)
#include "CheckFamRecordTest.moc"
