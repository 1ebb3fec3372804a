/*
 * Checks how a list of GEDCOM lines is turned into the bytes of a UTF-8 file. The tables give
 * lines in and lines out; joined() and a line end taken from corpus fixtures turn the expected
 * lines into bytes, so one row serves several line ends. FindCharLine is tested on its own for the
 * place of the header's CHAR line, and through the saved bytes for what is rewritten or inserted
 * there. The last tests go the other way round and ask that bytes which are no valid UTF-8 survive
 * decoding and saving. The stop test installs a probe that has to be taken out again before its
 * checks run.
 */
#include "KvrTest.h"

#include "GedcomTestHelpers.h"

#include "gedcom/decoding/Utf8Decoder.h"
#include "gedcom/Utf8Save.h"

#include <QRandomGenerator>

using namespace kvr;

namespace {

// U+FEFF written in UTF-8. It is compared as bytes in front of the joined lines, so it is never
// followed by a line end of its own.
const QByteArray kBom("\xEF\xBB\xBF");

/// The line end of a fixture file: its first CR LF, LF CR, CR or LF.
QString lineEndOf(const QByteArray& bytes) {
    // If the bytes hold a CR, the first CR is looked up, else the first LF. In "0 HEAD\r\n1 CHAR"
    // that is index 6, and the LF after it is added below.
    const qsizetype at = bytes.indexOf(bytes.contains('\r') ? '\r' : '\n');
    // Bytes without any line end give an empty string, which fixturesHaveLineEnds reports as a
    // failure.
    if (at < 0)
        return {};
    QString end(QChar(bytes.at(at)));
    // Only a differing second byte belongs to the same line end: CR LF is one, while LF LF is a
    // line end and a blank line and gives a single LF. The size test comes first so that a line
    // end in the last byte does not lead to a read past the end.
    if (at + 1 < bytes.size() && (bytes.at(at + 1) == '\r' || bytes.at(at + 1) == '\n') &&
        bytes.at(at + 1) != bytes.at(at))
        end += QChar(bytes.at(at + 1));
    return end;
}

// The saving tests take their line ends from these files. The first one also serves the tests that
// need just one line end, so the list must not become empty.
const QStringList kLineEndFixtures = {"gedcom-5.5.1/minimal.ged",
                                      "gedcom-5.5/torture-test/TGC55C.ged",
                                      "gedcom-5.5/torture-test/TGC551LF.ged"};

// Puts the line end after every line, the last one included: two lines and CR LF give two CR LF.
// Text passes through toUtf8(), which replaces a lone surrogate, so lines standing for undecodable
// bytes can't be built here.
QByteArray joined(const QStringList& lines, const QString& lineEnd) {
    QByteArray out;
    for (const QString& line : lines)
        out += (line + lineEnd).toUtf8();
    return out;
}

} // namespace

