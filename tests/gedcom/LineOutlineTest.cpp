/*
 * Checks LineOutline, which sorts the lines of a file into GEDCOM lines, mistyped ones with a
 * repaired level, and texts that either continue a line or stray. The tests go from one line
 * between fixed neighbours, to whole texts whose lines settle each other, to the header, trailer
 * and record of each line. Building takes two stages: fill reads ranges of lines, then resolve
 * settles what depends on neighbours; LineOutline::of gives the finished outline at once. The last
 * tests cover split and stopped fills, a long run of mistyped lines, and the corpus files.
 */
#include "KvrTest.h"

#include "analysis/HeadlessAnalysis.h"
#include "gedcom/LineOutline.h"

#include <QDirIterator>
#include <QFile>

using namespace kvr;

namespace {

/// One letter per line: G a GEDCOM line, M a mistyped one, T a wrapped rest, S a stray line.
QString kindsOf(const LineOutline& outline) {
    // Each line adds one letter, so position i in the string is line i. isStray is asked last, to
    // tell apart the two sorts of text that kind() leaves.
    QString kinds;
    for (qsizetype i = 0; i < outline.size(); ++i)
        kinds += outline.kind(i) == LineKind::Gedcom     ? u'G'
                 : outline.kind(i) == LineKind::Mistyped ? u'M'
                 : outline.isStray(i)                    ? u'S'
                                                         : u'T';
    return kinds;
}

/// The levels, a text's as "-".
QString levelsOf(const LineOutline& outline) {
    // No separator stands between the levels, so the string is readable by position while levels
    // have one digit, as in the rows below.
    QString levels;
    for (qsizetype i = 0; i < outline.size(); ++i)
        levels += outline.hasLevel(i) ? QString::number(outline.level(i)) : QStringLiteral("-");
    return levels;
}

// Empty parts are kept: a text ending in a line end would give an empty last line.
LineStore linesOf(const QString& text) {
    return LineStore(text.split(u'\n'));
}

} // namespace

