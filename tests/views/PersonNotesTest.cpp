/*
 * Checks how a person's notes are gathered from GEDCOM lines and put together into one text with
 * headings. The collectNote rows place a note in a small indexed document, next to NOTE records it
 * can point to, and compare the text read from it. The composeNotes rows start from fields that
 * are already filled and compare the text along with the positions of its headings. Expected texts
 * are written with "\n" and turned into the notes' own line end before the comparison.
 */
#include "KvrTest.h"
#include "PersonLines.h"

#include "core/TextHelpers.h"
#include "views/PersonNotes.h"

using Field = Datensatz::Field;

namespace {

// The wording fixes the lengths and starts expected below: "Bemerkungen Geburt:" has 19
// characters, "Bemerkungen Bestattung:" has 23.
const kvr::NoteHeadings kHeadings = {
    "Bemerkungen Person:", "Bemerkungen Geburt:", "Bemerkungen Taufe:", "Bemerkungen Tod:",
    "Bemerkungen Bestattung:"};

/// text with each "\n" as the line end of the notes.
QString withLineEnds(QString text) {
    return text.replace(u'\n', kvr::EndOfLine());
}

} // namespace

class PersonNotesTest : public QObject {
    Q_OBJECT
private slots:
    void collectNote_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("expected");
        // The note line is line 1, after the person's record line.
        QTest::newRow("CONT and CONC, CONC keeps its leading blank")
            << "1 NOTE First|2 CONC  part|2 CONT second" << 1 << "First part\nsecond";
        QTest::newRow("event note")
            << "2 NOTE Born at home|3 CONT in the morning" << 2 << "Born at home\nin the morning";
        // An empty NOTE value still counts as the first line, so the text starts with a line end.
        QTest::newRow("empty value, then CONT") << "1 NOTE |2 CONT Text" << 1 << "\nText";
        // A bare CONT adds no empty line, and the CONT at level 3 belongs to the source, so the
        // result is "A\nB".
        QTest::newRow("bare CONT and deeper lines passed over")
            << "1 NOTE A|2 CONT|2 SOUR @S1@|3 CONT not this|2 CONT B" << 1 << "A\nB";
        // The CONT at level 1 ends the note, so the level-2 line after it is no longer part of it.
        QTest::newRow("ended by a line of its own level")
            << "1 NOTE A|1 CONT no|2 CONT no" << 1 << "A";
        QTest::newRow("ends with @ only: written in place") << "1 NOTE mail@" << 1 << "mail@";
        // In a NOTE record the continuations stand at level 1; the level-2 CONT under CHAN in @N1@
        // must stay out.
        QTest::newRow("pointer") << "1 NOTE @N1@|1 CHAN" << 1 << "Text one\nText two";
        QTest::newRow("pointer with blanks") << "1 NOTE   @N1@ " << 1 << "Text one\nText two";
        QTest::newRow("record line ending after NOTE") << "2 NOTE @N2@" << 2 << "Text";
        QTest::newRow("dangling pointer, then CHAN") << "1 NOTE @N9@|1 CHAN|2 DATE 2000" << 1 << "";
        // With no record for @N9@ the next note of the same level is taken instead, and the CONT
        // under the pointer is left out. The rows around this one have no such note and give an
        // empty text.
        QTest::newRow("dangling pointer, then a second note")
            << "1 NOTE @N9@|2 CONT no|1 NOTE Second|2 CONC  one" << 1 << "Second one";
        QTest::newRow("dangling pointer, then the record's end")
            << "2 NOTE @N9@|3 CONT no|1 DEAT" << 2 << "";
        QTest::newRow("pointer to the last record, without a trailer")
            << "1 NOTE @N3@" << 1 << "Last\nline";
        // The note as the file reads mended.
        QTest::newRow("l NOTE with its continuation") << "l NOTE x|2 CONT y" << 1 << "x\ny";
        QTest::newRow("a continuation with a mistyped level")
            << "1 NOTE x|\xEF\xBC\x92 CONT y|-2 CONC z" << 1 << "x\nyz";
        QTest::newRow("a wrapped part joins its line")
            << "1 NOTE Wohnte in der|Hauptstrasse 5|2 CONT bei|Familie Meier" << 1
            << "Wohnte in der Hauptstrasse 5\nbei Familie Meier";
        // The joined text gives the bare CONT a value, so here it does make a line, unlike the
        // bare CONT passed over above.
        QTest::newRow("a text after a bare CONT")
            << "1 NOTE Kinder:|2 CONT|0-3 Jahre" << 1 << "Kinder:\n0-3 Jahre";
        QTest::newRow("a value holding its tag again is whole")
            << "1 NOTE a 1 NOTE b|2 CONT c 2 CONT d" << 1 << "a 1 NOTE b\nc 2 CONT d";
        QTest::newRow("a record with a mistyped continuation and a wrapped part")
            << "1 NOTE @N4@" << 1 << "Erste\nZweite Zeile";
    }
    void collectNote() {
        QFETCH(QString, lines);
        QFETCH(int, level);
        QFETCH(QString, expected);
        const auto document = kvr::test::indexedDocument(
            "0 @I1@ INDI|" + lines +
            "|0 @N1@ NOTE Text one|1 CONT Text two|1 CHAN|2 DATE 2000|2 CONT not this|"
            "1 SOUR @S1@|0 @N2@ NOTE|1 CONC Text|0 @N4@ NOTE Erste|l CONT Zweite|Zeile|"
            "0 @N3@ NOTE Last|1 CONT line");
        QCOMPARE(kvr::collectNote(kvr::personSourcesOf(*document), 1, level),
                 withLineEnds(expected));
    }

    void composeNotes_data() {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("burial");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("starts");
        QTest::addColumn<QList<qint64>>("lengths");
        QTest::newRow("none") << QString() << QString() << QString() << QString() << QList<qint64>()
                              << QList<qint64>();
        QTest::newRow("birth only")
            << QString() << "Home" << QString() << "Bemerkungen Geburt:\nHome" << QList<qint64>{0}
            << QList<qint64>{19};
        // The second start counts each line end as one character: 19 for the heading, 1, "A", 1,
        // "B" and 1 make 24.
        QTest::newRow("person note with a line end, burial note")
            << "A\nB" << QString() << "C"
            << "Bemerkungen Person:\nA\nB\nBemerkungen Bestattung:\nC" << QList<qint64>{0, 24}
            << QList<qint64>{19, 23};
    }
    // Christening and death notes are left unset, so a heading for an empty note would show up in
    // the text and in both lists.
    void composeNotes() {
        QFETCH(QString, person);
        QFETCH(QString, birth);
        QFETCH(QString, burial);
        QFETCH(QString, text);
        QFETCH(QList<qint64>, starts);
        QFETCH(QList<qint64>, lengths);
        Datensatz summary;
        summary.setText(Field::Bemerkung, withLineEnds(person));
        summary.setText(Field::GeburtsBemerkung, birth);
        summary.setText(Field::BestattungsBemerkung, burial);
        const kvr::NotesText notes = kvr::composeNotes(summary, kHeadings);
        QCOMPARE(notes.text, withLineEnds(text));
        QCOMPARE(notes.Start, starts);
        QCOMPARE(notes.laenge, lengths);
    }
};

KVR_TEST(PersonNotesTest)
#include "PersonNotesTest.moc"