// Qt Test runs each slot once for every row that the slot of the same name with _data has added. A
// failed check returns from the slot at once, so whatever must be undone has to be undone before
// the checks.
class Utf8SaveTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the tests that loop over the fixtures: an empty line end would compare lines run
    // together, and three equal ones would test the same case three times.
    void fixturesHaveLineEnds() {
        KVR_REQUIRE_CORPUS();
        QStringList ends;
        for (const QString& fixture : kLineEndFixtures) {
            const QString end = lineEndOf(kvr::test::readBytes(kvr::test::corpusPath(fixture)));
            QVERIFY2(!end.isEmpty(), qPrintable(fixture));
            ends.append(end);
        }
        // What remains are the distinct line ends; at least two of the three files must differ.
        ends.removeDuplicates();
        QVERIFY(ends.size() > 1);
    }

    // The column warns holds the answer expected of SaveChangesEncoding. It is false just where
    // the header's CHAR line already names UTF-8, in whatever case and with whatever text behind
    // it; a missing CHAR line or a missing header counts as a change.
    void saveBytes_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<bool>("addsBom");
        // The mark as one character, for use inside a line; kBom is the same mark as bytes.
        const QString bom(QChar(0xFEFF));
        QTest::newRow("UTF-8 already")
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 TRLR"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << false << true;
        // The name is compared without regard to case but written in capitals, so the line changes
        // although no warning is due.
        QTest::newRow("UTF-8 in small letters")
            << QStringList{"0 HEAD", "1 char utf-8", "0 TRLR"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << false << true;
        QTest::newRow("UTF-8 with more text")
            << QStringList{"0 HEAD", "1 CHAR UTF-8 x"} << QStringList{"0 HEAD", "1 CHAR UTF-8"}
            << false << true;
        // Only the CHAR line itself is replaced. The VERS line below it is kept, as are the lines
        // around.
        QTest::newRow("ANSEL") << QStringList{"0 HEAD",   "1 SOUR X",    "1 CHAR ANSEL",
                                              "2 VERS 1", "0 @I1@ INDI", "0 TRLR"}
                               << QStringList{"0 HEAD",   "1 SOUR X",    "1 CHAR UTF-8",
                                              "2 VERS 1", "0 @I1@ INDI", "0 TRLR"}
                               << true << true;
        QTest::newRow("UNICODE") << QStringList{"0 HEAD", "1 CHAR UNICODE"}
                                 << QStringList{"0 HEAD", "1 CHAR UTF-8"} << true << true;
        // The tag has to end after CHAR. As the header then has no CHAR line, a new one goes in
        // right behind the HEAD line and the output has one line more than the input.
        QTest::newRow("CHAR followed by more letters is no CHAR line and stays")
            << QStringList{"0 HEAD", "1 CHARSET ASCII"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "1 CHARSET ASCII"} << true << true;
        QTest::newRow("a CHARSET line before the CHAR line")
            << QStringList{"0 HEAD", "1 CHARSET x", "1 CHAR ANSI", "0 TRLR"}
            << QStringList{"0 HEAD", "1 CHARSET x", "1 CHAR UTF-8", "0 TRLR"} << true << true;
        // The line is written anew as a whole, so the zero in front of the level goes too.
        QTest::newRow("level with a leading zero")
            << QStringList{"0 HEAD", "01 CHAR ANSEL", "0 TRLR"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << true << true;
        QTest::newRow("no CHAR line")
            << QStringList{"0 HEAD", "1 SOUR X", "0 @I1@ INDI", "0 TRLR"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "1 SOUR X", "0 @I1@ INDI", "0 TRLR"} << true
            << true;
        // The level-0 INDI line closes the header. The CHAR line below it belongs to that record,
        // so it neither prevents the insertion nor is it rewritten.
        QTest::newRow("CHAR line after the header is ignored")
            << QStringList{"0 HEAD", "1 SOUR X", "0 @I1@ INDI", "1 CHAR UTF-8", "0 TRLR"}
            << QStringList{"0 HEAD",      "1 CHAR UTF-8", "1 SOUR X",
                           "0 @I1@ INDI", "1 CHAR UTF-8", "0 TRLR"}
            << true << true;
        // A line without a level number is a text among the header's lines.
        QTest::newRow("UTF-8 after a bare line in the header")
            << QStringList{"0 HEAD", "1 SOUR TESTPROG", "und dann weiter im Text ohne Nummer",
                           "1 CHAR UTF-8", "0 TRLR"}
            << QStringList{"0 HEAD", "1 SOUR TESTPROG", "und dann weiter im Text ohne Nummer",
                           "1 CHAR UTF-8", "0 TRLR"}
            << false << true;
        // Neither a line without a number nor one with level -1 closes the header, so the CHAR
        // line at index 3 is still the header's.
        QTest::newRow("ANSI after a bare line and a -1 line in the header")
            << QStringList{"0 HEAD", "Ambassador", "-1 SOUR X", "1 CHAR ANSI", "0 TRLR"}
            << QStringList{"0 HEAD", "Ambassador", "-1 SOUR X", "1 CHAR UTF-8", "0 TRLR"} << true
            << true;
        QTest::newRow("title before the header")
            << QStringList{"Stammbaum Meier", "0 HEAD", "1 CHAR ANSI", "0 TRLR"}
            << QStringList{"Stammbaum Meier", "0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << true << true;
        // A broken record line in the header heads its CHAR line: the header has none.
        QTest::newRow("CHAR line of a broken record line in the header")
            << QStringList{"0 HEAD", QStringLiteral("\uFF10 @U1@ SUBM"), "1 CHAR ANSI", "0 TRLR"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", QStringLiteral("\uFF10 @U1@ SUBM"),
                           "1 CHAR ANSI", "0 TRLR"}
            << true << true;
        QTest::newRow("blank lines in the header are passed over")
            << QStringList{"0 HEAD", "", " ", "1 CHAR UTF-8", "0 TRLR"}
            << QStringList{"0 HEAD", "", " ", "1 CHAR UTF-8", "0 TRLR"} << false << true;
        QTest::newRow("blank line 0 with ANSEL")
            << QStringList{"", "0 HEAD", "1 CHAR ANSEL", "0 TRLR"}
            << QStringList{"", "0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << true << true;
        QTest::newRow("blank line 0 without CHAR")
            << QStringList{"  ", "0 HEAD", "1 SOUR X", "0 TRLR"}
            << QStringList{"  ", "0 HEAD", "1 CHAR UTF-8", "1 SOUR X", "0 TRLR"} << true << true;
        // Lines without a header have no place for a CHAR line: they are written as they are.
        QTest::newRow("only blank lines")
            << QStringList{"", " "} << QStringList{"", " "} << true << true;
        // No line changes here, yet the warning and the byte-order mark are both expected: neither
        // depends on a header being found.
        QTest::newRow("no header")
            << QStringList{"0 @I1@ INDI", "1 NAME Karl", "0 TRLR"}
            << QStringList{"0 @I1@ INDI", "1 NAME Karl", "0 TRLR"} << true << true;
        // The header is the first level-0 HEAD line, wherever it stands, and its CHAR line is
        // written there, never into a record before it.
        QTest::newRow("a person record before the header")
            << QStringList{"0 @I1@ INDI", "1 SEX M", "0 HEAD", "1 SOUR X", "0 TRLR"}
            << QStringList{"0 @I1@ INDI", "1 SEX M", "0 HEAD", "1 CHAR UTF-8", "1 SOUR X", "0 TRLR"}
            << true << true;
        QTest::newRow("a person record with a CHAR line before the header")
            << QStringList{"0 @I1@ INDI", "1 CHAR ANSEL", "0 HEAD", "1 CHAR ANSEL", "0 TRLR"}
            << QStringList{"0 @I1@ INDI", "1 CHAR ANSEL", "0 HEAD", "1 CHAR UTF-8", "0 TRLR"}
            << true << true;
        QTest::newRow("a note record that names headaches is no header")
            << QStringList{"0 @N1@ NOTE 0 HEAD aches", "0 HEAD", "1 CHAR ANSI", "0 TRLR"}
            << QStringList{"0 @N1@ NOTE 0 HEAD aches", "0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << true
            << true;
        // The letter O stands in for the zero. The line serves as header but is written as it was
        // typed; only the CHAR line is made anew.
        QTest::newRow("a mistyped header")
            << QStringList{"O HEAD", "1 CHAR ANSEL", "0 TRLR"}
            << QStringList{"O HEAD", "1 CHAR UTF-8", "0 TRLR"} << true << true;
        // "0,5 Morgen Land" begins with a zero but is text of the note. Taken for a level-0 line
        // it would close the header, and a second CHAR line would be inserted above the ANSEL one.
        QTest::newRow("a wrapped note before the CHAR line")
            << QStringList{"0 HEAD", "1 NOTE Der Hof hatte", "0,5 Morgen Land", "1 CHAR ANSEL",
                           "0 TRLR"}
            << QStringList{"0 HEAD", "1 NOTE Der Hof hatte", "0,5 Morgen Land", "1 CHAR UTF-8",
                           "0 TRLR"}
            << true << true;
        // A small L stands in for the level 1. The line is found all the same and replaced by a
        // well-formed one, not joined by a second.
        QTest::newRow("a mistyped CHAR line")
            << QStringList{"0 HEAD", "l CHAR ANSEL", "0 TRLR"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << true << true;
        // "Programm X" has no level and continues the HEAD line, so the insertion is at index 2;
        // at index 1 it would cut that text off from its line.
        QTest::newRow("the CHAR line goes after the texts of the header line")
            << QStringList{"0 HEAD aus dem", "Programm X", "1 SOUR X", "0 TRLR"}
            << QStringList{"0 HEAD aus dem", "Programm X", "1 CHAR UTF-8", "1 SOUR X", "0 TRLR"}
            << true << true;
        QTest::newRow("one line") << QStringList{"0 HEAD"} << QStringList{"0 HEAD", "1 CHAR UTF-8"}
                                  << true << true;
        // The mark does not hide the HEAD line behind it, and it is not doubled: the bytes start
        // with the one from the line.
        QTest::newRow("byte-order mark in line 0")
            << QStringList{bom + "0 HEAD", "1 CHAR UTF-8", "0 TRLR"}
            << QStringList{bom + "0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << false << false;
        QTest::newRow("byte-order mark not at the start")
            << QStringList{"0 HEAD", "1 CHAR UTF-8", bom + "1 NOTE x"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", bom + "1 NOTE x"} << false << true;
        // The last character lies beyond U+FFFF and is a surrogate pair in a QString. The pair
        // must come out as its one four-byte sequence, not as two separate halves.
        QTest::newRow("non-ASCII text")
            << QStringList{"0 HEAD", "1 CHAR UTF-8",
                           QString::fromUtf8("1 NOTE Äß€ \xF0\x9D\x84\x9E")}
            << QStringList{"0 HEAD", "1 CHAR UTF-8",
                           QString::fromUtf8("1 NOTE Äß€ \xF0\x9D\x84\x9E")}
            << false << true;
    }
    void saveBytes() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, written);
        QFETCH(bool, warns);
        QFETCH(bool, addsBom);
        // A copy to compare with at the end: neither SaveChangesEncoding nor Utf8SaveBytes may
        // alter the lines they are given.
        const QStringList before = lines;
        QCOMPARE(SaveChangesEncoding(lines), warns);
        for (const QString& fixture : kLineEndFixtures) {
            const QString lineEnd = lineEndOf(kvr::test::readBytes(kvr::test::corpusPath(fixture)));
            // The expected lines hold the rewritten or inserted CHAR line already, so only the
            // mark and the line ends are added here.
            const QByteArray expected = (addsBom ? kBom : QByteArray()) + joined(written, lineEnd);
            QCOMPARE(Utf8SaveBytes(lines, lineEnd), expected);
        }
        QCOMPARE(lines, before);
    }

    // A stop raised at a part of the making of the bytes, in the count of their size or in their
    // encoding, ends it at that part's look: nothing more is read and nothing is given; a stop
    // never raised changes no byte.
    void stopEndsTheMakingAtItsNextLook_data() {
        // The number of the probe call that raises the stop, counted from 1. Calls 1 to 3 fall in
        // the count of the size and 4 to 6 in the encoding; 0 is never reached, because the
        // counter is raised before it is compared.
        QTest::addColumn<int>("raisedAtPart");
        QTest::newRow("first part") << 1;
        QTest::newRow("a part of the count") << 2;
        QTest::newRow("the first part of the encoding") << 4;
        QTest::newRow("the last part") << 6;
        QTest::newRow("never") << 0;
    }
    void stopEndsTheMakingAtItsNextLook() {
        QFETCH(int, raisedAtPart);
        // Three parts of lines for each pass.
        QStringList lines{"0 HEAD", "1 CHAR UTF-8"};
        // Fills up to 2 * 16384 + 7 = 32775 lines. With 16384 lines to a part that makes two full
        // parts and one of 7, hence the six probe calls over both passes. The count here has to
        // follow if the size of a part changes.
        while (lines.size() < 2 * (qsizetype(1) << 14) + 7)
            lines << QStringLiteral("1 NOTE Zeile %1 ä").arg(lines.size());
        // Made before the probe is set, so its parts are not counted.
        const QByteArray unstopped = Utf8SaveBytes(lines, u"\n");
        const LineStore store(lines);
        const std::shared_ptr<const LineOutline> outline = LineOutline::of(store);

        std::atomic<bool> stop = false;
        int parts = 0;
        // Raises the stop from within the making, which fixes the part at which it happens without
        // a second thread or any timing.
        setSavePartProbe([&] {
            if (++parts == raisedAtPart)
                stop = true;
        });
        bool stopped = false;
        QByteArray bytes;
        try {
            bytes = Utf8SaveBytes(*outline, u"\n", StopFlags(&stop));
        } catch (const PassStopped&) {
            stopped = true;
        }
        // Taken out before the first check: the probe refers to locals of this function, and a
        // failed check would return and leave it pointing at variables that are gone.
        setSavePartProbe({});
        QCOMPARE(stopped, raisedAtPart > 0);
        if (stopped) {
            // The probe was not called again after raising the stop. Even a stop raised in the
            // sixth and last part must end in PassStopped and not in finished bytes.
            QCOMPARE(parts, raisedAtPart);
            QVERIFY(bytes.isEmpty());
        } else {
            QCOMPARE(parts, 6);
            QCOMPARE(bytes, unstopped);
        }
    }

    // An empty store gives no bytes at all, not even the byte-order mark, unlike a list of blank
    // lines. A header index of -1 means that none was found.
    void nothingToWrite() {
        QVERIFY(Utf8SaveBytes(LineStore(), u"\n").isEmpty());
        QCOMPARE(FindCharLine(LineStore()).header, -1);
    }

    // The results are indices into the list as given, blank lines counted: the header is 1 here,
    // not 0. In the second list the INDI line closes the header before the CHAR line is reached.
    void charLineSearch() {
        const QStringList lines{"", "0 HEAD", "1 SOUR X", "1 CHAR ANSEL", "0 TRLR"};
        const CharLineSearch search = FindCharLine(lines);
        QCOMPARE(search.header, 1);
        QCOMPARE(search.charLine, 3);
        QCOMPARE(FindCharLine(QStringList{"0 HEAD", "0 @I1@ INDI", "1 CHAR X"}).charLine, -1);
    }

    // The header ends at the first level-0 line and its CHAR line is a level-1 line, each line
    // read as the outline reads it (a text is passed over, a mistyped line is the line it stands
    // for), for the loaded lines of the save and the read lines of the conversion alike.
    void charLineSearchReadsLevels_data() {
        // The line under test stands at index 2, with a proper CHAR line behind it at index 3. A
        // charLine of 2 means that the line itself was taken, 3 that it was passed over, and -1
        // with an end of 2 that it closed the header. The end stays -1 where a CHAR line was found
        // first.
        QTest::addColumn<QString>("line");
        QTest::addColumn<qsizetype>("charLine");
        QTest::addColumn<qsizetype>("end");
        // Takes the numbers as qsizetype to match the columns; a plain -1 would be an int, and Qt
        // Test does not accept a value of another type than its column's.
        const auto row = [](const char* tag, const QString& line, qsizetype charLine,
                            qsizetype end) { QTest::newRow(tag) << line << charLine << end; };
        row("00 ends the header", "00 @U1@ SUBM", -1, 2);
        row("+0 ends the header", "+0 @U1@ SUBM", -1, 2);
        // A record line whose level was mistyped is read as the record line it stands for.
        row("0.5 record line ends the header", "0.5 @I1@ INDI", -1, 2);
        // The three bytes are U+FF10, the full-width digit zero.
        row("full-width zero record line ends the header",
            QString::fromUtf8("\xEF\xBC\x90 @U1@ SUBM"), -1, 2);
        row("a line without a number is passed over", "und dann weiter im Text ohne Nummer", 3, -1);
        // The number in front is 1900, not 1, so the word CHAR behind it does not make this the
        // CHAR line.
        row("a line beginning with a year is passed over", "1900 CHAR X", 3, -1);
        // Opening takes a line's leading blanks off: one that has them is a text.
        row("indented record line is a text", "  0 @U1@ SUBM", 3, -1);
        // The level counts by its value: 01 and +1 are both level 1.
        row("01 CHAR", "01 CHAR ANSEL", 2, -1);
        row("+1 CHAR", "+1 CHAR ANSEL", 2, -1);
        row("1.5 CHAR is the CHAR line", "1.5 CHAR ANSEL", 2, -1);
        row("indented CHAR is a text", "  1 CHAR ANSEL", 3, -1);
        row("one blank before CHAR is a text", " 1 CHAR ANSEL", 3, -1);
        row("01 SOUR is passed over", "01 SOUR X", 3, -1);
        row("-1 is passed over", "-1 SOUR X", 3, -1);
        // The whole number is read, not just its first digit.
        row("11 CHAR is passed over", "11 CHAR X", 3, -1);
    }
    void charLineSearchReadsLevels() {
        QFETCH(QString, line);
        QFETCH(qsizetype, charLine);
        QFETCH(qsizetype, end);
        const QStringList lines{"0 HEAD", "1 SOUR X", line, "1 CHAR ANSI", "0 TRLR"};
        // Asks both overloads, the one for a QStringList and the one for a LineStore, and holds
        // them to the same answers.
        for (const CharLineSearch& search : {FindCharLine(lines), FindCharLine(LineStore(lines))}) {
            QCOMPARE(search.header, 0);
            QCOMPARE(search.charLine, charLine);
            QCOMPARE(search.end, end);
        }
    }

    // An undecodable byte is kept in the text as 0xDC00 plus its value, so 0xDCFF has to be saved
    // as the single byte FF. Other lone surrogates carry no byte and become U+FFFD, in UTF-8 EF BF
    // BD.
    void undecodableBytesGoBack_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("bytes");
        // The literal is split before the b because a hex escape takes in all hex digits that
        // follow it.
        QTest::newRow("one invalid byte") << "1 NOTE a" + QString(QChar(0xDCFF)) + "b"
                                          << QByteArray("1 NOTE a\xFF"
                                                        "b");
        QTest::newRow("truncated sequence")
            << "1 NOTE " + QString(QChar(0xDCC3)) << QByteArray("1 NOTE \xC3");
        QTest::newRow("lone continuation bytes")
            << QString(QChar(0xDC80)) + QString(QChar(0xDCBF)) << QByteArray("\x80\xBF");
        // The byte E4 stands between two valid sequences C3 A4 and must neither join them nor
        // spoil them.
        QTest::newRow("invalid bytes beside valid text")
            << QString::fromUtf8("ä") + QString(QChar(0xDCE4)) + QString::fromUtf8("ä")
            << QByteArray("\xC3\xA4\xE4\xC3\xA4");
        QTest::newRow("lowest of the range") << QString(QChar(0xDC41)) << QByteArray("A");
        QTest::newRow("lone high surrogate")
            << "x" + QString(QChar(0xD800)) + "y" << QByteArray("x\xEF\xBF\xBDy");
        QTest::newRow("other lone low surrogate")
            << QString(QChar(0xDE00)) << QByteArray("\xEF\xBF\xBD");
        // D800 and DCFF together form a valid pair, and the pair goes first: 0x10000 + 0xFF is
        // U+100FF, in UTF-8 F0 90 83 BF, and no single FF is written.
        QTest::newRow("high surrogate before a byte")
            << QString(QChar(0xD800)) + QString(QChar(0xDCFF)) << QByteArray("\xF0\x90\x83\xBF");
        QTest::newRow("high surrogate at the end")
            << "x" + QString(QChar(0xDBFF)) << QByteArray("x\xEF\xBF\xBD");
    }
    void undecodableBytesGoBack() {
        QFETCH(QString, line);
        QFETCH(QByteArray, bytes);
        const QString lineEnd =
            lineEndOf(kvr::test::readBytes(kvr::test::corpusPath(kLineEndFixtures.first())));
        const QByteArray saved = Utf8SaveBytes({"0 HEAD", "1 CHAR UTF-8", line}, lineEnd);
        // The bytes under test are appended as they are, since joined() would turn the surrogates
        // into replacement characters.
        const QByteArray expected =
            kBom + joined({"0 HEAD", "1 CHAR UTF-8"}, lineEnd) + bytes + lineEnd.toUtf8();
        QCOMPARE(saved, expected);
    }

    // Whatever bytes a line holds, decodeUtf8Lossless followed by Utf8SaveBytes must give the same
    // bytes back, valid UTF-8 or not.
    void decodedBytesRoundTrip() {
        KVR_REQUIRE_CORPUS();
        const QString lineEnd =
            lineEndOf(kvr::test::readBytes(kvr::test::corpusPath(kLineEndFixtures.first())));
        const QByteArray head = kBom + joined({"0 HEAD", "1 CHAR UTF-8"}, lineEnd);
        // The fixed seed gives the same lines on every run, so a failure can be repeated.
        QRandomGenerator random(5);
        // Pieces that random bytes would seldom form: a valid character before a cut-off sequence,
        // surrogates encoded as three bytes each, a four-byte character before half of another,
        // and an overlong form with two bytes that never occur in UTF-8.
        const QByteArray samples[] = {"\xC3\xA4\xE2\x82", "\xED\xA0\x80\xED\xB0\x80",
                                      "\xF0\x9D\x84\x9E\xF0\x9D", "\xC0\xAF\xFF\xFE"};
        for (int round = 0; round < 2000; ++round) {
            QByteArray bytes;
            // From 0 to 23, so empty lines occur too. A piece added near the end may carry the
            // line a few bytes past this length.
            const int length = random.bounded(24);
            while (bytes.size() < length) {
                if (random.bounded(3) == 0) {
                    bytes += samples[random.bounded(4)];
                } else {
                    const char b = char(random.bounded(256));
                    // A line cannot hold its own line end. A CR or LF is dropped without being
                    // counted, and the loop draws again.
                    if (b != '\r' && b != '\n')
                        bytes += b;
                }
            }
            const QString line = decodeUtf8Lossless(bytes);
            QCOMPARE(Utf8SaveBytes({"0 HEAD", "1 CHAR UTF-8", line}, lineEnd),
                     head + bytes + lineEnd.toUtf8());
        }
    }
};

KVR_TEST(Utf8SaveTest)
#include "Utf8SaveTest.moc"
