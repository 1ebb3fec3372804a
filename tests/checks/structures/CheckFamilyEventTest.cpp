/*
 * Checks how the checker walks a family event or a _STAT block: which messages it writes and at
 * which line it stops. Data functions fill tables of small GEDCOM fixtures, and the matching tests
 * make one checker call per row. A result is the zero-based index of the last line consumed, or at
 * least the line count once the lines run out. Expected messages give a number, a quote in
 * brackets and a line counted from 1, so index 1 appears as @2. Message lists are compared in
 * order.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

namespace {

// Row values are streamed by position, so row() has to supply them in this order and with these
// types; QFETCH then finds them by name. Each _data function needs its own call because every test
// function gets a fresh table.
void addColumns() {
    QTest::addColumn<bool>("gedcom551");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("expected");
}

/// The record line, the lines of body (the first of them at index 1) and no trailer.
void row(const char* name, bool gedcom551, int release, const QString& body, int result,
         const QStringList& expected) {
    QTest::newRow(name) << gedcom551 << release << "0 @F1@ FAM\n" + body << result << expected;
}

} // namespace

class CheckFamilyEventTest : public QObject {
    Q_OBJECT

private slots:
    // The value rules of the six groups, by grammar and release.
    void eventValue_data() {
        addColumns();
        row("DIV Y in 5.5.1", true, 0, "1 DIV Y\n1 RIN", 1, {});
        // The grammars part here: Y passes after DIV in 5.5.1 but draws 201 in 5.5. A wrong value
        // in 5.5.1 draws 198 instead, as ENGA 1900 shows.
        row("DIV Y in 5.5", false, 0, "1 DIV Y\n1 RIN", 1, {"201[DIV]@2"});
        row("DIV without a value in 5.5", false, 0, "1 DIV\n1 RIN", 1, {});
        row("ENGA with a year in 5.5.1", true, 0, "1 ENGA 1900\n1 RIN", 1, {"198[ENGA]@2"});
        row("ENGA with a year in 5.5", false, 0, "1 ENGA 1900\n1 RIN", 1, {"201[ENGA]@2"});
        row("MARL y in 5.5.1", true, 0, "1 MARL y\n1 RIN", 1, {});
        row("ANUL with a text in 5.5", false, 0, "1 anul yes\n1 RIN", 1, {"201[anul]@2"});
        row("MARR Y in 5.5", false, 0, "1 MARR Y\n1 RIN", 1, {});
        row("MARR with a year in 5.5", false, 0, "1 MARR 1900\n1 RIN", 1, {"198[MARR]@2"});
        row("MARR with a year in 5.5.1", true, 0, "1 MARR 1900\n1 RIN", 1, {"198[MARR]@2"});
        row("CENS CENSUS in 5.5", false, 0, "1 CENS CENSUS\n1 RIN", 1, {"201[CENS]@2"});
        row("MARR with a text holding MARR", true, 0, "1 MARR Marriage planned\n1 RIN", 1,
            {"198[MARR]@2"});
        row("MAR is group 2 in 5.5", false, 0, "1 MAR 1900\n1 RIN", 1, {"201[MAR]@2"});
        row("MAR is group 2 in 5.5.1", true, 0, "1 MAR 1900\n1 RIN", 1, {"198[MAR]@2"});
        row("RESI with a text without a release", true, 0, "1 RESI Boston\n1 RIN", 1, {"182[]@2"});
        row("RESI with a text under R1", true, 1, "1 RESI Boston\n1 RIN", 1, {});
        row("RESI without a text", true, 0, "1 RESI\n1 RIN", 1, {});
        // The line counts as misplaced together with its sub-tree: the result is 2 and DATE junk
        // draws no 512.
        row("RESI in 5.5 is no family event", false, 0, "1 RESI Boston\n2 DATE junk\n1 RIN", 2,
            {"181[RESI]@2"});
        row("EVEN with a text", false, 0, "1 EVEN anything\n2 TYPE x\n1 RIN", 2, {});
        row("tag of no group", true, 0, "1 ZZZZ\n2 X\n1 RIN", 2, {"195[ZZZZ]@2"});
        row("empty tag in 5.5.1", true, 0, "1 \n1 RIN", 1, {"195[]@2"});
        row("empty tag in 5.5", false, 0, "1 \n1 RIN", 1, {"493[]@2"});
        row("_STAT goes to the fallback", true, 0, "1 _STAT a\n2 DATE junk\n1 RIN", 2, {});
        row("value message before the detail", true, 0, "1 MARR 1900\n2 DATE junk", 3,
            {"198[MARR]@2", "512[]@3"});
    }
    void eventValue() { runStructure(); }

    // The detail: leading HUSB and WIFE with their ages, then the event detail.
    void eventDetail_data() {
        addColumns();
        row("HUSB and WIFE with ages, then DATE and PLAC", true, 0,
            "1 MARR\n2 HUSB\n3 AGE 25y\n2 WIFE\n3 AGE 23y\n2 DATE 1 JAN 1900\n2 PLAC Boston\n"
            "1 RIN",
            7, {});
        row("age that is no age", true, 0, "1 MARR\n2 HUSB\n3 AGE 25 Jahre\n1 RIN", 3,
            {"168[]    (25 Jahre)@4"});
        row("age in 5.5", false, 0, "1 MARR\n2 WIFE\n3 AGE abc", 4, {"168[]    (abc)@4"});
        row("AGE without a value passes", true, 0, "1 MARR\n2 HUSB\n3 AGE", 4, {});
        row("HUSB directly followed by WIFE", true, 0, "1 MARR\n2 HUSB\n2 WIFE\n3 AGE x\n1 RIN", 4,
            {"168[]    (x)@5"});
        row("DATE first and HUSB after it", true, 0,
            "1 MARR\n2 DATE 1 JAN 1900\n2 HUSB\n3 AGE 25y\n3 ZZZZ\n1 RIN", 5, {"195[ZZZZ]@6"});
        row("an event with DATE only", true, 0, "1 MARR\n2 DATE 1 JAN 1900", 3, {});
        row("an event without detail", true, 0, "1 MARR\n1 RIN", 1, {});
        row("an event at the last line", true, 0, "1 MARR", 2, {});
        // DATE x jumps from level 1 to 3 and is skipped silently; DATE y at level 2 is still
        // checked.
        row("a level jump is passed over", true, 0, "1 MARR\n3 DATE x\n2 DATE y\n1 RIN", 3,
            {"512[]@4"});
        row("line below an AGE is reported and the detail goes on", true, 0,
            "1 MARR\n2 HUSB\n3 AGE 25y\n4 X\n2 DATE junk", 6, {"561[AGE]@4", "512[]@6"});
        row("NOTE below HUSB goes alone", true, 0,
            "1 MARR\n2 HUSB\n3 NOTE x\n3 AGE 25 Jahre\n2 WIFE\n3 AGE 25 Jahre", 7,
            {"181[NOTE]@4", "168[]    (25 Jahre)@5", "168[]    (25 Jahre)@7"});
        // Repeated HUSB and AGE lines draw nothing here, whereas a second DATE or PLAC in the
        // family status draws 532.
        row("no counts in the detail", true, 0,
            "1 DIV\n2 HUSB\n3 AGE 25y\n3 AGE 26y\n2 HUSB\n1 RIN", 5, {});
        row("AGE directly below a family event", true, 0, "1 MARR\n2 AGE 25y\n1 RIN", 2,
            {"181[AGE]@3"});
    }
    void eventDetail() { runStructure(); }

    // Entry guards of the structure.
    void entryGuards() {
        CheckHarness h(QStringLiteral("0 @F1@ FAM\n1 MARR\n2 DATE 1 JAN 1900"));
        // The structure expects a line one level below the level passed in. Index 2 holds level 2
        // instead of 1, so nothing is consumed and the index before it comes back.
        QCOMPARE(h.checker.CheckFamilyEventStructure(0, 2, kContext), qint64(1));
        QCOMPARE(h.checker.CheckFamilyEventStructure(0, 3, kContext), qint64(3));
        // The detail takes the level and index of the event line itself, not of its parent, and
        // reads on from the next line.
        QCOMPARE(h.checker.CheckFamilyEventDetail(1, 1, kContext), qint64(3));
        QCOMPARE(h.compact(), QStringList());
    }

    // The family status below a _STAT line at level 1.
    void status_data() {
        addColumns();
        row("no line below", true, 1, "1 _STAT x\n1 RIN", 1, {});
        // Tags match in either letter case, so date counts as the second DATE. Its value is
        // checked first, which puts 512 before 532.
        row("two DATE lines", true, 1, "1 _STAT x\n2 DATE 1 JAN 1900\n2 date junk\n1 RIN", 3,
            {"512[]@4", "532[date]@4"});
        row("DATE without a value passes", true, 1, "1 _STAT x\n2 DATE\n1 RIN", 2, {});
        row("two PLAC lines, both checked", true, 1, "1 _STAT x\n2 PLAC a\n3 ZZZZ\n2 PLAC b\n1 RIN",
            4, {"195[ZZZZ]@4", "532[PLAC]@5"});
        row("NOTE with continuation lines", true, 1,
            "1 _STAT x\n2 NOTE a\n3 CONT b\n2 DATE 1900\n1 RIN", 4, {});
        row("SOUR", true, 1, "1 _STAT x\n2 SOUR @S1@\n3 PAGE 1\n1 RIN", 3, {});
        row("other tag to the fallback", false, 1, "1 _STAT x\n2 ZZZZ\n1 RIN", 2, {"493[ZZZZ]@3"});
        row("a misplaced tag takes its sub-lines along", true, 1,
            "1 _STAT x\n2 TEMP x\n3 DATE junk\n2 DATE 1900\n1 RIN", 4, {"181[TEMP]@3"});
        // The fixture has five lines yet the result is 6, so code using the index has to test for
        // at least the line count, not for equality.
        row("a line below DATE is reported and the structure goes on", true, 1,
            "1 _STAT x\n2 DATE 1900\n3 TIME x\n2 PLAC a", 6, {"561[DATE]@3"});
        row("runs to the end of the lines", true, 1, "1 _STAT x\n2 DATE 1900", 3, {});
    }
    void status() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, fixture);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, release});
        QCOMPARE(h.checker.CheckStatusStrukture(1, 1, kContext), qint64(result));
        QCOMPARE(h.compact(), expected);
    }

private:
    // Shared body of the two event tests. It stays outside the slots section because Qt Test would
    // run a private slot as a test of its own.
    void runStructure() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, fixture);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, release});
        QCOMPARE(h.checker.CheckFamilyEventStructure(0, 1, kContext), qint64(result));
        QCOMPARE(h.compact(), expected);
    }
};

KVR_TEST(CheckFamilyEventTest)
#include "CheckFamilyEventTest.moc"
