#include "IndividualHarness.h"
#include "KvrTest.h"

#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

/// A checker that records the event tags its event and attribute checks hand on.
class RecordingDetail : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    // Gets one entry per detail call, empty tags included, so it shows both how often the detail
    // was entered and with which tag.
    QStringList eventTags;
    // Names the sub-check that is to return 0, "detail" or "fallback"; while it is empty, both
    // overrides below just forward to the base class.
    QString failing;

    // Notes the tag and then runs the real check, so messages and result stay those of the base
    // class.
    qint64 CheckIndividualEventDetail(qint64 level, qint64 index, const QString& context,
                                      const QString& eventTag) override {
        eventTags.append(eventTag);
        return GEDCOMStrukturen::CheckIndividualEventDetail(level, index, context, eventTag);
    }
    // Can return 0 without running the base check, which shows whether the caller passes that 0
    // on.
    qint64 CheckEventDetail(qint64 level, qint64 index, const QString& context, bool isIndividual,
                            bool isFamily, const QString& eventTag) override {
        return failing == u"detail" ? 0
                                    : GEDCOMStrukturen::CheckEventDetail(
                                          level, index, context, isIndividual, isFamily, eventTag);
    }
    qint64 CheckForIndividualTag(qint64 level, qint64 index, const QString& context) override {
        return failing == u"fallback"
                   ? 0
                   : GEDCOMStrukturen::CheckForIndividualTag(level, index, context);
    }
};

// Takes index 0 of each fixture in these tests, so the text appended to it starts at index 1.
const QString kRecord = QStringLiteral("0 @I1@ INDI\n");
// Stands in front of the pointer messages 337, 338, 339 and 537 in the expected lists, with its
// placeholder left unreplaced.
const QString k290 = QStringLiteral("290[<VAR1>]:");

} // namespace

class CheckIndividualEventTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    // Qt Test runs this once before the other slots, so the checkers are built after the folder
    // root points into the temporary directory, which lives as long as the test object.
    void initTestCase() { Folders::setRoot(folders.path()); }

    void eventStructure_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<bool>("recognised");
        QTest::addColumn<QString>("eventTag");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* line, bool gedcom551, int release,
                            bool recognised, const char* eventTag, const QStringList& expected) {
            // Values are streamed by position, so their order and types must match the addColumn
            // calls above.
            QTest::newRow(name) << QString::fromUtf8(line) << gedcom551 << release << recognised
                                << QString::fromUtf8(eventTag) << expected;
        };
        row("BIRT Y in 5.5.1", "1 BIRT Y", true, 0, true, "BIRT", {});
        // Whether Y is accepted depends on the event and the version together: BIRT Y passes in
        // 5.5.1 and gets 201 in 5.5, while BURI Y does the reverse.
        row("BIRT Y in 5.5", "1 BIRT Y", false, 0, true, "BIRT", {"201[BIRT]@2"});
        row("BURI Y in 5.5", "1 BURI Y", false, 0, true, "", {});
        row("BURI Y in 5.5.1", "1 BURI Y", true, 0, true, "", {"201[BURI]@2"});
        row("DEAT yes in 5.5.1", "1 DEAT yes", true, 0, true, "", {"198[DEAT]@2"});
        row("DEAT yes in 5.5", "1 DEAT yes", false, 0, true, "", {"201[DEAT]@2"});
        row("lower-case y", "1 CHR y", true, 0, true, "CHR", {});
        // Extra blanks before the Y are ignored, but a blank after it counts: "Y " is no longer a
        // plain Y and gets 198.
        row("blanks before the Y", "1 DEAT    Y", true, 0, true, "", {});
        row("blank after the Y", "1 BIRT Y ", true, 0, true, "BIRT", {"198[BIRT]@2"});
        row("tag in lower case", "1 birt Y", false, 0, true, "birt", {"201[birt]@2"});
        row("DEAT DEATH in 5.5", "1 DEAT DEATH", false, 0, true, "", {"201[DEAT]@2"});
        // The value contains the tag if case is ignored (Birth holds BIRT). That earns it no
        // exception; it is treated like any other text.
        row("text holding the tag in 5.5.1", "1 BIRT Birth date needs to be confirmed", true, 0,
            true, "BIRT", {"198[BIRT]@2"});
        row("text holding the tag in lower case", "1 DEAT Death in the war", false, 0, true, "",
            {"201[DEAT]@2"});
        // Release 1 lets EVEN carry text; with release 0 the same line gets 201 in both versions.
        row("EVEN with text and a release", "1 EVEN Hochzeit", false, 1, true, "", {});
        row("EVEN with text, no release, 5.5.1", "1 EVEN Hochzeit", true, 0, true, "",
            {"201[EVEN]@2"});
        row("EVEN with text, no release, 5.5", "1 EVEN Hochzeit", false, 0, true, "",
            {"201[EVEN]@2"});
        row("EVEN without text", "1 EVEN", true, 0, true, "", {});
        // The first blank after the tag is the separator, so one trailing blank leaves an empty
        // value, while a second one is itself a value and gets 201.
        row("EVEN with a trailing blank", "1 EVEN ", true, 0, true, "", {});
        row("EVEN with two trailing blanks", "1 EVEN  ", true, 0, true, "", {"201[EVEN]@2"});
        // A piece of an event tag, or a lone bar, is expected to be recognised too, so recognition
        // is not a comparison with whole tags.
        row("fragment BIR", "1 BIR", true, 0, true, "BIR", {});
        row("fragment EVE", "1 EVE x", true, 0, true, "", {"201[EVE]@2"});
        row("lone vertical bar", "1 |", true, 0, true, "|", {});
        row("BAPM passes its tag", "1 BAPM", true, 0, true, "BAPM", {});
        row("BARM passes its tag", "1 BARM Y", false, 0, true, "BARM", {});
        row("ADOP passes its tag", "1 ADOP Y", true, 0, true, "ADOP", {"201[ADOP]@2"});
        // CHRA is recognised like the others but hands an empty tag to the detail check, which
        // therefore applies none of its tag-dependent rules.
        row("CHRA passes no tag", "1 CHRA", true, 0, true, "", {});
        row("CENS Y in 5.5.1", "1 CENS Y", true, 0, true, "", {"201[CENS]@2"});
        row("RETI Y in 5.5", "1 RETI Y", false, 0, true, "", {});
        row("NATU with text in 5.5", "1 NATU 1900", false, 0, true, "", {"198[NATU]@2"});
        row("OCCU is no event", "1 OCCU Bauer", true, 0, false, "", {});
        // Two blanks after the level leave the tag field empty and make Y the value.
        row("an empty tag is no event", "1  Y", true, 0, false, "", {});
    }
    void eventStructure() {
        QFETCH(QString, line);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(bool, recognised);
        QFETCH(QString, eventTag);
        QFETCH(QStringList, expected);
        // The SEX line closes the event at level 1. Without it the event would end the file and
        // the result would be the line count 2 instead of index 1.
        CheckHarness<RecordingDetail> h(kRecord + line + "\n1 SEX M", {gedcom551, release});
        const qint64 result = h.checker.CheckIndividualEventStructure(0, 1, kContext);
        QCOMPARE(h.compact(), expected);
        QCOMPARE(h.checker.EventRecognised, recognised);
        QCOMPARE(result, 1);
        // A recognised event enters the detail exactly once, any other line not at all. Both
        // return 1, so the result alone could not tell them apart.
        QCOMPARE(h.checker.eventTags, recognised ? QStringList{eventTag} : QStringList{});
    }

    void eventStructureEntryGuards() {
        CheckHarness<RecordingDetail> h(kRecord + "2 BIRT Y\n1 BIRT\n2 DATE 1900");
        // Under a level 0 record the event has to stand at level 1, so the level 2 line is refused
        // with 0.
        QCOMPARE(h.checker.CheckIndividualEventStructure(0, 1, kContext), 0);
        QVERIFY(!h.checker.EventRecognised);
        // An index past the four lines comes back unchanged.
        QCOMPARE(h.checker.CheckIndividualEventStructure(0, 9, kContext), 9);
        QVERIFY(!h.checker.EventRecognised);
        // This BIRT takes the DATE below it and reaches the end of the file, hence 4, the line
        // count. It comes last because it sets the flag that the refused calls must leave false.
        QCOMPARE(h.checker.CheckIndividualEventStructure(0, 2, kContext), 4);
        QVERIFY(h.checker.EventRecognised);
        QCOMPARE(h.compact(), QStringList{});
    }

    void eventDetail_data() {
        QTest::addColumn<QString>("eventTag");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* eventTag, bool gedcom551, int release,
                            const char* lines, int result, const QStringList& expected) {
            QTest::newRow(name) << QString::fromUtf8(eventTag) << gedcom551 << release
                                << QString::fromUtf8(lines) << result << expected;
        };
        // The event line is line 2 (index 1); its detail lines follow.
        row("no detail line", "", true, 0, "1 SEX M", 1, {});
        row("valid age, then a date", "", true, 0, "2 AGE 30y\n2 DATE 1900\n1 SEX M", 3, {});
        // A second AGE gets the repeat message 197, and its value is examined all the same, so
        // "abc" adds 168 on the same line.
        row("two ages at the start", "", true, 0, "2 AGE 30y\n2 AGE abc\n1 SEX M", 3,
            {"197[]@4", "168[]    (abc)@4"});
        // Repeats of AGE are counted just in the run directly below the event; after a DATE the
        // second AGE brings no message.
        row("age, date, age", "", true, 0, "2 AGE 30y\n2 DATE 1900\n2 AGE 40y\n1 SEX M", 4, {});
        row("rejected age names the event tag", "BIRT", true, 0, "2 AGE 30 years", 3,
            {"168[BIRT]    (30 years)@3"});
        row("lower-case age tag", "", true, 0, "2 age abc", 3, {"168[]    (abc)@3"});
        row("lower-case age tag, valid value", "", true, 0, "2 age 30y", 3, {});
        row("age in 5.5 goes to the event detail", "", false, 0, "2 AGE abc\n2 AGE def", 4,
            {"180[]@4"});
        // The godparent rules need a release above 0 and a christening tag such as BAPM or CHR: a
        // pointer then gets 537. The repeat message 582 is expected with release 2 but not with
        // release 1.
        row("godparent pointer under BAPM", "BAPM", true, 1, "2 _GODP @I7@", 3,
            {k290 + "537[BAPM]@3"});
        row("godparent by name", "BAPM", true, 1, "2 _GODP Hans Pate", 3, {});
        row("two godparents under CHR, release 2", "CHR", true, 2, "2 _GODP A\n2 _GODP B", 4,
            {"582[CHR]@4"});
        row("two godparents under CHR, release 1", "CHR", true, 1, "2 _GODP A\n2 _GODP B", 4, {});
        row("godparent pointer and repeat", "chr", false, 2, "2 _GODP A\n2 _GODP @I1@", 4,
            {k290 + "537[chr]@4", "582[chr]@4"});
        row("godparent without the addendum", "BAPM", true, 0, "2 _GODP @I7@", 3, {});
        row("godparent under a birth", "BIRT", true, 1, "2 _GODP @I7@", 3, {});
        row("godparent after a date", "BAPM", true, 1, "2 DATE 1900\n2 _GODP @I7@", 4, {});
        // The three pointer messages tell the missing signs apart: F1 gets 337, F1@ gets 338 for
        // the opening sign and @F1 gets 339 for the closing one.
        row("family without @", "BIRT", true, 0, "2 FAMC F1", 3, {k290 + "337[]@3"});
        row("family without opening @", "BIRT", true, 0, "2 FAMC F1@", 3, {k290 + "338[]@3"});
        row("family without closing @", "CHR", true, 0, "2 FAMC @F1", 3, {k290 + "339[]@3"});
        row("family enclosed", "BIRT", true, 0, "2 FAMC @F1@", 3, {});
        row("family without value", "BIRT", true, 0, "2 FAMC", 3, {k290 + "337[]@3"});
        // The second FAMC is still examined as a pointer, and its message 339 comes before the
        // repeat message 422.
        row("second family", "BIRT", true, 0, "2 FAMC @F1@\n2 FAMC @F2", 4,
            {k290 + "339[]@4", "422[BIRT]@4"});
        // With an empty event tag FAMC has no special handling and ends up as a misplaced tag,
        // 181.
        row("family under a death", "", true, 0, "2 FAMC @F1@", 3, {"181[FAMC]@3"});
        row("adoption by the husband", "ADOP", true, 0,
            "2 FAMC @F1@\n3 ADOP HUSB\n2 DATE 1900\n1 SEX M", 4, {});
        row("adopting parent not allowed", "ADOP", true, 0, "2 FAMC @F1@\n3 ADOP FATHER", 4,
            {"204[]@4"});
        // Case is ignored, and WIFE#B passes although it spans a separator; the next row shows
        // that a lone # or an empty value gets 204.
        row("adopting parents in other spellings", "ADOP", true, 0,
            "2 FAMC @F1@\n3 ADOP wife\n3 ADOP BOTH\n3 ADOP WIFE#B", 6, {});
        row("adopting parent separator or empty", "ADOP", true, 0, "2 FAMC @F1@\n3 ADOP #\n3 ADOP",
            5, {"204[]@4", "204[]@5"});
        row("note below the adoption family goes alone", "ADOP", true, 0,
            "2 FAMC @F1@\n3 NOTE x\n3 ADOP FATHER\n2 DATE 1900\n1 SEX M", 5,
            {"181[NOTE]@4", "204[]@5"});
        row("user tag below the adoption family", "ADOP", true, 0,
            "2 FAMC @F1@\n3 _X\n4 y\n3 ADOP FATHER\n1 SEX M", 5, {"204[]@6"});
        // The walk below FAMC is made for adoptions alone; under BIRT the deeper line is reported
        // once, at the FAMC line, with 561.
        row("ADOP below the family of a birth", "BIRT", true, 0,
            "2 FAMC @F1@\n3 ADOP HUSB\n1 SEX M", 3, {"561[FAMC]@3"});
        // The level 3 line is skipped without a message but still counted as covered, so the
        // result is 2.
        row("level jump right after the event is passed over", "BIRT", true, 0, "3 DATE x\n1 SEX M",
            2, {});
        row("detail ending the file", "", true, 0, "2 AGE 30y", 3, {});
        row("adoption walk ending the file", "ADOP", true, 0, "2 FAMC @F1@\n3 ADOP HUSB", 4, {});
    }
    void eventDetail() {
        QFETCH(QString, eventTag);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, lines);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        // The event line reads EVENT in each row because the detail check takes the tag from its
        // argument, not from that line.
        CheckHarness h(kRecord + "1 EVENT\n" + lines, {gedcom551, release});
        QCOMPARE(h.checker.CheckIndividualEventDetail(1, 1, kContext, eventTag), result);
        QCOMPARE(compactWithSources(h.messages(), kContext), expected);
    }

    void eventDetailWithFailingSubCheck_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("eventTag");
        QTest::addColumn<QString>("lines");
        QTest::newRow("event detail") << "detail"
                                      << ""
                                      << "2 DATE 1900\n1 SEX M";
        QTest::newRow("fallback below the adoption family") << "fallback"
                                                            << "ADOP"
                                                            << "2 FAMC @F1@\n3 NOTE x\n1 SEX M";
    }
    // A sub-check that returns 0 must make the whole detail return 0. Undisturbed, the first
    // fixture would give 2, the index of its DATE line.
    void eventDetailWithFailingSubCheck() {
        QFETCH(QString, failing);
        QFETCH(QString, eventTag);
        QFETCH(QString, lines);
        CheckHarness<RecordingDetail> h(kRecord + "1 EVENT\n" + lines);
        h.checker.failing = failing;
        QCOMPARE(h.checker.CheckIndividualEventDetail(1, 1, kContext, eventTag), 0);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing when linking.
KVR_TEST(CheckIndividualEventTest)
#include "CheckIndividualEventTest.moc"
