/*
 * Checks the short summary that building the record index makes for each person: cross-reference,
 * names, name line, sex and the dates of birth, christening, death and burial. Most cases are rows
 * of one table: a small file goes in, the index is built, and the summaries are written as one
 * text for comparison. The remaining tests cover the fields that stay empty, the record lines, the
 * trimming of the caller's lines and the setting of a single field. Line numbers are counted from
 * zero throughout.
 */
#include "KvrTest.h"

#include "GedcomTestHelpers.h"

#include "gedcom/RecordIndex.h"

using namespace kvr;
using kvr::test::linesOf;

namespace {

/// Each summary as "xref|given|surname|name line|sex|birth|christening|death|burial".
QString summariesText(const RecordIndex& index) {
    QStringList out;
    // Persons start at entry 1, so a file with one person has two entries. Without a person the
    // result is an empty text.
    for (qsizetype n = 1; n < index.Personendaten.size(); ++n) {
        const Datensatz& p = index.Personendaten.at(n);
        out.append(QStringList{
            p.Indexnummer().toString(), p.Vornamen().toString(), p.Nachname().toString(),
            QString::number(p.GEDCOMzeile), p.Geschlecht().toString(), p.Geburtsdatum().toString(),
            p.Taufdatum().toString(), p.Sterbedatum().toString(), p.Bestattungsdatum().toString()}
                       .join(u'|'));
    }
    return out.join(u"; ");
}

} // namespace

