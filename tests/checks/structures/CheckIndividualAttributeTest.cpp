/*
 * Checks the structure for attributes of a person: where it stops, what it reports, whether it
 * recognises the tag and which event tag it hands to the event detail. The table runs through a
 * checker subclass that records each detail call and then lets the real one work. A result of 1
 * can mean an attribute without sub-lines or a tag that is no attribute, so AttributeRecognised is
 * compared as well.
 */
#include "IndividualHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

namespace {

/// A checker that records the event tags handed to the individual event detail.
class RecordingDetail : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    // One entry per call, in call order. An empty list means the detail was not called, which
    // differs from a list holding one empty tag.
    QStringList eventTags;

    qint64 CheckIndividualEventDetail(qint64 level, qint64 index, const QString& context,
                                      const QString& eventTag) override {
        // The override records and then forwards, so result and messages stay those of the real
        // detail.
        eventTags.append(eventTag);
        return GEDCOMStrukturen::CheckIndividualEventDetail(level, index, context, eventTag);
    }
};

} // namespace

class CheckIndividualAttributeTest : public QObject {
    Q_OBJECT

private slots:
    void attributeStructure_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("eventTags");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* lines, bool gedcom551, int release,
                            int result, const QStringList& eventTags, const QStringList& expected) {
            QTest::newRow(name) << QString::fromUtf8(lines) << gedcom551 << release << result
                                << eventTags << expected;
        };
        // The attribute line is line 2 (index 1).
        row("occupation", "1 OCCU Bauer\n1 SEX M", true, 0, 1, {""}, {});
        row("occupation without value", "1 OCCU\n1 SEX M", true, 0, 1, {""}, {});
        row("number of children as a word", "1 NCHI viele\n1 SEX M", true, 0, 1, {""}, {});
        row("lower-case tag", "1 occu\n1 SEX M", true, 0, 1, {""}, {});
        row("longer tag is no attribute", "1 OCCUPATION x", true, 0, 1, {}, {});
        row("residence with text", "1 RESI Berlin\n1 SEX M", true, 0, 1, {""}, {"182[]@2"});
        row("residence with text and a release", "1 RESI Berlin\n1 SEX M", false, 1, 1, {""}, {});
        row("residence without text", "1 RESI\n1 SEX M", true, 0, 1, {""}, {});
        row("residence with one trailing blank", "1 RESI \n1 SEX M", true, 0, 1, {""}, {});
        // The first blank separates tag and value, so the second one is already a value and draws
        // 182.
        row("residence with two trailing blanks", "1 RESI  \n1 SEX M", true, 0, 1, {""},
            {"182[]@2"});
        row("residence with text and a detail", "1 RESI Berlin\n2 DATE nonsense\n1 SEX M", true, 0,
            2, {""}, {"182[]@2", "512[]@3"});
        row("fact in 5.5", "1 FACT x", false, 0, 1, {}, {});
        row("fact in 5.5.1", "1 FACT x\n1 SEX M", true, 0, 1, {"FACT"}, {});
        // A missing TYPE is reported once there are detail lines; the IDNO without any, further
        // down, stays silent.
        row("identity number with a date but no type", "1 IDNO 1\n2 DATE 1900\n1 SEX M", true, 1, 2,
            {"IDNO"}, {"539[IDNO]@3"});
        row("identity number with a type", "1 IDNO 1\n2 TYPE Pass\n1 SEX M", true, 1, 2, {"IDNO"},
            {});
        row("identity number without detail lines", "1 IDNO 1\n1 SEX M", true, 1, 1, {"IDNO"}, {});
        row("title", "1 TITL Dr.\n1 SEX M", true, 0, 1, {""}, {});
        // The structure consumes continuation lines itself; with nothing else below DSCR the
        // detail is not called.
        row("continuation lines of a description", "1 DSCR tall\n2 CONT and\n2 CONC thin\n1 SEX M",
            true, 0, 3, {}, {});
        row("continuation line with a deeper line", "1 DSCR tall\n2 CONT and\n3 DATE 1900\n1 SEX M",
            true, 0, 3, {}, {"561[CONT]@3"});
        row("continuation, then a detail",
            "1 DSCR tall\n2 CONT and\n2 DATE nonsense\n2 PLAC Berlin\n1 SEX M", true, 0, 4, {""},
            {"512[]@4"});
        // Once a detail line has been read, CONT no longer continues the description and is
        // reported as misplaced.
        row("continuation after a detail line", "1 DSCR tall\n2 DATE 1900\n2 CONT and\n1 SEX M",
            true, 0, 3, {""}, {"181[CONT]@4"});
        row("description with a level jump after it", "1 DSCR tall\n3 CONT x\n1 SEX M", true, 0, 2,
            {}, {});
        row("description ending the file", "1 DSCR tall\n2 CONT and", true, 0, 4, {}, {});
    }
    void attributeStructure() {
        QFETCH(QString, lines);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(int, result);
        QFETCH(QStringList, eventTags);
        QFETCH(QStringList, expected);
        CheckHarness<RecordingDetail> h("0 @I1@ INDI\n" + lines, {gedcom551, release});
        QCOMPARE(h.checker.CheckIndividualAttributeStructure(0, 1, kContext), result);
        QCOMPARE(h.compact(), expected);
        // A description with nothing but continuation lines is recognised without a detail call,
        // so DSCR is looked for in the fixture too. A new row whose attribute skips the detail
        // would need this condition extended.
        QCOMPARE(h.checker.AttributeRecognised, !eventTags.isEmpty() || lines.contains("DSCR"));
        QCOMPARE(h.checker.eventTags, eventTags);
    }

    void entryGuards() {
        CheckHarness h(QStringLiteral("0 @I1@ INDI\n2 OCCU x"));
        // Index 1 holds level 2 where level 1 is expected, so the call steps back to 0. Index 5
        // lies past the two lines and comes back unchanged.
        QCOMPARE(h.checker.CheckIndividualAttributeStructure(0, 1, kContext), 0);
        QCOMPARE(h.checker.CheckIndividualAttributeStructure(0, 5, kContext), 5);
        QVERIFY(!h.checker.AttributeRecognised);
    }
};

KVR_TEST(CheckIndividualAttributeTest)
#include "CheckIndividualAttributeTest.moc"