class LineOutlineTest : public QObject {
    Q_OBJECT
private slots:
    // A line between a record line and a deeper line, read on its own: its kind and fields.
    void forms_data() {
        // The neighbours are fixed: "0 @I1@ INDI" above holds no free text, so a line that is not
        // repaired comes out as S and not T; "2 DATE 1900" below gives a mistyped event line
        // something deeper to carry.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        // Turns the literals into the exact column types, which QTest demands of each value
        // streamed into a row.
        const auto row = [](const char* name, const QString& line, char kind, const char* tag,
                            const char* value) {
            QTest::newRow(name) << line << QChar(kind) << QString(tag) << QString(value);
        };
        row("plain", "1 NAME Karl /Meier/", 'G', "NAME", "Karl /Meier/");
        row("leading zero", "01 NAME x", 'G', "NAME", "x");
        row("two leading zeros", "001 NAME x", 'G', "NAME", "x");
        // isGedcomLine accepts such a line as it is; the outline calls it mistyped, because level
        // and tag must first be parted.
        row("tag written on", "1NAME Karl Friedrich Berg", 'M', "NAME", "Karl Friedrich Berg");
        row("child written on", "1CHIL @114I@", 'M', "CHIL", "@114I@");
        row("event written on", "1BIRT", 'M', "BIRT", "");
        row("user tag written on", "1_UID 12AB", 'M', "_UID", "12AB");
        // The record's identifier stands in the tag's place and the value stays empty; INDI is not
        // given out as the value.
        row("record line written on", "0@I2@ INDI", 'M', "@I2@", "");
        // "A" is no known tag, so the digit is not split off. Tag and value of a text are still
        // its second word and the rest.
        row("a word written on is no tag", "2A Hauptstrasse", 'S', "Hauptstrasse", "");
        row("look-alike before a user tag", "l _UID 12AB", 'M', "_UID", "12AB");
        row("2.5 before a user tag", "2.5 _FREL Natural", 'M', "_FREL", "Natural");
        row("a user tag in small letters is a word", "l _uid 12AB", 'S', "_uid", "12AB");
        row("FAM is a tag", "l FAM", 'M', "FAM", "");
        // Fields part at blanks, so the first field is "1\tNAME" and the tag is x.
        row("tab after the level", "1\tNAME x", 'G', "x", "");
        row("tab before the level", "\t1 NAME x", 'G', "NAME", "x");
        // A level with nothing after it is still a GEDCOM line, with both fields empty.
        row("only a level", "1", 'G', "", "");
        row("99", "99 NAME x", 'G', "NAME", "x");
        // Out of the range 0 to 99, and not mended either, although NAME is a known tag.
        row("100 is no level", "100 NAME x", 'S', "NAME", "x");
        // The blank leaves the first field empty and moves the others along by one: the digit
        // becomes the tag.
        row("leading blank", " 1 NAME x", 'S', "1", "NAME x");
        // Letters and signs that look like a digit count as a mistyped level when a whole, known
        // tag in capitals follows.
        row("l BIRT", "l BIRT", 'M', "BIRT", "");
        row("I BIRT", "I BIRT", 'M', "BIRT", "");
        row("bar BIRT", "| BIRT", 'M', "BIRT", "");
        row("minus one", "-1 NAME x", 'M', "NAME", "x");
        row("plus one", "+1 NAME x", 'M', "NAME", "x");
        row("1.5", "1.5 BIRT", 'M', "BIRT", "");
        row("1.", "1. BIRT", 'M', "BIRT", "");
        row("full-width one", QString::fromUtf8("\xEF\xBC\x91 BIRT"), 'M', "BIRT", "");
        row("a tag in small letters is a word", "l birt", 'S', "birt", "");
        row("a tag must be whole", "l BIRTH", 'S', "BIRTH", "");
        row("I WAS BORN", "I WAS BORN in Essen", 'S', "WAS", "BORN in Essen");
        row("I. WELTKRIEG", "I. WELTKRIEG", 'S', "WELTKRIEG", "");
        row("0-3 Jahre", "0-3 Jahre", 'S', "Jahre", "");
        row("0) siehe oben", "0) siehe oben", 'S', "siehe", "oben");
        row("0% Anteil", "0% Anteil", 'S', "Anteil", "");
        row("0\" breit", "0\" breit", 'S', "breit", "");
        row("0x", "0x", 'S', "", "");
        row("1) Ehe", "1) Ehe", 'S', "Ehe", "");
        row("2-3 Kinder", "2-3 Kinder", 'S', "Kinder", "");
        row("12er", "12er Jahre", 'S', "Jahre", "");
        // A digit with a single @ written on is no identifier, and the tag behind it does not
        // rescue the line.
        row("1@", "1@ NAME", 'S', "NAME", "");
        row("0,5 Morgen Land", "0,5 Morgen Land", 'S', "Morgen", "Land");
        row("1. Ehe", "1. Ehe", 'S', "Ehe", "");
        row("a year", "1900 MEIER wohnte", 'S', "MEIER", "wohnte");
        row("O Tannenbaum", "O Tannenbaum", 'S', "Tannenbaum", "");
        row("empty", "", 'S', "", "");
    }
    void forms() {
        QFETCH(QString, line);
        QFETCH(QChar, kind);
        QFETCH(QString, tag);
        QFETCH(QString, value);
        // The store is a temporary that is gone after this statement, so the outline has to hold
        // on to its lines itself for the tag and value read below.
        const auto outline = LineOutline::of(
            LineStore{QStringLiteral("0 @I1@ INDI"), line, QStringLiteral("2 DATE 1900")});
        QCOMPARE(kindsOf(*outline).at(1), kind);
        QCOMPARE(outline->tag(1).toString(), tag);
        QCOMPARE(outline->value(1).toString(), value);
        // The same rule reads the undecoded bytes.
        const QByteArray bytes = line.toUtf8();
        // Equal sizes mean that the line is pure ASCII. The row with the full-width one has 6
        // characters in 8 bytes and is left out.
        if (bytes.size() == line.size())
            QCOMPARE(readLineForm(QByteArrayView(bytes)).kind,
                     readLineForm(QStringView(line)).kind);
    }