class PersonSummaryTest : public QObject {
    Q_OBJECT
private slots:
    // The number in each expected summary is the index of the name line used, or 0 if there is
    // none; 0 is free for this because the person's record line always comes before its name line.
    void rules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("summaries");
        // The given name ends at the first slash and keeps the blank before it, hence "Given ".
        // The DEAT line has a value but no date below it, so the death field stays empty.
        QTest::newRow("names, sex and a birth date")
            << "0 @I1@ INDI\n1 NAME Given /Surname/\n1 SEX M\n1 BIRT\n2 PLAC Town\n"
               "2 DATE 1 JAN 1900\n1 DEAT Y\n0 TRLR"
            << "@I1@|Given |Surname|1|M|1 JAN 1900|||";
        QTest::newRow("the last name line wins")
            << "0 @I1@ INDI\n1 NAME Anna /Alt/\n1 NAME Berta /Neu/"
            << "@I1@|Berta |Neu|2|||||";
        // Only text before the first slash is a given name, so what follows the surname is not
        // taken up.
        QTest::newRow("surname first") << "0 @I1@ INDI\n1 NAME /Surname/ Given"
                                       << "@I1@||Surname|1|||||";
        QTest::newRow("no slash") << "0 @I1@ INDI\n1 NAME Anna Maria"
                                  << "@I1@|Anna Maria||1|||||";
        // A NAME line without a value replaces neither the names nor the line number found before.
        QTest::newRow("bare name line is no name line") << "0 @I1@ INDI\n1 NAME Anna /A/\n1 NAME"
                                                        << "@I1@|Anna |A|1|||||";
        // Tags match in either case, but the value is kept as written: the sex stays "f".
        QTest::newRow("tags in lower case") << "0 @I1@ INDI\n1 name Anna /Berg/\n1 sex f\n"
                                               "1 birt\n2 date 1900"
                                            << "@I1@|Anna |Berg|1|f|1900|||";
        QTest::newRow("sex trimmed") << "0 @I1@ INDI\n1 SEX  F   "
                                     << "@I1@|||0|F||||";
        QTest::newRow("adult christening counts") << "0 @I1@ INDI\n1 CHRA\n2 DATE 5 MAY 1800"
                                                  << "@I1@|||0|||5 MAY 1800||";
        // CHR wins wherever it stands: it replaces the date of the CHRA before it, and the CHRA
        // behind it changes nothing.
        QTest::newRow("christening and adult christening: the christening's date")
            << "0 @I1@ INDI\n1 CHRA\n2 DATE 5 MAY 1930\n1 CHR\n2 DATE 3 MAR 1900\n"
               "1 CHRA\n2 DATE 6 JUN 1931"
            << "@I1@|||0|||3 MAR 1900||";
        // The CHR line itself decides, not its date, so the field stays empty although a date is
        // at hand.
        QTest::newRow("a christening without date keeps out the adult christening's")
            << "0 @I1@ INDI\n1 CHR\n2 PLAC X\n1 CHRA\n2 DATE 5 MAY 1930"
            << "@I1@|||0|||||";
        // Each tag here begins like a known one; matching by prefix would fill the fields.
        QTest::newRow("tags are whole")
            << "0 @I1@ INDI\n1 BIRTH_X\n2 DATE 1900\n1 CHRX\n2 DATE 1901\n1 DEATH\n"
               "2 DATE 1902\n1 BURIED\n2 DATE 1903\n1 CREMATION\n2 DATE 1904\n"
               "1 NAMES A /B/\n1 SEXES M"
            << "@I1@|||0|||||";
        QTest::newRow("a level written with a leading zero")
            << "0 @I1@ INDI\n01 NAME A /B/\n01 BIRT\n2 DATE 1900"
            << "@I1@|A |B|1||1900|||";
        // BURI and CREM share one field and the later date wins.
        QTest::newRow("burial then cremation")
            << "0 @I1@ INDI\n1 BURI\n2 DATE 1950\n1 CREM\n2 DATE 1951"
            << "@I1@|||0|||||1951";
        // Unlike CHR, an event without a date takes nothing away here, so the date of the
        // cremation stays.
        QTest::newRow("cremation then burial without date")
            << "0 @I1@ INDI\n1 CREM\n2 DATE 1951\n1 BURI\n2 PLAC X"
            << "@I1@|||0|||||1951";
        // The line that ends an event must still be read for itself, or the name would be lost.
        QTest::newRow("event directly followed by a level-1 line")
            << "0 @I1@ INDI\n1 BIRT\n1 NAME A /B/"
            << "@I1@|A |B|2|||||";
        // The same holds for a record line that ends an event: it has to open the next person.
        QTest::newRow("event directly followed by the next record")
            << "0 @I1@ INDI\n1 DEAT\n0 @I2@ INDI\n1 SEX F"
            << "@I1@|||0|||||; @I2@|||0|F||||";
        QTest::newRow("indented lines below the event")
            << "0 @I1@ INDI\n1 BIRT\n   2 DATE 2 FEB 1902\n\t2 PLAC x\n  1 SEX M"
            << "@I1@|||0|M|2 FEB 1902|||";
        // The date at level 4 belongs to the cited source and not to the birth.
        QTest::newRow("only level-2 dates count")
            << "0 @I1@ INDI\n1 BIRT\n2 SOUR @S1@\n3 DATA\n4 DATE 1 JAN 1800\n1 SEX M"
            << "@I1@|||0|M||||";
        // Within the first DEAT 1901 replaces 1900; the second DEAT has no date and leaves 1901
        // standing.
        QTest::newRow("last date of an event wins, a later event needs a date")
            << "0 @I1@ INDI\n1 DEAT\n2 DATE 1900\n2 DATE 1901\n1 DEAT\n2 PLAC Y"
            << "@I1@|||0||||1901|";
        // The sex is trimmed, a date is not: both blanks behind 1900 stay.
        QTest::newRow("date keeps trailing blanks") << "0 @I1@ INDI\n1 BIRT\n2 DATE 1900  "
                                                    << "@I1@|||0||1900  |||";
        QTest::newRow("date at the end of the lines") << "0 @I1@ INDI\n1 DEAT\n2 DATE 1950"
                                                      << "@I1@|||0||||1950|";
        // An empty DATE line counts as no date, so the second BIRT does not clear 1900.
        QTest::newRow("empty date line") << "0 @I1@ INDI\n1 BIRT\n2 DATE 1900\n1 BIRT\n2 DATE "
                                         << "@I1@|||0||1900|||";
        // The record is no person, so no summary is made and its lines reach none.
        QTest::newRow("lines of a family record")
            << "0 @F1@ FAM\n1 NAME X /Y/\n1 SEX M\n1 BIRT\n2 DATE 1900"
            << "";
        QTest::newRow("level-2 lines of a person") << "0 @I1@ INDI\n2 NAME X /Y/\n2 SEX M\n2 BIRT"
                                                   << "@I1@|||0|||||";
        // A sign is passed over and a fraction cut off: +1, -1 and 1.5 read as level 1, 0.5 as
        // level 0. The three bytes in the last record are a full-width zero in UTF-8, which also
        // opens a record. Karl's name is at index 7.
        QTest::newRow("levels read as every reader reads them")
            << QString::fromUtf8("0 @I1@ INDI\n+1 SEX F\n1 BIRT\n2 DATE 1900\n1.5 CHR\n"
                                 "2 DATE 1901\n0.5 @I2@ INDI\n01 NAME Karl /Berg/\n-1 SEX M\n"
                                 "\xEF\xBC\x90 @I3@ INDI\n1 SEX M")
            << "@I1@|||0|F|1900|1901||; @I2@|Karl |Berg|7|M||||; @I3@|||0|M||||";
        // A small l reads as 1 and a capital O as 0. Taken as plain text, the DEAT line would
        // leave 1950 to the birth above it, and Karl's lines would fall to Anna.
        QTest::newRow("a mistyped line is read as the line it stands for")
            << "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 BIRT\n2 DATE 1900\nl DEAT\n2 DATE 1950\n"
               "O @I2@ INDI\n1 NAME Karl /Fremd/\n1 SEX M"
            << "@I1@|Anna |Berg|1||1900||1950|; @I2@|Karl |Fremd|7|M||||";
        // A text belongs to the line above it, as the mended file reads it.
        QTest::newRow("a text ends no person")
            << "0 @I1@ INDI\nstray text\n1 SEX M\n-1 SEX F\n1900 MEIER\n1 NAME Karl /Berg/"
            << "@I1@|Karl |Berg|5|F||||";
        // The second half of the name is joined with a blank, and the name line stays 1, where the
        // name begins. The stray lines behind the date do not become part of it, and "0-3 Jahre"
        // opens no record, so the sex still reaches this person.
        QTest::newRow("a name wrapped onto a line of its own, a date's stray lines")
            << "0 @I1@ INDI\n1 NAME Karl\nFriedrich /Meier/\n1 BIRT\n2 DATE 1 JAN\n1900\n"
               "0-3 Jahre\n1 SEX M"
            << "@I1@|Karl Friedrich |Meier|1|M|1 JAN|||";
        // The text between BIRT and its date leaves the event open, so 1900 still counts as the
        // birth date.
        QTest::newRow("a line without a number ends no event")
            << "0 @I1@ INDI\n1 BIRT\nin Essen\n2 DATE 1900\n1 SEX M"
            << "@I1@|||0|M|1900|||";
        QTest::newRow("a person record with text behind the type")
            << "0 @I1@ INDI X\n1 SEX M\n0 @I2@ INDI\n1 SEX F"
            << "@I1@|||0|M||||; @I2@|||0|F||||";
        // The trailer counts although it is indented, and the date behind it must not reach the
        // BIRT before it.
        QTest::newRow("scan stops at the trailer") << "0 @I1@ INDI\n1 BIRT\n  0 TRLR\n2 DATE 1900"
                                                   << "@I1@|||0|||||";
        // The level has twenty digits and exceeds 64 bits. It must count as deeper than 2: neither
        // its date is taken nor the event ended, so 1900 is still found.
        QTest::newRow("huge level below an event")
            << "0 @I1@ INDI\n1 BIRT\n99999999999999999999 DATE 1\n2 DATE 1900\n1 SEX M"
            << "@I1@|||0|M|1900|||";
    }
    void rules() {
        QFETCH(QString, text);
        QFETCH(QString, summaries);
        kvr::LineStore lines = linesOf(text);
        const RecordIndex index = BuildRecordIndex(lines);
        QCOMPARE(summariesText(index), summaries);
    }

    // The record has an occupation, a religion, a place, notes and a title, yet building the index
    // leaves their fields empty. The names are checked as well, to show that the person was read
    // at all.
    void otherFieldsStayEmpty() {
        kvr::LineStore lines = linesOf("0 @I1@ INDI\n1 NAME A /B/\n1 OCCU Baker\n1 RELI X\n"
                                       "1 BIRT\n2 PLAC Town\n2 NOTE n\n1 NOTE note\n1 TITL Dr.");
        const RecordIndex index = BuildRecordIndex(lines);
        QCOMPARE(index.Personendaten.size(), 2);
        const Datensatz& p = index.Personendaten.at(1);
        using Field = Datensatz::Field;
        for (const Field field :
             {Field::Bemerkung, Field::Beruf, Field::BestattungsBemerkung, Field::Bestattungsort,
              Field::GeburtsBemerkung, Field::Geburtsort, Field::Religion, Field::SterbeBemerkung,
              Field::Sterbeort, Field::TaufBemerkung, Field::Taufort, Field::Titel})
            QVERIFY(p.text(field).isEmpty());
        QCOMPARE(p.Vornamen().toString(), QStringLiteral("A "));
        QCOMPARE(p.Nachname().toString(), QStringLiteral("B"));
    }

    // Two records with the same key get an entry each, in file order, and the family between them
    // gets none. The record lines are therefore 1, 4 and 5.
    void recordLinesOfRepeatedKeys() {
        kvr::LineStore lines =
            linesOf("0 HEAD\n0 @I1@ INDI\n1 SEX M\n0 @F1@ FAM\n0 @I1@ INDI\n0 @I2@ INDI");
        const RecordIndex index = BuildRecordIndex(lines);
        QCOMPARE(index.Personendaten.size(), 4);
        QCOMPARE(index.Personendaten.at(1).recordLine, 1);
        QCOMPARE(index.Personendaten.at(2).recordLine, 4);
        QCOMPARE(index.Personendaten.at(3).recordLine, 5);
    }

    void scannedLinesAreStoredTrimmed() {
        kvr::LineStore lines =
            linesOf("0 @I1@ INDI\n 1 BIRT\n   2 DATE 1900\n\t 3 SOUR x\n 1 SEX M");
        // The index is not needed here; the test looks at what building it does to the caller's
        // lines, which lose their leading blanks and tabs.
        BuildRecordIndex(lines);
        QCOMPARE(lines.toStringList(),
                 QStringList({"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "3 SOUR x", "1 SEX M"}));
    }

    void newSummaryIsEmpty() {
        const Datensatz fresh;
        QVERIFY(fresh.isEmpty());
        for (int field = 0; field < Datensatz::kFieldCount; ++field)
            QVERIFY(fresh.text(Datensatz::Field(field)).isEmpty());
        QCOMPARE(fresh.GEDCOMzeile, 0);
    }

    void setTextChangesOneField_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("first field") << int(Datensatz::Field::Bemerkung) << "note";
        QTest::newRow("a middle field set empty") << int(Datensatz::Field::Geschlecht) << "";
        // A text longer than the old one moves whatever is stored behind it, so the fields that
        // follow are the ones at risk.
        QTest::newRow("a middle field grows")
            << int(Datensatz::Field::Indexnummer) << "@a much longer cross-reference@";
        QTest::newRow("last field") << int(Datensatz::Field::Vornamen) << "Anna Maria";
        // The pair takes two UTF-16 units and the lone surrogate one. A lone surrogate has no
        // valid UTF-8 form, so it survives only if the units are kept as they are.
        QTest::newRow("a surrogate pair and a lone surrogate")
            << int(Datensatz::Field::Nachname) << QString::fromUcs4(U"𐐀") + QChar(0xDC80);
    }
    void setTextChangesOneField() {
        QFETCH(int, field);
        QFETCH(QString, text);
        // Each field holds its own name first, so that a shifted boundary shows.
        Datensatz::Texts names;
        QStringList stored;
        for (int k = 0; k < Datensatz::kFieldCount; ++k)
            stored.append(QStringLiteral("field %1").arg(k));
        // `stored` gives the fields their first texts and later serves as the list of expected
        // ones.
        for (int k = 0; k < Datensatz::kFieldCount; ++k)
            names[std::size_t(k)] = stored.at(k);
        Datensatz person(names);
        // A number other than the default 0, so that a reset by `setText` would show.
        person.GEDCOMzeile = 9;
        person.setText(Datensatz::Field(field), text);
        // Only this entry changes; the loop below then proves that the other fields kept their
        // texts.
        stored[field] = text;
        for (int k = 0; k < Datensatz::kFieldCount; ++k)
            QCOMPARE(person.text(Datensatz::Field(k)).toString(), stored.at(k));
        QCOMPARE(person.GEDCOMzeile, 9);
        // A field set to a text of its own summary.
        person.setText(Datensatz::Field::Titel, person.text(Datensatz::Field::Vornamen));
        // In the row that sets Vornamen the title must become "Anna Maria"; in the other rows it
        // takes the "field" text that Vornamen began with.
        QCOMPARE(person.Titel().toString(), stored.at(int(Datensatz::Field::Vornamen)));
    }
};

// As the class is declared in this .cpp file, its meta-object code is included below it.
KVR_TEST(PersonSummaryTest)
#include "PersonSummaryTest.moc"
