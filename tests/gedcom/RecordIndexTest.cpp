/*
 * Checks the index that BuildRecordIndex makes from the lines of a GEDCOM file: top-level rows,
 * two dictionaries per record type giving a record's ordinal and line, person summaries, captions,
 * trailer and progress scale. Tests build a LineStore from a literal text, a generated list or a
 * corpus file, run the pass and compare the result, often flattened to a string by the helpers at
 * the top. The pass also edits the LineStore it is given by taking white space off line starts, so
 * a test that needs the untouched lines must copy them first.
 */
#include "KvrTest.h"
#include "TextLinesOf.h"

#include "GedcomTestHelpers.h"

#include "gedcom/OpenSteps.h"
#include "gedcom/RecordIndex.h"

#include <QRegularExpression>

using namespace kvr;
using kvr::test::linesOf;

namespace {

/// Top-level rows as "line" for a folder row and "line." for the trailer row.
QString rowsText(const RecordIndex& index) {
    QStringList out;
    for (const TopRow& row : index.rows)
        out.append(QString::number(row.line) + (row.folder ? "" : "."));
    return out.join(u' ');
}

/// Every dictionary entry as "key=ordinal@line", in type and file order.
QString entriesText(const RecordIndex& index) {
    QStringList out;
    for (int k = 0; k < kRecordTypeCount; ++k) {
        const RecordDictionary& ordinals = index.ordinals[k];
        const RecordDictionary& lines = index.lineIndexes[k];
        // The two dictionaries of a type must hold the same keys. A differing count adds words
        // that no expected text contains, so the comparison fails; a key without a line shows as
        // -1.
        if (ordinals.count() != lines.count())
            out.append(QStringLiteral("count mismatch"));
        for (const auto& entry : ordinals)
            out.append(QStringLiteral("%1=%2@%3")
                           .arg(entry.key)
                           .arg(entry.value)
                           .arg(lines.value(entry.key, -1)));
    }
    return out.join(u"; ");
}

/// Everything an index holds, the person summaries with every field, and the lines as the pass
/// left them.
QString wholeIndexText(const RecordIndex& index, const LineStore& lines) {
    QStringList out{rowsText(index), entriesText(index)};
    for (const Datensatz& person : index.Personendaten) {
        QStringList fields;
        for (int field = 0; field < Datensatz::kFieldCount; ++field)
            fields.append(person.text(Datensatz::Field(field)).toString());
        out.append(QStringLiteral("%1/%2:").arg(person.recordLine).arg(person.GEDCOMzeile) +
                   fields.join(u'|'));
    }
    for (const QString& caption : index.captions)
        out.append(caption);
    out.append(QString::number(index.trailer));
    // Includes the lines because stripping white space changes them and not the index, so a line
    // left out by one part would show up here.
    out.append(lines.toStringList().join(u'/'));
    return out.join(u'\n');
}

// Blank lines go first, so the line numbers that the corpus tests expect count the remaining
// lines, from 0.
QStringList loadCorpusLines(const QString& relative) {
    const QString text = QString::fromUtf8(kvr::test::readBytes(kvr::test::corpusPath(relative)));
    QStringList lines = kvr::test::textLinesOf(text);
    RemoveBlankLines(lines);
    return lines;
}

} // namespace