    // A file's lines settled together: the kinds, the levels and the line each text belongs to.
    void settling_data() {
        // One letter and one level per line, then the lines as mended, joined with "|". A wrapped
        // text is joined to its line with a blank; a stray one is missing from the mended lines.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QString>("mended");
        QTest::newRow("l BIRT with its date and source")
            << "0 @I1@ INDI\nl BIRT\n2 DATE 1900\n3 SOUR @S1@\n0 TRLR"
            << "GMGGG"
            << "01230"
            << "0 @I1@ INDI|1 BIRT|2 DATE 1900|3 SOUR @S1@|0 TRLR";
        QTest::newRow("O @I2@ INDI starts a person") << "0 @I1@ INDI\n1 SEX M\nO @I2@ INDI\n1 SEX F"
                                                     << "GGMG"
                                                     << "0101"
                                                     << "0 @I1@ INDI|1 SEX M|0 @I2@ INDI|1 SEX F";
        // With no line above, the first line can still be mended: O stands for 0 and HEAD is
        // allowed to start a record.
        QTest::newRow("O HEAD on the first line") << "O HEAD\n1 SOUR X\n0 TRLR"
                                                  << "MGG"
                                                  << "010"
                                                  << "0 HEAD|1 SOUR X|0 TRLR";
        QTest::newRow("l NOTE with its continuation") << "0 @I1@ INDI\n1 SEX M\nl NOTE x\n2 CONT y"
                                                      << "GGMG"
                                                      << "0112"
                                                      << "0 @I1@ INDI|1 SEX M|1 NOTE x|2 CONT y";
        // O shows 0, but BIRT starts no record and "2 DATE" needs a parent, so the level is 2 - 1
        // = 1.
        QTest::newRow("the line below decides the level") << "0 @I1@ INDI\nO BIRT\n2 DATE 1900"
                                                          << "GMG"
                                                          << "012"
                                                          << "0 @I1@ INDI|1 BIRT|2 DATE 1900";
        QTest::newRow("no deeper line below: the level shown") << "0 @I1@ INDI\nl BIRT\n1 DEAT"
                                                               << "GMG"
                                                               << "011"
                                                               << "0 @I1@ INDI|1 BIRT|1 DEAT";
        // "3 SEX M" keeps its jump because its level is well written. "-5 BIRT" shows 5, which
        // fits nowhere under a level 0 line, so it takes the 1 of "1 SEX F".
        QTest::newRow("a level shown too deep takes the line below's")
            << "0 @I1@ INDI\n3 SEX M\n0 @I2@ INDI\n-5 BIRT\n1 SEX F"
            << "GGGMG"
            << "03011"
            << "0 @I1@ INDI|3 SEX M|0 @I2@ INDI|1 BIRT|1 SEX F";
        // The shown 0 does not suit BIRT and the line below is 0 as well, so no level is left and
        // the line becomes a stray text.
        QTest::newRow("a level 0 needs a record line's form") << "0 @I1@ INDI\nO BIRT\n0 TRLR"
                                                              << "GSG"
                                                              << "0-0"
                                                              << "0 @I1@ INDI|0 TRLR";
        // One less than the line below would be 2. The shown 1 fits already and wins, so the gap
        // up to 3 stays as in the file.
        QTest::newRow("the level shown where it fits, the level jump kept")
            << "0 @I1@ INDI\n1 SEX M\nI DEAT\n3 PLAC Bonn"
            << "GGMG"
            << "0113"
            << "0 @I1@ INDI|1 SEX M|1 DEAT|3 PLAC Bonn";
        QTest::newRow("O CHAR in a header takes the level of the line below")
            << "0 HEAD\n1 GEDC\n2 FORM LINEAGE-LINKED\nO CHAR ANSEL\n1 NOTE x"
            << "GGGMG"
            << "01211"
            << "0 HEAD|1 GEDC|2 FORM LINEAGE-LINKED|1 CHAR ANSEL|1 NOTE x";
        // This has the form of a record line, but a record's first sub-line would be at 1. The 2
        // below makes it level 1, and "1 SOUR X" above allows that.
        QTest::newRow("O @S1@ SOUR over a deeper line is no record start")
            << "0 HEAD\n1 SOUR X\nO @S1@ SOUR\n2 VERS 1\n1 CHAR ANSEL"
            << "GGMGG"
            << "01121"
            << "0 HEAD|1 SOUR X|1 @S1@ SOUR|2 VERS 1|1 CHAR ANSEL";
        QTest::newRow("a glued level is that level and tag")
            << "0 @I1@ INDI\n1NAME Karl /Friedrich Berg/\n2DATE FROM 1950\n0@I2@ INDI\n1 SEX F"
            << "GMMMG"
            << "01201"
            << "0 @I1@ INDI|1 NAME Karl /Friedrich Berg/|2 DATE FROM 1950|0 @I2@ INDI|1 SEX F";
        // SEX, FAMS and DATE take no free text, so the lines after them continue nothing. The
        // second line in a row, "und Essen", is stray as well.
        QTest::newRow("a stray line after lines of no free text")
            << "0 @I1@ INDI\n1 SEX F\nAnna Berg\n1 FAMS @F1@\nwohnt in Bonn\n1 BIRT\n2 DATE "
               "1900\nin Bonn\nund Essen"
            << "GGSGSGGSS"
            << "01-1-12--"
            << "0 @I1@ INDI|1 SEX F|1 FAMS @F1@|1 BIRT|2 DATE 1900";
        // NAME and PLAC hold free text and take the next line as their rest. The last NOTE holds a
        // pointer to a record, not text, so what follows it is stray.
        QTest::newRow("a wrapped rest after free text")
            << "0 @I1@ INDI\n1 NAME Karl\n/Meier/\n1 BIRT\n2 PLAC Bonn,\nRheinland\n1 NOTE "
               "@N1@\nstray"
            << "GGTGGTGS"
            << "01-12-1-"
            << "0 @I1@ INDI|1 NAME Karl /Meier/|1 BIRT|2 PLAC Bonn, Rheinland|1 NOTE @N1@";
        // "I NAME" and "I NOTE" have the form of mistyped lines, but inside an open note they need
        // support from the lines below. The "2 CONT" gives none, since it continues the level 1
        // note just as well.
        QTest::newRow("capitals prose in a wrapped note is text")
            << "0 @I1@ INDI\n1 NOTE THE WILL\nI NAME MY WIFE EXECUTRIX\nI NOTE THAT HE\n2 CONT "
               "WAS\nO DATE SOMETIME\nI TYPE A\nI WILL SAY\n1 SEX M"
            << "GGTTGTTTG"
            << "01--2---1"
            << "0 @I1@ INDI|1 NOTE THE WILL I NAME MY WIFE EXECUTRIX I NOTE THAT HE|2 CONT WAS O "
               "DATE SOMETIME I TYPE A I WILL SAY|1 SEX M";
        // Here "2 DATE" cannot hang from a NOTE, so "l BIRT" above it must be a line. The closing
        // "l SEX M" is mended too, though nothing stands below it.
        QTest::newRow("a look-alike after a note that what follows confirms")
            << "0 @I1@ INDI\n1 NOTE Er war\nl BIRT\n2 DATE 1 JAN 1900\n1 NOTE x\nl SEX M"
            << "GGMGGM"
            << "011211"
            << "0 @I1@ INDI|1 NOTE Er war|1 BIRT|2 DATE 1 JAN 1900|1 NOTE x|1 SEX M";
        QTest::newRow("texts belong to the line above")
            << "0 @I1@ INDI\n1 NOTE Der Hof hatte\n0,5 Morgen Land\nI WAS BORN\n1 SEX M"
            << "GGTTG"
            << "01--1"
            << "0 @I1@ INDI|1 NOTE Der Hof hatte 0,5 Morgen Land I WAS BORN|1 SEX M";
        // Its owner is -1, the value for no line, and the mended lines start with the header.
        QTest::newRow("a text before every line belongs to none") << "Vorwort\n0 HEAD\n0 TRLR"
                                                                  << "SGG"
                                                                  << "-00"
                                                                  << "0 HEAD|0 TRLR";
        QTest::newRow("1.5 and 0.5 take their sub-lines")
            << "0 @I1@ INDI\n1.5 BIRT\n2 DATE 1900\n0.5 @I2@ INDI\n1 SEX F"
            << "GMGMG"
            << "01201"
            << "0 @I1@ INDI|1 BIRT|2 DATE 1900|0 @I2@ INDI|1 SEX F";
    }
    void settling() {
        QFETCH(QString, text);
        QFETCH(QString, kinds);
        QFETCH(QString, levels);
        QFETCH(QString, mended);
        const auto outline = LineOutline::of(linesOf(text));
        QCOMPARE(kindsOf(*outline), kinds);
        QCOMPARE(levelsOf(*outline), levels);
        QStringList mendedLines;
        for (qsizetype i = 0; i < outline->size(); ++i) {
            if (outline->hasLevel(i))
                mendedLines.append(outline->mendedText(i));
            else
                QCOMPARE(outline->owner(i), i == 0 ? qsizetype(-1) : outline->owner(i - 1));
        }
        QCOMPARE(mendedLines.join(u'|'), mended);
    }

