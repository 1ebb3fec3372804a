#include "CrossReferenceFixture.h"
#include "KvrTest.h"

#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {
// The sources of the thread's messages.
constexpr int kGeneral = 546;
// In these rows findings about identifiers, record types, pointers and unused records carry
// kReference. Findings about a line's form, and E576 for a record without content, carry kGeneral.
constexpr int kReference = 290;
} // namespace

/// Line forms, the identifier index, pointer targets and unused records. Each row holds the
/// lines, the release and every message the thread gives, in order.
class VerweisAnalyseTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

    // Must run before the first newRow of a data function. The names and types have to match the
    // QFETCH lines in check, or the fetch stops the test.
    static void addColumns() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
    }
    // Shared body of the three tests. A failed QCOMPARE returns from here only, not from the
    // caller, so the callers must do nothing after it.
    static void check() {
        QFETCH(QStringList, lines);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        CrossReferenceRun checked(lines, release);
        QCOMPARE(checked.execute(), expected);
        // Read after execute, since the flag reports that the run has finished its result; it must
        // be set even when no message was given.
        QVERIFY(checked.run->readyFlag(kRowGegenseitigeVerweise).load());
    }

private slots:
    // Qt Test calls this once before any row. The folder lives as long as the test object, and
    // QTemporaryDir removes it afterwards.
    void initTestCase() { Folders::setRoot(folders.path()); }

    // The rows come in near-identical pairs that differ by one blank, one following line or the
    // release, so that each condition of a finding is pinned from both sides.
    void lineForms_data() {
        addColumns();
        QTest::newRow("only a header line, blank first")
            << QStringList{" 0 HEAD"} << 0 << QStringList{};
        // A line that begins with a blank has no level: a text, whose one finding is its level's.
        QTest::newRow("line starting with a blank")
            << gedcomFile({" 1 NOTE x"}) << 0 << QStringList{errorAt(kGeneral, 2, "E528")};
        QTest::newRow("tag and one blank before CONC")
            << gedcomFile({"1 GEDC ", "2 CONC x"}) << 0
            << QStringList{errorAt(kGeneral, 2, "E567"), errorAt(kGeneral, 2, "E567")};
        // Without the CONC line only the first of the two conditions is left, hence one message.
        QTest::newRow("tag and one blank alone")
            << gedcomFile({"1 GEDC "}) << 0 << QStringList{errorAt(kGeneral, 2, "E567")};
        // With two blanks the value is itself a blank, so only the condition about the following
        // CONC applies.
        QTest::newRow("tag and two blanks before CONC")
            << gedcomFile({"1 GEDC  ", "2 CONC x"}) << 0
            << QStringList{errorAt(kGeneral, 2, "E567")};
        QTest::newRow("tag and two blanks alone") << gedcomFile({"1 GEDC  "}) << 0 << QStringList{};
        QTest::newRow("CONT ending in a blank before CONC, no release")
            << gedcomFile({"1 NOTE a", "2 CONT b ", "2 CONC c"}) << 0
            << QStringList{errorAt(kGeneral, 3, "E567")};
        QTest::newRow("CONT ending in a blank before CONC, release 1")
            << gedcomFile({"1 NOTE a", "2 CONT b ", "2 CONC c"}) << 1 << QStringList{};
        QTest::newRow("CONT ending in a blank before CONC, release 2")
            << gedcomFile({"1 NOTE a", "2 CONT b ", "2 CONC c"}) << 2 << QStringList{};
        // The release does not excuse an empty value: a tag with a single blank after it is still
        // reported under release 1.
        QTest::newRow("empty CONT with one blank, release 1")
            << gedcomFile({"1 NOTE a", "2 CONT "}) << 1
            << QStringList{errorAt(kGeneral, 3, "E567")};
        // Built without gedcomFile so that the NOTE line really is the last one and there is no
        // following line to look at.
        QTest::newRow("last line ending in a blank before nothing")
            << QStringList{"0 HEAD", "1 NOTE a "} << 0 << QStringList{};
        QTest::newRow("NAME ending in a blank") << gedcomFile({"1 NAME a "}) << 0 << QStringList{};
        // A leading blank counts against a CONC value; the next row shows that the same blank in a
        // NOTE value gives nothing.
        QTest::newRow("CONC value starting with a blank")
            << gedcomFile({"1 NOTE a", "2 CONC  b"}) << 0
            << QStringList{errorAt(kGeneral, 3, "E568")};
        QTest::newRow("NOTE value starting with a blank")
            << gedcomFile({"1 NOTE  b"}) << 0 << QStringList{};
        QTest::newRow("level fields 100, 1a and 05: 05 is level 5, no record line")
            << gedcomFile({"100 NOTE x", "1a NOTE x", "05 @N1@ NOTE"}) << 0
            << QStringList{errorAt(kGeneral, 2, "E528"), errorAt(kGeneral, 3, "E528")};
        // The level is compared as a number and not as text: "00" is 0, so @N1@ is a record, and
        // as nothing points to it, it is reported unused.
        QTest::newRow("level field 00 is a record line")
            << gedcomFile({"00 @N1@ NOTE"}) << 0 << QStringList{noteAt(kReference, 2, "E244 @N1@")};
        // A line without a level number declares no record and holds no pointer.
        QTest::newRow("level field x")
            << gedcomFile({"x NOTE y"}) << 0 << QStringList{errorAt(kGeneral, 2, "E528")};
        // A text is joined on to the NOTE line above it: the note's value is then a text, which
        // uses no record.
        QTest::newRow("wrapped lines with the same second word")
            << gedcomFile({"0 @N1@ NOTE a", "1 CONT b", "Hauptstrasse 5 bei Meier",
                           "Nebenstrasse 5 bei Huber", "1 NOTE @N1@", "NOTE @N1@ am Ende"})
            << 0
            << QStringList{errorAt(kGeneral, 4, "E528"), errorAt(kGeneral, 5, "E528"),
                           errorAt(kGeneral, 7, "E528")};
        // The record's type is its whole field: "IN" is none.
        QTest::newRow("record type inside a longer one")
            << gedcomFile({"0 @SIMPLE@ IN"}) << 0
            << QStringList{errorAt(kReference, 2, "E493 IN"),
                           noteAt(kReference, 2, "E244 @SIMPLE@")};
    }
    void lineForms() { check(); }

    // The rows fix what enters the index and under which key. The notes for unused records come
    // after all other messages of a row, because use can be judged only once every line has been
    // read.
    void identifiers_data() {
        addColumns();
        // The length counts both at signs: 20 characters between them make 22, the longest form
        // that passes. Individuals are not reported as unused, so nothing is expected.
        QTest::newRow("identifier of 22 characters")
            << gedcomFile({"0 @I2345678901234567890@ INDI", "1 NAME a"}) << 0 << QStringList{};
        QTest::newRow("identifier of 23 characters, twice")
            << gedcomFile({"0 @I23456789012345678901@ INDI", "1 NAME a",
                           "0 @I23456789012345678901@ INDI", "1 NAME b"})
            << 0
            << QStringList{errorAt(kReference, 2, "E547"), errorAt(kReference, 4, "E547"),
                           errorAt(kReference, 4, "E529")};
        // The index keeps 0 from the individual, so the family is never reported unused.
        QTest::newRow("family reusing an individual's identifier")
            << gedcomFile({"0 @I1@ INDI", "1 NAME a", "0 @I1@ FAM", "1 NAME b"}) << 0
            << QStringList{errorAt(kReference, 4, "E529")};
        QTest::newRow("identifier in other letter case")
            << gedcomFile({"0 @S1@ SOUR", "1 TITL a", "0 @s1@ SOUR", "1 TITL b"}) << 0
            << QStringList{errorAt(kReference, 4, "E529"), noteAt(kReference, 2, "E244 @S1@")};
        QTest::newRow("level-0 lines")
            << gedcomFile({"0 @X1@", "0 @X2@ _MY", "0 @X3@ FOO", "0 FOO", "0 _FOO"}) << 0
            << QStringList{errorAt(kReference, 2, "E566"),     noteAt(kReference, 3, "E566"),
                           errorAt(kReference, 4, "E493 FOO"), errorAt(kReference, 5, "E493 FOO"),
                           noteAt(kReference, 6, "E566"),      noteAt(kReference, 2, "E244 @X1@"),
                           noteAt(kReference, 3, "E244 @X2@"), noteAt(kReference, 4, "E244 @X3@"),
                           noteAt(kReference, 5, "E244 FOO")};
        QTest::newRow("record type as a whole field: a piece of one is none")
            << gedcomFile({"0 @X1@ AM", "1 NOTE a"}) << 0
            << QStringList{errorAt(kReference, 2, "E493 AM"), noteAt(kReference, 2, "E244 @X1@")};
        // The family has no line of its own below it, since another level-0 line follows at once.
        // That is reported on top of its being unused.
        QTest::newRow("family directly before another record")
            << gedcomFile({"0 @F1@ FAM", "0 @I1@ INDI", "1 NAME a"}) << 0
            << QStringList{errorAt(kGeneral, 2, "E576 FAM"), noteAt(kReference, 2, "E244 @F1@")};
        // The end of the text counts like a following record: the family is empty here too.
        QTest::newRow("family as the last line")
            << QStringList{"0 HEAD", "0 @F1@ FAM"} << 0
            << QStringList{errorAt(kGeneral, 2, "E576 FAM"), noteAt(kReference, 2, "E244 @F1@")};
        // The message keeps the blank behind INDI, so the expected text ends in one; trimming it
        // would break the row.
        QTest::newRow("record type with a trailing blank")
            << gedcomFile({"0 @I1@ INDI "}) << 0
            << QStringList{errorAt(kGeneral, 2, "E567"), errorAt(kGeneral, 2, "E576 INDI ")};
        // Text on the record line itself is content, so the empty-record message stays away
        // although no lower line follows.
        QTest::newRow("note record with text before another record")
            << gedcomFile({"0 @N1@ NOTE text", "0 @I1@ INDI", "1 NAME a"}) << 0
            << QStringList{noteAt(kReference, 2, "E244 @N1@")};
        QTest::newRow("second header line") << gedcomFile({"0 HEAD", "1 SOUR x"}) << 0
                                            << QStringList{noteAt(kReference, 2, "E244 HEAD")};
        QTest::newRow("the first line is never indexed")
            << QStringList{"0 @S1@ SOUR", "0 @I1@ INDI", "1 SOUR @S1@", "0 TRLR"} << 0
            << QStringList{errorAt(kReference, 3, "E282 @S1@")};
    }
    void identifiers() { check(); }

    void pointers_data() {
        addColumns();
        const auto withSource = [](const QString& pointerLine) {
            return gedcomFile({"0 @I1@ INDI", pointerLine, "0 @S1@ SOUR", "1 TITL t"});
        };
        const QString unusedS1 = noteAt(kReference, 4, "E244 @S1@");
        QTest::newRow("pointer reaching its record")
            << withSource("1 SOUR @S1@") << 0 << QStringList{};
        // Tag and identifier are both matched without regard to case; otherwise this row would
        // give a missing target and an unused source.
        QTest::newRow("pointer in other letter case")
            << withSource("1 sour @s1@") << 0 << QStringList{};
        // The value is then "@S1@ " with the blank, which does not count as a pointer: no missing
        // target is reported, and the source stays unused.
        QTest::newRow("pointer with a trailing blank")
            << withSource("1 SOUR @S1@ ") << 0 << QStringList{unusedS1};
        QTest::newRow("two blanks before the pointer")
            << withSource("1 SOUR  @S1@") << 0
            << QStringList{errorAt(kGeneral, 3, "E568"), unusedS1};
        // A SOUR value that starts as a pointer and goes on as text is an error of its own. The
        // next row shows that NOTE allows such text, though the note record stays unused all the
        // same.
        QTest::newRow("text after the pointer")
            << withSource("1 SOUR @S1@ p. 5") << 0
            << QStringList{errorAt(kGeneral, 3, "E339"), unusedS1};
        QTest::newRow("text after a note pointer")
            << gedcomFile({"0 @I1@ INDI", "1 NOTE @N1@ more", "0 @N1@ NOTE x"}) << 0
            << QStringList{noteAt(kReference, 4, "E244 @N1@")};
        QTest::newRow("escaped at signs")
            << gedcomFile({"0 @I1@ INDI", "1 SOUR @S1@@2@", "0 @S12@ SOUR", "1 TITL t"}) << 0
            << QStringList{};
        QTest::newRow("pointer to no record") << gedcomFile({"0 @I1@ INDI", "1 SOUR @S9@"}) << 0
                                              << QStringList{errorAt(kReference, 3, "E282 @S9@")};
        QTest::newRow("pointer of 23 characters to a record")
            << gedcomFile({"0 @I1@ INDI", "1 SOUR @S23456789012345678901@",
                           "0 @S23456789012345678901@ SOUR", "1 TITL t"})
            << 0 << QStringList{errorAt(kReference, 4, "E547"), errorAt(kReference, 3, "E547")};
        // The length finding does not replace the lookup: both messages appear for the same line,
        // length first.
        QTest::newRow("pointer of 23 characters to no record")
            << gedcomFile({"0 @I1@ INDI", "1 SOUR @S23456789012345678901@"}) << 0
            << QStringList{errorAt(kReference, 3, "E547"),
                           errorAt(kReference, 3, "E282 @S23456789012345678901@")};
        // A pointer counts only as the whole value of a line that may hold one. One inside a text
        // or in a CONT line uses nothing, so both records are reported.
        QTest::newRow("pointers only in a text and a CONT line")
            << gedcomFile({"0 @I1@ INDI", "1 NOTE see @N1@", "2 CONT @S1@", "0 @N1@ NOTE x",
                           "0 @S1@ SOUR", "1 TITL t"})
            << 0
            << QStringList{noteAt(kReference, 5, "E244 @N1@"), noteAt(kReference, 6, "E244 @S1@")};
        // A value starting with "@#" is skipped by the lookup; taken as a pointer it would give
        // E282.
        QTest::newRow("escape that is no pointer")
            << gedcomFile({"0 @I1@ INDI", "1 OBJE @#DXYZ@"}) << 0 << QStringList{};
        // A single at sign is enough to be looked up as a pointer, and it is quoted as it stands
        // in the message.
        QTest::newRow("an at sign alone") << gedcomFile({"0 @I1@ INDI", "1 SOUR @"}) << 0
                                          << QStringList{errorAt(kReference, 3, "E282 @")};
    }
    void pointers() { check(); }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
KVR_TEST(VerweisAnalyseTest)
#include "VerweisAnalyseTest.moc"