class RecordIndexTest : public QObject {
    Q_OBJECT
private slots:
    // The rows and entries columns use the notation of rowsText and entriesText. Lines and
    // ordinals count from 0, and ordinals start anew for each record type.
    void recordLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("entries");
        QTest::newRow("small file")
            << "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Given /Surname/\n0 @F1@ FAM\n"
               "1 HUSB @I1@\n0 TRLR"
            << "0 2 4 6."
            << "@F1@ FAM=0@4; @I1@ INDI=0@2";
        // The type is read right behind the pointer, so a note that ends in "@ FAM" stays a note,
        // and its text does not become part of the key.
        QTest::newRow("note text ending like another type")
            << "0 @N1@ NOTE see @ FAM\n0 @N2@ NOTE ends @ INDI\n0 @N3@ NOTE @ OBJE"
            << "0 1 2"
            << "@N1@ NOTE=0@0; @N2@ NOTE=1@1; @N3@ NOTE=2@2";
        QTest::newRow("note with text and bare note") << "0 @N1@ NOTE some text\n0 @N2@ NOTE"
                                                      << "0 1"
                                                      << "@N1@ NOTE=0@0; @N2@ NOTE=1@1";
        // Text after the type does no harm, so "INDI X" is an INDI. "IN DI" and "INDIVIDUAL" are
        // not, yet their lines still get folder rows, because a row depends on the level and not
        // on a known type.
        QTest::newRow("the type is the whole field after the pointer")
            << "0 @I1@ INDI X\n0 @F1@ FAM 2\n0 @SIMPLE@ IN DI\n0 @X@ INDIVIDUAL"
            << "0 1 2 3"
            << "@F1@ FAM=0@1; @I1@ INDI=0@0";
        // Types match in any case, and the key is stored with the type in capitals: "0 @F@ fam"
        // gives "@F@ FAM".
        QTest::newRow("all nine types, any case")
            << "0 @F@ fam\n0 @I@ Indi\n0 @O@ OBJE\n0 @N@ NOTE\n0 @R@ REPO\n0 @S@ sour\n"
               "0 @U@ SUBM\n0 @B@ SUBN\n0 @L@ _loc"
            << "0 1 2 3 4 5 6 7 8"
            << "@F@ FAM=0@0; @I@ INDI=0@1; @O@ OBJE=0@2; @N@ NOTE=0@3; @R@ REPO=0@4; "
               "@S@ SOUR=0@5; @U@ SUBM=0@6; @B@ SUBN=0@7; @L@ _LOC=0@8";
        QTest::newRow("trailing blanks and indentation") << "  0 @I1@ INDI   \n\t0 @I2@ INDI\t"
                                                         << "0 1"
                                                         << "@I1@ INDI=0@0; @I2@ INDI=1@1";
        QTest::newRow("the last trailer ends the pass, in any case")
            << "0 HEAD\n0 TRLR\n0 @I1@ INDI\n0 trlr"
            << "0 1 2 3."
            << "@I1@ INDI=0@2";
        // The record behind the trailer gets neither a row nor an entry.
        QTest::newRow("trailer with blanks around it") << "0 HEAD\n  0 TRLR  \n0 @I1@ INDI"
                                                       << "0 1."
                                                       << "";
        QTest::newRow("no trailer: last row is a folder") << "0 HEAD\n1 X\n0 @S1@ SOUR"
                                                          << "0 2"
                                                          << "@S1@ SOUR=0@2";
        QTest::newRow("line without a number before every line is a row of no folder")
            << "plain text\n\n1 X\n   "
            << "0. 1."
            << "";
        // A number does not make a record line by itself: "1900 MEIER" and "-1 X" stay inside the
        // record above, like plain text.
        QTest::newRow("line without a number in a record is none")
            << "0 @I1@ INDI\nAmbassador\n1900 MEIER\n-1 X\n0 @I2@ INDI"
            << "0 4"
            << "@I1@ INDI=0@0; @I2@ INDI=1@4";
        QTest::newRow("levels as read")
            << QString::fromUtf8("0.5 @I1@ INDI\n-1 @I2@ INDI\n00 @I3@ INDI\n-0 @I4@ INDI\n"
                                 "2 @I5@ INDI\n+0 @I6@ INDI\n\xEF\xBC\x90 @I7@ INDI\n"
                                 "+1 @I8@ INDI\n01 @I9@ INDI\n1.5 @I10@ INDI")
            << "0 2 5 6"
            << "@I1@ INDI=0@0; @I3@ INDI=1@2; @I6@ INDI=2@5; @I7@ INDI=3@6";
        // Twenty nines do not fit in 64 bits. The line then counts as having no level and gets a
        // row of no folder.
        QTest::newRow("huge level") << "99999999999999999999 @I1@ INDI\n0 HEAD"
                                    << "0. 1"
                                    << "";
        QTest::newRow("a level-1 TRLR is no trailer, a level-0 one with text behind is")
            << "0 HEAD\n1 TRLR\n0 TRLR X\n0 @I1@ INDI"
            << "0 2."
            << "";
        // The first character is the letter O, not a zero; the line is still taken as the trailer.
        QTest::newRow("a mistyped trailer ends the pass") << "0 HEAD\nO TRLR\n0 @I1@ INDI"
                                                          << "0 1."
                                                          << "";
        // The pointer may hold a blank but must not be empty, and a blank has to follow its second
        // @. The last three lines fail this, so they get rows but no entries.
        QTest::newRow("a cross-reference ends at its second @")
            << "0 @I 1@ INDI\n0 @@ INDI\n0 @ INDI\n0 @I2@x INDI"
            << "0 1 2 3"
            << "@I 1@ INDI=0@0";
        QTest::newRow("byte-order mark before the header") << QString(QChar(0xFEFF)) + "0 HEAD"
                                                           << "0"
                                                           << "";
        QTest::newRow("text before the header on the first line; a text belongs to the line above")
            << "xyz 0 HEAD\n1 NOTE x\nAmbassador\n0 @I1@ INDI"
            << "0. 3"
            << "@I1@ INDI=0@3";
        QTest::newRow("bytes of another encoding before the header")
            << QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBF"
                                 "0 HEAD\n1 NOTE x\n0 @I1@ INDI")
            << "0 2"
            << "@I1@ INDI=0@2";
        QTest::newRow("a header that a note record names is none")
            << "0 @N1@ NOTE 0 HEAD aches\n0 HEAD\n0 @I1@ INDI"
            << "0 1 2"
            << "@I1@ INDI=0@2; @N1@ NOTE=0@0";
    }
    void recordLines() {
        QFETCH(QString, text);
        QFETCH(QString, rows);
        QFETCH(QString, entries);
        kvr::LineStore lines = linesOf(text);
        const RecordIndex index = BuildRecordIndex(lines);
        QCOMPARE(rowsText(index), rows);
        QCOMPARE(entriesText(index), entries);
        QVERIFY(!index.aborted);
    }

    void partsGiveTheOnePartResult_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty file") << QString();
        QTest::newRow("file of one record") << "0 @I1@ INDI\n1 NAME Ann /Bee/\n1 BIRT\n"
                                               "2 DATE 1 JAN 1900\n2 PLAC Here\n1 SEX F";
        // These 17 lines exceed each part size tried below, and their level 2 and 3 lines have
        // meaning only under the lines above them, such as a DATE under DEAT or BURI.
        QTest::newRow("records across boundaries")
            << "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Bee/\n1 DEAT\n2 DATE 1901\n"
               "3 TIME 12:00\n2 DATE 1902\n0 @F1@ FAM\n1 HUSB @I2@\n0 @I2@ INDI\n1 SEX M\n"
               "1 BURI\n2 DATE 1950\n1 CREM\n2 DATE 1951\n0 TRLR";
        // When results are joined, a repeat in a later part has to replace the value but keep the
        // first position and spelling, and ordinals must count on across parts.
        QTest::newRow("repeated keys in different parts")
            << "0 @A@ INDI\n1 NAME A /One/\n0 @B@ FAM\n0 @a@ INDI\n1 NAME A /Two/\n0 @B@ fam\n"
               "0 @N@ NOTE x\n0 @n@ NOTE y";
        QTest::newRow("first trailer ends the pass")
            << "  0 HEAD\n0 @I1@ INDI\n  1 NAME X /Y/\n0 TRLR\n0 @I2@ INDI\n  1 NAME Z /W/\n"
               "0 TRLR\n  0 @F9@ FAM";
        QTest::newRow("indented lines and lines without a level")
            << "\t0 @I1@ INDI\n   1 BIRT\n  2 DATE 5 MAY 1800\ntext\n 1 CHR\n\t2 DATE 1801\n"
               "0 @S1@ SOUR\n   \n2 DATE 1802";
    }
    void partsGiveTheOnePartResult() {
        QFETCH(QString, text);
        // An empty text stands for a file without lines, so it becomes an empty store directly.
        const LineStore original = text.isEmpty() ? LineStore() : LineStore(linesOf(text));
        LineStore whole = original;
        // A part size one above the line count puts the lines in a single part and is not zero for
        // an empty file.
        const RecordIndex onePart = BuildRecordIndex(whole, {}, IndexParts{original.size() + 1});
        const QString expected = wholeIndexText(onePart, whole);
        for (const qsizetype partLines : {1, 2, 3, 5}) {
            // Each run starts from the original again, because the run before has stripped the
            // lines it was given.
            LineStore lines = original;
            const RecordIndex parted = BuildRecordIndex(lines, {}, IndexParts{partLines, 1});
            QCOMPARE(wholeIndexText(parted, lines), expected);
        }
    }

    void captionsCountDistinctKeys() {
        KVR_REQUIRE_CORPUS();
        kvr::LineStore lines = loadCorpusLines("malformed/duplicate-xref.ged");
        // The figures below depend on this exact corpus file, so its size and a known line are
        // checked first.
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.at(10), QStringLiteral("0 @I1@ INDI"));
        const RecordIndex index = BuildRecordIndex(lines);
        QCOMPARE(index.captions[int(RecordType::INDI)], QStringLiteral("INDI (1)"));
        QCOMPARE(index.captions[int(RecordType::FAM)], QStringLiteral("FAM (1)"));
        QCOMPARE(index.captions[int(RecordType::NOTE)], QStringLiteral("NOTE (0)"));
        QVERIFY(index.enabled[int(RecordType::INDI)]);
        QVERIFY(!index.enabled[int(RecordType::NOTE)]);
        // Three record lines share one key: the later line and ordinal win, and the ordinal
        // still points at that record's summary.
        QCOMPARE(index.Personendaten.size(), 4);
        const qint64 ordinal = index.ordinal(RecordType::INDI).value(u"@I1@ INDI", -1);
        QCOMPARE(ordinal, 2);
        QCOMPARE(index.lineIndex(RecordType::INDI).value(u"@I1@ INDI", -1), 10);
        QCOMPARE(index.Personendaten.at(ordinal + 1).GEDCOMzeile, 11);
        QCOMPARE(index.Personendaten.at(ordinal + 1).Vornamen().toString(),
                 QStringLiteral("Third Person With Same XRef"));
        QCOMPARE(index.ordinal(RecordType::FAM).value(u"@F1@ FAM", -1), 1);
        QCOMPARE(index.lineIndex(RecordType::FAM).value(u"@F1@ FAM", -1), 15);
    }

    // Ordinals count record lines and not distinct keys. The repeat moves A from 0 to 2 and C gets
    // 3, although C is third among three keys. An ordinal therefore must not be taken for a
    // position in the dictionary; C's summary is at 3 + 1.
    void ordinalsFollowSummariesAfterARepeat() {
        kvr::LineStore lines = linesOf("0 @A@ INDI\n0 @B@ INDI\n0 @A@ INDI\n0 @C@ INDI\n"
                                       "1 NAME Cee /C/");
        const RecordIndex index = BuildRecordIndex(lines);
        QCOMPARE(index.ordinal(RecordType::INDI).count(), 3);
        QCOMPARE(index.ordinal(RecordType::INDI).value(u"@C@ INDI", -1), 3);
        QCOMPARE(index.Personendaten.at(4).Indexnummer().toString(), QStringLiteral("@C@"));
        QCOMPARE(index.Personendaten.at(4).Nachname().toString(), QStringLiteral("C"));
        QCOMPARE(index.ordinal(RecordType::INDI).value(u"@A@ INDI", -1), 2);
        QCOMPARE(index.ordinal(RecordType::INDI).keys(),
                 QStringList({"@A@ INDI", "@B@ INDI", "@C@ INDI"}));
    }

    void keysIgnoreCase() {
        KVR_REQUIRE_CORPUS();
        kvr::LineStore lines = loadCorpusLines("edge-cases/xref-case.ged");
        QCOMPARE(lines.size(), 14);
        const RecordIndex index = BuildRecordIndex(lines);
        QCOMPARE(index.lineIndex(RecordType::SUBM).value(u"@test@ SUBM", -1), 7);
        QCOMPARE(index.lineIndex(RecordType::NOTE).value(u"@NOTE@ NOTE", -1), 11);
        QCOMPARE(index.lineIndex(RecordType::NOTE).value(u"@note REF@ note", -1), 12);
        // Lookups ignore case, but the stored key keeps the spelling of the file.
        QCOMPARE(index.lineIndex(RecordType::NOTE).keyAt(0), QStringLiteral("@NoTe@ NOTE"));
        QCOMPARE(index.captions[int(RecordType::NOTE)], QStringLiteral("NOTE (2)"));
    }

    void leadingWhiteSpaceRemovedUpToTheTrailer() {
        kvr::LineStore lines = linesOf("  0 HEAD\n\t1 SEX M  \n   0 TRLR\n  1 AFTER\n \t");
        const RecordIndex index = BuildRecordIndex(lines);
        QCOMPARE(lines.toStringList(),
                 QStringList({"0 HEAD", "1 SEX M  ", "0 TRLR", "  1 AFTER", " \t"}));
        QCOMPARE(index.trailer, 2);
    }

    void nothingToIndex() {
        kvr::LineStore none;
        const RecordIndex empty = BuildRecordIndex(none);
        QVERIFY(empty.rows.isEmpty());
        // Even an empty file has the one empty summary at index 0, which is why code that walks
        // the persons starts at 1.
        QCOMPARE(empty.Personendaten.size(), 1);
        QVERIFY(empty.Personendaten.at(0).isEmpty());
        QCOMPARE(empty.progress.maximum, 0);
        QCOMPARE(empty.trailer, -1);
        for (int k = 0; k < kRecordTypeCount; ++k) {
            QVERIFY(empty.captions[k].endsWith(QStringLiteral(" (0)")));
            QVERIFY(!empty.enabled[k]);
        }
        QCOMPARE(empty.captions[int(RecordType::LOC)], QStringLiteral("_LOC (0)"));

        // A welcome text: every line, the empty ones too, is a row of its own, none a folder.
        kvr::LineStore welcome = linesOf("Welcome\n\nto the program.\n");
        // The text ends with a line break, so there is a fourth, empty line, and it gets row 3.
        const RecordIndex rows = BuildRecordIndex(welcome);
        QCOMPARE(rowsText(rows), QStringLiteral("0. 1. 2. 3."));
        QCOMPARE(entriesText(rows), QString());
    }

    // The divisor grows by factors of ten until the last line index divided by it is below 30000.
    // So 299999 gives 29999 with divisor 10, while 300000 would give 30000 and needs 100, which
    // gives 3000. An empty file has last index -1 and maximum 0.
    void progressScale_data() {
        QTest::addColumn<qint64>("last");
        QTest::addColumn<qint64>("divisor");
        QTest::addColumn<qint64>("maximum");
        QTest::newRow("empty") << qint64(-1) << qint64(1) << qint64(0);
        QTest::newRow("one line") << qint64(0) << qint64(1) << qint64(0);
        QTest::newRow("29999") << qint64(29999) << qint64(1) << qint64(29999);
        QTest::newRow("30000") << qint64(30000) << qint64(10) << qint64(3000);
        QTest::newRow("299999") << qint64(299999) << qint64(10) << qint64(29999);
        QTest::newRow("300000") << qint64(300000) << qint64(100) << qint64(3000);
        // Dividing by 10^14 would still give 92233, so the divisor goes on to 10^15 and the
        // maximum is 9223.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << qint64(1000000000000000)
                                 << qint64(9223);
    }
    void progressScale() {
        QFETCH(qint64, last);
        QFETCH(qint64, divisor);
        QFETCH(qint64, maximum);
        const ProgressScale scale = progressScaleFor(last);
        QCOMPARE(scale.divisor, divisor);
        QCOMPARE(scale.maximum, maximum);
    }

    void passReportsProgressAndStops() {
        // 30001 lines make the last index 30000, the smallest that needs divisor 10.
        kvr::LineStore lines = QStringList(30001, QStringLiteral("1 X"));
        // Starts at -1, so the 3000 read afterwards must come from the pass. The hooks hold only
        // pointers, so both atomics have to outlive the calls that use them.
        std::atomic<qint64> value = -1;
        IndexProgress hooks;
        hooks.value = &value;
        const RecordIndex index = BuildRecordIndex(lines, hooks);
        QCOMPARE(index.progress.divisor, 10);
        QCOMPARE(index.progress.maximum, 3000);
        QCOMPARE(value.load(), 3000);

        // The flag is set before the pass starts, so the pass must give up with no rows and say so
        // in aborted.
        std::atomic<bool> abort = true;
        hooks.abort = &abort;
        kvr::LineStore indented = QStringList(3, QStringLiteral("  0 HEAD"));
        const RecordIndex stopped = BuildRecordIndex(indented, hooks);
        QVERIFY(stopped.aborted);
        QVERIFY(stopped.rows.isEmpty());
    }

    void badInputGetsAResult() {
        QByteArray binary;
        // 37 is odd, so the products run through each of the 256 byte values, 16 times over 4096
        // steps, line breaks and nulls included. No person may come of it, which leaves the one
        // empty summary.
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 37) % 256));
        kvr::LineStore lines = kvr::test::textLinesOf(QString::fromLatin1(binary));
        const RecordIndex fromBinary = BuildRecordIndex(lines);
        QCOMPARE(fromBinary.Personendaten.size(), 1);

        // The surname stands behind two million characters and must still be found.
        kvr::LineStore huge = QStringList{QStringLiteral("0 @I1@ INDI"),
                                          QStringLiteral("1 NAME ") + QString(2'000'000, u'x') +
                                              QStringLiteral(" /Y/")};
        const RecordIndex fromHuge = BuildRecordIndex(huge);
        QCOMPARE(fromHuge.Personendaten.at(1).Nachname().toString(), QStringLiteral("Y"));

        // A file without any line end is one line; an empty file has none.
        QStringList oneLine = kvr::test::textLinesOf(u"0 @I1@ INDI 1 NAME A /B/");
        QCOMPARE(RemoveBlankLines(oneLine), 0);
        kvr::LineStore oneLineStore = oneLine;
        // The NAME text is on the record's own line here, so there is one folder row and nothing
        // below it.
        QCOMPARE(rowsText(BuildRecordIndex(oneLineStore)), QStringLiteral("0"));
        QStringList noLine = kvr::test::textLinesOf(QStringView());
        QCOMPARE(RemoveBlankLines(noLine), 0);
        kvr::LineStore noLineStore = noLine;
        QVERIFY(BuildRecordIndex(noLineStore).rows.isEmpty());
    }

    void oneSummaryPerIndividualRecordLine() {
        KVR_REQUIRE_CORPUS();
        kvr::LineStore lines = loadCorpusLines("gedcom-5.5/pres2020.ged");
        QVERIFY(lines.size() > 10000);
        // Taken before the pass, so that the expected list is worked out from lines the pass has
        // not changed.
        const QStringList original = lines.toStringList();
        const RecordIndex index = BuildRecordIndex(lines);
        // A second, simpler reading of record lines to compare with the pass. It allows white
        // space at both ends and a pointer without an @ inside.
        const QRegularExpression recordLine(QStringLiteral("^\\s*0 @([^@]*)@ INDI\\s*$"));
        QStringList expected;
        for (const QString& line : original) {
            if (line.trimmed() == QStringLiteral("0 TRLR"))
                break;
            const QRegularExpressionMatch match = recordLine.match(line);
            if (match.hasMatch())
                expected.append(u'@' + match.captured(1) + u'@');
        }
        // Guards against an empty or broken expected list, with which the comparison below would
        // prove little.
        QVERIFY(expected.size() > 2000);
        QStringList found;
        for (qsizetype n = 1; n < index.Personendaten.size(); ++n) {
            const Datensatz& person = index.Personendaten.at(n);
            found.append(person.Indexnummer().toString());
            // GEDCOMzeile is above 0 when the person has a NAME line, which then must be the line
            // it points to; other persons are left out of this check.
            if (person.GEDCOMzeile > 0)
                QVERIFY(lines.at(person.GEDCOMzeile).startsWith(QStringLiteral("1 NAME ")));
        }
        QCOMPARE(found, expected);
        // Equal counts also mean that no INDI key repeats in this file, since a repeat would add a
        // summary but no dictionary entry.
        QCOMPARE(index.lineIndex(RecordType::INDI).count(), expected.size());
        QVERIFY(index.trailer == lines.size() - 1);
    }
};

KVR_TEST(RecordIndexTest)
#include "RecordIndexTest.moc"