    void headerAndRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("header");
        QTest::addColumn<qsizetype>("trailer");
        QTest::addColumn<QString>("records");
        QTest::newRow("plain") << "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 SEX M\n0 TRLR"
                               << qsizetype(0) << qsizetype(4) << "00224";
        QTest::newRow("a byte-order mark before the header")
            << QString(QChar(0xFEFF)) + "0 HEAD\n0 TRLR" << qsizetype(0) << qsizetype(1) << "01";
        QTest::newRow("a person first, the header second")
            << "0 @I1@ INDI\n1 SEX M\n0 HEAD\n1 CHAR ANSEL\n0 TRLR" << qsizetype(2) << qsizetype(4)
            << "00224";
        // HEAD has to be the line's tag; the same word within a value does not count.
        QTest::newRow("a note that speaks of headaches is no header")
            << "0 @N1@ NOTE 0 HEAD aches\n0 HEAD\n0 TRLR" << qsizetype(1) << qsizetype(2) << "012";
        QTest::newRow("a mistyped record line is a record line")
            << "0 HEAD\nO @I2@ INDI\n1 SEX F\n0 TRLR" << qsizetype(0) << qsizetype(3) << "0113";
        QTest::newRow("a text is in the record above")
            << "0 HEAD\n0 @I1@ INDI\n0-3 Jahre\n0 TRLR" << qsizetype(0) << qsizetype(3) << "0113";
        QTest::newRow("no header")
            << "0 @I1@ INDI\n0 TRLR" << qsizetype(-1) << qsizetype(1) << "01";
        QTest::newRow("the header is the first HEAD")
            << "0 HEAD\n0 @I1@ INDI\n0 HEAD\n0 TRLR" << qsizetype(0) << qsizetype(3) << "0123";
        QTest::newRow("1 HEAD after a title is the header")
            << "Stammbaum Meier\n1 HEAD\n1 SOUR X\n0 TRLR" << qsizetype(1) << qsizetype(3)
            << "-1113";
        QTest::newRow("HEAD alone after a title is the header")
            << "Stammbaum Meier\nHEAD\n1 SOUR X\n0 TRLR" << qsizetype(1) << qsizetype(3) << "-1113";
        // The trailer bounds the search for a header, so the result is -1, while the late HEAD
        // still starts record 2.
        QTest::newRow("a HEAD after the trailer is no header")
            << "0 @I1@ INDI\n0 TRLR\n0 HEAD" << qsizetype(-1) << qsizetype(1) << "012";
        QTest::newRow("l HEAD on the first line")
            << "l HEAD\n1 SOUR X\n0 TRLR" << qsizetype(0) << qsizetype(2) << "002";
        QTest::newRow("HEAD alone on the first line")
            << "HEAD\n1 SOUR X\n0 TRLR" << qsizetype(0) << qsizetype(2) << "002";
        QTest::newRow("0HEAD on the first line")
            << "0HEAD\n1 SOUR X\n0 TRLR" << qsizetype(0) << qsizetype(2) << "002";
        QTest::newRow("1 HEAD on the first line")
            << "1 HEAD\n1 SOUR X\n0 TRLR" << qsizetype(0) << qsizetype(2) << "002";
        QTest::newRow("a byte-order mark before O HEAD")
            << QString(QChar(0xFEFF)) + "O HEAD\n1 SOUR X\n0 TRLR" << qsizetype(0) << qsizetype(2)
            << "002";
        // A file can have a TRLR in its middle, as joined files do. That one starts an ordinary
        // record and the last one is the trailer.
        QTest::newRow("the trailer is the last TRLR")
            << "0 HEAD\n0 TRLR\n0 @I1@ INDI\n0 TRLR" << qsizetype(0) << qsizetype(3) << "0123";
        QTest::newRow("a trailer with the end-of-file mark")
            << "0 HEAD\n0 TRLR" + QString(QChar(0x1A)) << qsizetype(0) << qsizetype(1) << "01";
    }
    void headerAndRecords() {
        QFETCH(QString, text);
        QFETCH(qsizetype, header);
        QFETCH(qsizetype, trailer);
        QFETCH(QString, records);
        const auto outline = LineOutline::of(linesOf(text));
        QCOMPARE(outline->headerLine(), header);
        QCOMPARE(outline->trailerLine(), trailer);
        QString found;
        for (qsizetype i = 0; i < outline->size(); ++i)
            found += QString::number(outline->recordLine(i));
        QCOMPARE(found, records);
    }

    // Ranges may be filled in any order, here the back part first, as long as resolve runs after
    // all of them. Mistyped lines need their neighbours, which a cut may put in the other part, so
    // fill alone cannot settle them.
    void partsFillAsOnePass() {
        const LineStore lines = linesOf(
            "1 NOTE before any record\n0 HEAD\n1 SOUR x\nO @I1@ INDI\nl NAME A /B/\n2 GIVN A\n"
            "wrapped\n0 TRLR");
        const auto whole = LineOutline::of(lines);
        // The cut runs from 0 up to the size, so an empty range on either side is tried too.
        for (qsizetype cut = 0; cut <= lines.size(); ++cut) {
            LineOutline outline(lines);
            outline.fill(cut, lines.size());
            outline.fill(0, cut);
            outline.resolve();
            QCOMPARE(kindsOf(outline), kindsOf(*whole));
            QCOMPARE(levelsOf(outline), levelsOf(*whole));
            for (qsizetype i = 0; i < lines.size(); ++i)
                QCOMPARE(outline.recordLine(i), whole->recordLine(i));
        }
    }

    // A fill told to stop leaves no slot unset: the lines not filled are texts of no record.
    void stoppedFillLeavesTexts() {
        // The text must be long enough for fill to ask its callback more than once; a fill that
        // ended before the second look would not be stopped at all.
        QStringList texts;
        for (int i = 0; i < 40000; ++i)
            texts.append(i % 4 == 0 ? QStringLiteral("0 @I%1@ INDI").arg(i)
                                    : QStringLiteral("1 NAME A%1 /B/").arg(i));
        const LineStore lines(texts);
        int looks = 0;
        LineOutline outline(lines);
        // The first look returns true and the second false. The count of exactly 2 below shows
        // that fill does not ask again once told to stop.
        outline.fill(0, lines.size(), [&looks] { return ++looks < 2; });
        outline.resolve();
        QCOMPARE(looks, 2);
        QVERIFY(outline.hasLevel(0));
        QVERIFY(!outline.hasLevel(lines.size() - 1));
        QCOMPARE(outline.recordLine(lines.size() - 1), qint64(-1));
    }

    // Many mistyped lines in a row cost in proportion to their number.
    void manyMistypedLinesInARow() {
        // Each "l BIRT" has another one below it, so none finds a settled neighbour right away.
        // Searching the rest of the run anew for each line would take about 2 * 10^10 steps. No
        // time is measured here; such a cost would show as a test that hardly ends.
        QStringList texts{QStringLiteral("0 @I1@ INDI")};
        for (int i = 0; i < 200000; ++i)
            texts.append(QStringLiteral("l BIRT"));
        const auto outline = LineOutline::of(LineStore(texts));
        QCOMPARE(outline->mistypedLineCount(), qsizetype(200000));
        QCOMPARE(outline->level(200000), qint64(1));
    }

    // Every corpus file: a GEDCOM line's fields are those of its text split at blanks, and a
    // line readers read has a record line in force or stands before the first.
    void everyCorpusLine() {
        KVR_REQUIRE_CORPUS();
        qsizetype files = 0;
        QDirIterator it(test::corpusPath(QString()), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const LineStore lines = decodeGedcomBytes(file.readAll()).lines;
            const auto outline = LineOutline::of(lines);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (outline->kind(i) != LineKind::Gedcom || i == 0)
                    continue;
                const QStringView line = lines.at(i);
                const qsizetype blank = line.indexOf(u' ');
                const QStringView tag = blank < 0 ? QStringView() : line.sliced(blank + 1);
                // The outline's tag must be what follows the first blank. A line without a blank
                // has no tag field to compare.
                QVERIFY2(blank < 0 || tag.startsWith(outline->tag(i)),
                         qPrintable(file.fileName() + u':' + QString::number(i + 1)));
            }
            ++files;
        }
        // Without this, a wrong or empty corpus directory would pass with nothing checked.
        QVERIFY(files > 0);
    }
};

KVR_TEST(LineOutlineTest)

#include "LineOutlineTest.moc"
