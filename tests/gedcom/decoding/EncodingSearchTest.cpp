/*
 * Checks how the encoding of an undecoded GEDCOM file is chosen from its bytes, on small fixtures.
 * EncodingSuchen goes by a byte-order mark, then by the header's CHAR line; when another level-0
 * line closes the header first, it judges the content, and a header that stays open leads to a
 * question whose answer comes back through the shared load signals. EncodingDerBytes takes no
 * question and names the encoding it assumes. The tests compare the way a decision was reached as
 * well as the encoding, because several ways lead to the same one. Load signals and folder root
 * are global, so they are set and reset around the tests.
 */
#include "KvrTest.h"

#include "core/Folders.h"
#include "core/ReportBuffers.h"
#include "gedcom/decoding/EncodingSearch.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/LoadSignals.h"

#include <QTemporaryDir>

using namespace VariablenUndMethoden;

// The tables below hold EncodingEnd as a column, which addColumn and QFETCH pass through Qt's
// meta-type system. The macro specializes a Qt template, so it stands at global scope, ahead of
// the unnamed namespace.
Q_DECLARE_METATYPE(VariablenUndMethoden::EncodingEnd)

namespace {

/// Undecoded lines of a fixture: split at CR, LF and "|".
QByteArray linesOf(QByteArray text) {
    // text is a by-value copy, so the replacement leaves the caller's fixture as it was. Bytes
    // other than "|" pass unchanged, which lets a fixture hold broken UTF-8 or a byte-order mark.
    text.replace('|', '\r');
    return text;
}

/// Bytes of a 16-bit text: each character of text followed (LE) or preceded (BE) by a zero
/// byte, "|" as CR.
QByteArray utf16LinesOf(const QByteArray& text, bool littleEndian) {
    // The byte-order mark comes first: FF FE for little-endian, FE FF for big-endian.
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const char c : text) {
        const char u = c == '|' ? '\r' : c;
        // A zero as the high byte is right for ASCII characters, so fixtures for this helper must
        // be plain ASCII. "0" becomes 30 00 in little-endian and 00 30 in big-endian.
        bytes += littleEndian ? QByteArray{&u, 1} + '\0' : '\0' + QByteArray{&u, 1};
    }
    return bytes;
}

/// A question that answers with name, or cancels when cancel is set; counts its showings.
struct Answer {
    // Counted before the checks in the callback, so a showing is counted even when one of them
    // fails.
    int shown = 0;
    // The returned callback holds a pointer to this Answer, which must therefore outlive the
    // search it is given to. QVERIFY leaves just the callback on failure; the failure is still
    // recorded for the running test.
    EncodingQuestion question(const QString& name, bool cancel = false) {
        return [this, name, cancel] {
            ++shown;
            // The search has to clear both signals before it asks, or an answer left from an
            // earlier load would pass for the new one. question() sets stale values beforehand so
            // that these two checks have something to catch.
            QVERIFY(kvr::loadSignals().GewaehlteKodierung.isEmpty());
            QVERIFY(!kvr::loadSignals().EncodingAbfrageAbbruch);
            kvr::loadSignals().GewaehlteKodierung = name;
            kvr::loadSignals().EncodingAbfrageAbbruch = cancel;
        };
    }
};

} // namespace

// Qt Test runs the private slots; a slot ending in _data fills the table for the slot of the same
// name, which then runs once for each row.
class EncodingSearchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(folders.isValid());
        // The root is process-wide. Pointing it at a temporary folder keeps what the code under
        // test may write there out of the real folders.
        kvr::Folders::setRoot(folders.path());
    }
    void cleanupTestCase() { kvr::Folders::setRoot({}); }
    // Runs before every test function and every data row. An abort flag left raised would turn
    // undecided headers into EncodingEnd::AbortPath; the other load signals are not reset here.
    void init() { kvr::loadSignals().EinlesenAbbrechen = false; }
    void cleanup() { kvr::loadSignals().EinlesenAbbrechen = false; }

    // The text rows that expect a fallback carry a second level-0 line, such as "0 @I1@ INDI". It
    // closes the header, so the search judges the content instead of asking.
    void keywords_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<EncodingEnd>("end");
        QTest::addColumn<QString>("encoding");
        const auto row = [](const char* name, const char* text, bool settled, EncodingEnd end,
                            const QString& encoding) {
            QTest::newRow(name) << QByteArray(text) << settled << end << encoding;
        };
        const auto keyword = EncodingEnd::Keyword;
        const auto fallback = EncodingEnd::Fallback;
        row("ANSEL", "0 HEAD|1 CHAR ANSEL|0 @I1@ INDI", true, keyword, kvr::kEncodingAnsel);
        row("UTF-8", "0 HEAD|1 CHAR UTF-8", true, keyword, kvr::kEncodingUtf8);
        row("utf-8 lower case", "0 HEAD|1 char utf-8", true, keyword, kvr::kEncodingUtf8);
        row("ASCII", "0 HEAD|1 CHAR ASCII", true, keyword, kvr::kEncodingAscii);
        row("ANSI", "0 HEAD|1 CHAR ANSI", true, keyword, kvr::kEncodingWindowsAnsi);
        row("WINDOWS", "0 HEAD|1 CHAR WINDOWS", true, keyword, kvr::kEncodingWindowsAnsi);
        // IBMPC has a code page of its own, while IBM alone or with DOS gives ISO 8859-1 and IBM
        // WINDOWS gives Windows ANSI. The longer forms must be matched before plain IBM.
        row("IBMPC", "0 HEAD|1 CHAR IBMPC", true, keyword, kvr::kEncodingCodePage437);
        row("MS-DOS", "0 HEAD|1 CHAR MS-DOS", true, keyword, kvr::kEncodingLatin1);
        row("IBM WINDOWS", "0 HEAD|1 CHAR IBM WINDOWS", true, keyword, kvr::kEncodingWindowsAnsi);
        row("IBM DOS", "0 HEAD|1 CHAR IBM DOS", true, keyword, kvr::kEncodingLatin1);
        row("IBM", "0 HEAD|1 CHAR IBM", true, keyword, kvr::kEncodingLatin1);
        row("ISO8859 -1", "0 HEAD|1 CHAR ISO8859 -1", true, keyword, kvr::kEncodingLatin1);
        row("8859-2", "0 HEAD|1 CHAR ISO-8859-2", true, keyword, kvr::kEncodingLatin2);
        row("MACINTOSH", "0 HEAD|1 CHAR MACINTOSH", true, keyword, kvr::kEncodingMacRoman);
        row("indented CHAR line", "0 HEAD|  1 CHAR UTF-8", true, keyword, kvr::kEncodingUtf8);
        // ANSI stands first in the value, yet UTF-8 wins: the order of the keyword table counts,
        // not the order within the line.
        row("first keyword of the table decides", "0 HEAD|1 CHAR ANSI UTF-8", true, keyword,
            kvr::kEncodingUtf8);

        // The fallback gives the same ISO 8859-1 that the keyword "ISO8859 -1" gives, so the
        // encoding alone can't tell the two apart. The settled and end columns do.
        row("ISO8859-1 matches nothing", "0 HEAD|1 CHAR ISO8859-1|0 @I1@ INDI", false, fallback,
            kvr::kEncodingLatin1);
        row("ISO-8859-1 matches nothing", "0 HEAD|1 CHAR ISO-8859-1|0 @I1@ INDI", false, fallback,
            kvr::kEncodingLatin1);
        // UNICODE counts as a keyword in 16-bit text, as sixteenBit() shows; in 8-bit text it is
        // an unknown value.
        row("8-bit UNICODE matches nothing", "0 HEAD|1 CHAR UNICODE|0 @I1@ INDI", false, fallback,
            kvr::kEncodingLatin1);
        // The CHAR line comes after the second level-0 line, so it belongs to a person record and
        // is not read as the header's.
        row("no CHAR line", "0 HEAD|1 SOUR X|0 @I1@ INDI|1 CHAR UTF-8", false, fallback,
            kvr::kEncodingLatin1);
        // UTF8 without the hyphen is not in the table, so the scan passes on to the next CHAR line
        // of the same header.
        row("value outside the table does not end the scan",
            "0 HEAD|1 CHAR UTF8|1 CHAR UTF-8|0 @I1@ INDI", true, keyword, kvr::kEncodingUtf8);
        // Without regard to case, "Charles Ansel" contains both CHAR and ANSEL. A plain search for
        // the words would decide on ANSEL here.
        row("CHAR inside a name decides nothing", "0 HEAD|2 NAME Charles Ansel|1 CHAR UTF-8", true,
            keyword, kvr::kEncodingUtf8);
        row("CHARACTER is not CHAR", "0 HEAD|1 CHARACTER ANSEL|0 @I1@ INDI", false, fallback,
            kvr::kEncodingLatin1);
        row("CHAR as a value", "0 HEAD|1 NOTE CHAR ANSEL|0 @I1@ INDI", false, fallback,
            kvr::kEncodingLatin1);
        // The level-0 line closes the header, so the valid CHAR line below it is out of reach, and
        // its own ANSEL doesn't count either.
        row("a CHAR line at level 0 is a second level-0 line", "0 HEAD|0 CHAR ANSEL|1 CHAR UTF-8",
            false, fallback, kvr::kEncodingLatin1);
        row("a CHAR line at level 2 decides nothing", "0 HEAD|1 SOUR X|2 CHAR ANSEL|0 @I1@ INDI",
            false, fallback, kvr::kEncodingLatin1);
        row("level with a leading zero: a CHAR line", "0 HEAD|01 CHAR ANSEL|0 @I1@ INDI", true,
            keyword, kvr::kEncodingAnsel);
        // 01 is read as the number 1. Judged by its first character, the line would close the
        // header and hide the CHAR line below it.
        row("level with a leading zero: no level-0 line", "0 HEAD|01 SOUR X|1 CHAR UTF-8", true,
            keyword, kvr::kEncodingUtf8);
        // The level is read whole: 10 starts with a 1 but is not level 1.
        row("level 10 is no CHAR line", "0 HEAD|10 CHAR ANSEL|0 @I1@ INDI", false, fallback,
            kvr::kEncodingLatin1);
        row("a level-0 line written 00", "0 HEAD|00 @I1@ INDI|1 CHAR UTF-8", false, fallback,
            kvr::kEncodingLatin1);
        const auto mark = EncodingEnd::Mark;
        // The mark is a literal of its own because a hex escape takes in every hex digit that
        // follows: "\xBF0" would be read as one escape too large for a byte. The mark decides
        // although the CHAR line lies behind a second level-0 line.
        row("byte-order mark with a UTF-8 CHAR line",
            "\xEF\xBB\xBF"
            "0 HEAD|0 @I1@ INDI|1 CHAR UTF-8",
            true, mark, kvr::kEncodingUtf8);
        row("byte-order mark without CHAR line",
            "\xEF\xBB\xBF"
            "0 HEAD|0 @I1@ INDI|0 @I2@ INDI",
            true, mark, kvr::kEncodingUtf8);
        // The mark outranks the header: the CHAR line says ANSI, and the file is still read as
        // UTF-8.
        row("byte-order mark over an ANSI CHAR line",
            "\xEF\xBB\xBF"
            "0 HEAD|1 CHAR ANSI|0 @I1@ INDI",
            true, mark, kvr::kEncodingUtf8);
        // No second level-0 line closes this header. Without the mark the search would come to the
        // question, and the test requires that none is shown.
        row("byte-order mark of a header alone",
            "\xEF\xBB\xBF"
            "0 HEAD|1 SOUR X",
            true, mark, kvr::kEncodingUtf8);
        // The fallback looks at the content: C3 BC is a valid UTF-8 sequence, so UTF-8 is assumed.
        // The rows with ASCII content end at ISO 8859-1 instead.
        row("UTF-8 without CHAR line", "0 HEAD|0 @I1@ INDI|1 NAME M\xC3\xBCller", false, fallback,
            kvr::kEncodingUtf8);
        row("UTF8 is no keyword but UTF-8 content",
            "0 HEAD|1 CHAR UTF8|0 @I1@ INDI|1 NAME \xC5\x81ucja", false, fallback,
            kvr::kEncodingUtf8);
        // The same name in UTF-8 bytes as above, but a keyword has settled the matter and the
        // content has no say.
        row("declared ANSI stays ANSI", "0 HEAD|1 CHAR ANSI|0 @I1@ INDI|1 NAME M\xC3\xBCller", true,
            keyword, kvr::kEncodingWindowsAnsi);
        // FC cannot occur in UTF-8. One broken place is enough to rule UTF-8 out, even with the
        // valid pair C3 BC after it.
        row("broken UTF-8 falls back to ISO 8859-1", "0 HEAD|0 @I1@ INDI|1 NAME M\xFCller\xC3\xBC",
            false, fallback, kvr::kEncodingLatin1);
        // The 0d bytes part the lines, so linesOf has nothing to replace. FF and FE occur in no
        // valid UTF-8, which leaves ISO 8859-1.
        QTest::newRow("binary bytes") << QByteArray::fromHex("00ff80 0d 3000 0d 3000 0d 30fffe")
                                      << false << fallback << kvr::kEncodingLatin1;

        // Each line is read by the one rule of the loaded lines: a text among the header's
        // lines, whatever its first field shows, ends no header, and a line whose level was
        // mistyped is read as the line it stands for.
        const QByteArray wrapped("0 HEAD|1 NOTE Der Hof hatte|%1|1 CHAR ANSEL|0 @I1@ INDI");
        // These texts begin with something close to a level. Were "0,5 Morgen Land" taken as level
        // 0, the header would end there and the result would be the ISO 8859-1 fallback instead of
        // ANSEL. The const fixture is copied for each row because replace works in place.
        for (const char* text : {"0,5 Morgen Land", "0-3 Jahre", "0) siehe oben", "0% Anteil",
                                 "0\" breit", "0x", "0. Ordnung", "I WAS BORN", "O.K. sagte er"})
            QTest::newRow(qPrintable(QStringLiteral("wrapped note: %1").arg(text)))
                << QByteArray(wrapped).replace("%1", text) << true << keyword
                << kvr::kEncodingAnsel;
        row("text before the header", "Stammbaum Meier|0 HEAD|1 CHAR ANSEL|0 @I1@ INDI", true,
            keyword, kvr::kEncodingAnsel);
        // A lower-case l stands where the 1 belongs; the line is read as level 1 and decides.
        row("a mistyped CHAR line", "0 HEAD|l CHAR ANSEL|0 @I1@ INDI", true, keyword,
            kvr::kEncodingAnsel);
        // The letter O is read as level 0 in front of a record's form, so the header is closed
        // before its CHAR line. The row with "O NAME x" is the counterpart: NAME begins no record,
        // and the header goes on.
        row("a mistyped record line ends the header", "0 HEAD|O @I1@ INDI|1 CHAR ANSEL", false,
            fallback, kvr::kEncodingLatin1);
        // The search starts at the HEAD line, not at the first line. The UTF-8 of the record
        // before it is passed over, and the header's ANSEL decides.
        row("a record before the header",
            "0 @I1@ INDI|1 CHAR UTF-8|0 @I2@ INDI|0 HEAD|"
            "1 CHAR ANSEL|0 @F1@ FAM",
            true, keyword, kvr::kEncodingAnsel);
        row("a record before a header without CHAR line", "0 @I1@ INDI|0 HEAD|1 SOUR X|0 TRLR",
            false, fallback, kvr::kEncodingLatin1);
        // With no HEAD line at all, the first record's lines are read in the header's place.
        row("no header: the first lines decide", "0 @I1@ INDI|1 CHAR ANSEL|0 @I2@ INDI", true,
            keyword, kvr::kEncodingAnsel);
        row("a mistyped sub-line is no record line", "0 HEAD|O NAME x|1 CHAR ANSEL", true, keyword,
            kvr::kEncodingAnsel);
    }
    void keywords() {
        QFETCH(QByteArray, text);
        QFETCH(bool, settled);
        QFETCH(EncodingEnd, end);
        QFETCH(QString, encoding);
        Answer answer;
        const EncodingDecision decision =
            EncodingSuchen(kvr::ByteLines(linesOf(text)), answer.question(kvr::kEncodingUtf8));
        // All three are compared: ISO 8859-1, for example, is reached both by a keyword and by the
        // fallback.
        QCOMPARE(decision.settled, settled);
        QCOMPARE(decision.end, end);
        QCOMPARE(decision.encoding, encoding);
        // No row may come to the question. If one did, the UTF-8 answer could hide it in the rows
        // that expect UTF-8.
        QCOMPARE(answer.shown, 0);
    }

    void sixteenBit_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("littleEndian");
        QTest::addColumn<bool>("keywordFound");
        QTest::newRow("UNICODE, little-endian")
            << QByteArray("0 HEAD|1 CHAR UNICODE") << true << true;
        QTest::newRow("UNICODE, big-endian")
            << QByteArray("0 HEAD|1 CHAR UNICODE") << false << true;
        QTest::newRow("lower case") << QByteArray("0 HEAD|1 char unicode") << true << true;
        QTest::newRow("level with a leading zero, big-endian")
            << QByteArray("0 HEAD|01 CHAR UNICODE") << false << true;
        // The CHAR line contradicts the bytes. The mark has already shown 16-bit text, so UTF-8 is
        // not taken and no keyword is reported.
        QTest::newRow("other value, the mark decides")
            << QByteArray("0 HEAD|1 CHAR UTF-8|0 @I1@ INDI|0 TRLR") << true << false;
        QTest::newRow("a note holding CHAR UNICODE is no CHAR line")
            << QByteArray("0 HEAD|1 NOTE CHAR UNICODE|0 TRLR") << true << false;
        QTest::newRow("no CHAR line, the mark decides")
            << QByteArray("0 HEAD|0 @I1@ INDI|0 TRLR") << false << false;
    }
    void sixteenBit() {
        QFETCH(QByteArray, text);
        QFETCH(bool, littleEndian);
        QFETCH(bool, keywordFound);
        Answer answer;
        const EncodingDecision decision = EncodingSuchen(
            kvr::ByteLines(utf16LinesOf(text, littleEndian)), answer.question(kvr::kEncodingUtf16));
        QVERIFY(decision.settled);
        QCOMPARE(decision.encoding, kvr::kEncodingUtf16);
        // The end is Mark even where UNICODE was found; just the keyword field tells whether the
        // CHAR line agreed with the mark.
        QCOMPARE(decision.end, EncodingEnd::Mark);
        QCOMPARE(decision.keyword, keywordFound ? QStringLiteral("UNICODE") : QString());
        QCOMPARE(answer.shown, 0);
    }

    // Without asking, a header that decides nothing names the encoding that is assumed.
    void withoutAskingUndecided_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("charLine");
        // These headers are not closed by a second level-0 line, so EncodingSuchen would ask here.
        // EncodingDerBytes reports Undecided with an assumed encoding.
        QTest::newRow("ASCII header")
            << QByteArray("0 HEAD|1 SOUR X") << kvr::kEncodingLatin1 << QByteArray();
        QTest::newRow("UTF-8 header")
            << QByteArray("0 HEAD|1 SOUR J\xC3\xA4ger") << kvr::kEncodingUtf8 << QByteArray();
        // The CHAR line is handed back although its value is unknown, so a caller can see what the
        // file declared.
        QTest::newRow("unknown CHAR value") << QByteArray("0 HEAD|1 CHAR KOI8|1 SOUR X")
                                            << kvr::kEncodingLatin1 << QByteArray("1 CHAR KOI8");
    }
    void withoutAskingUndecided() {
        QFETCH(QByteArray, text);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, charLine);
        // A marker value: if the search without a question cleared or set the shared answer, the
        // comparison at the end would show it.
        kvr::loadSignals().GewaehlteKodierung = QStringLiteral("untouched");
        const EncodingDecision decision = EncodingDerBytes(kvr::ByteLines(linesOf(text)));
        QVERIFY(!decision.settled);
        QCOMPARE(decision.end, EncodingEnd::Undecided);
        QCOMPARE(decision.encoding, encoding);
        QCOMPARE(decision.charLine, charLine);
        QCOMPARE(kvr::loadSignals().GewaehlteKodierung, QStringLiteral("untouched"));
    }

    void question_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<EncodingEnd>("end");
        QTest::addColumn<QString>("encoding");
        // No name given, and not cancelled, is taken as ANSEL.
        QTest::newRow("ANSEL (empty answer)")
            << QString() << false << true << EncodingEnd::Answered << kvr::kEncodingAnsel;
        QTest::newRow("WindowsANSI")
            << "WindowsANSI" << false << true << EncodingEnd::Answered << "WindowsANSI";
        // The answer is matched without regard to case and comes back in the known spelling.
        QTest::newRow("name in other case")
            << "windowslatin2" << false << true << EncodingEnd::Answered << "WindowsLatin2";
        QTest::newRow("cancelled")
            << QString() << true << false << EncodingEnd::Cancelled << QString();
    }
    void question() {
        QFETCH(QString, answer);
        QFETCH(bool, cancel);
        QFETCH(bool, settled);
        QFETCH(EncodingEnd, end);
        QFETCH(QString, encoding);
        // Left-overs of an earlier load. The callback checks that both are cleared before it runs,
        // and a cancel flag carried over would turn a given answer into Cancelled.
        kvr::loadSignals().GewaehlteKodierung = QStringLiteral("stale");
        kvr::loadSignals().EncodingAbfrageAbbruch = true;
        Answer asked;
        const EncodingDecision decision = EncodingSuchen(
            kvr::ByteLines(linesOf("0 HEAD|1 SOUR X|1 GEDC")), asked.question(answer, cancel));
        QCOMPARE(asked.shown, 1);
        QCOMPARE(decision.settled, settled);
        QCOMPARE(decision.end, end);
        QCOMPARE(decision.encoding, encoding);
    }

    void withoutQuestion() {
        // No way to ask counts as a cancelled question.
        const EncodingDecision decision = EncodingSuchen(kvr::ByteLines(linesOf("0 HEAD")), {});
        QVERIFY(!decision.settled);
        QCOMPARE(decision.end, EncodingEnd::Cancelled);
    }

    void noLines() {
        Answer answer;
        // With no lines there is nothing to ask about, so the question at hand must stay unused.
        const EncodingDecision decision =
            EncodingSuchen(kvr::ByteLines({}), answer.question(kvr::kEncodingUtf8));
        QVERIFY(!decision.settled);
        QCOMPARE(decision.end, EncodingEnd::NoLines);
        QCOMPARE(answer.shown, 0);
    }

    void abortPath() {
        // With the abort flag raised, an undecided header ends the search without the question
        // that would otherwise follow.
        kvr::loadSignals().EinlesenAbbrechen = true;
        Answer answer;
        const EncodingDecision undecided = EncodingSuchen(
            kvr::ByteLines(linesOf("0 HEAD|1 SOUR X")), answer.question(kvr::kEncodingUtf8));
        QVERIFY(!undecided.settled);
        QCOMPARE(undecided.end, EncodingEnd::AbortPath);
        QCOMPARE(answer.shown, 0);
        // The search reads the flag but leaves it raised, so the rest of the load can still see
        // it.
        QVERIFY(kvr::loadSignals().EinlesenAbbrechen);

        // The flag only matters once the scan has decided nothing.
        const EncodingDecision decided = EncodingSuchen(
            kvr::ByteLines(linesOf("0 HEAD|1 CHAR UTF-8")), answer.question(kvr::kEncodingUtf8));
        QCOMPARE(decided.end, EncodingEnd::Keyword);
    }

    // A failure is the failure of the load that asked, never an undecided encoding.
    void failurePassesToTheLoad() {
        // The header alone decides nothing, so the search calls the question, and the exception
        // thrown there must come out unchanged in type.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 EncodingSuchen(kvr::ByteLines(linesOf("0 HEAD")), [] {
                                     throw std::runtime_error("question failed");
                                 }));
        // The log is shared, so it is read under its mutex. The search must not have caught the
        // failure and logged it under its own name.
        std::lock_guard lock(kvr::reportBuffers().reportMutex);
        QVERIFY(!kvr::reportBuffers().Ablaufprotokoll.join(u'\n').contains(
            u"VariablenUndMethoden/EncodingSuchen"));
    }

    // The content is looked at in parts: a sequence across the cut between two parts is read
    // whole.
    void contentInParts_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("encoding");
        const QByteArray head("0 HEAD\r1 SOUR X\r");
        // Pads with "a" so that the sequence starts the given number of bytes before offset
        // kStopLookUnits. The head is 16 bytes long, so with before = 1 there are kStopLookUnits -
        // 17 fill bytes; C3 is then the last byte of the first part and A4 the first of the
        // second.
        const auto across = [&](const QByteArray& sequence, qsizetype before) {
            QByteArray text = head;
            text += QByteArray(kvr::kStopLookUnits - text.size() - before, 'a');
            return text + sequence + "\r0 TRLR";
        };
        // From 0, where the sequence starts exactly at the cut, to 3, where just its last byte
        // lies behind it. This covers every split of four bytes.
        for (qsizetype before = 0; before <= 3; ++before)
            QTest::addRow("four bytes, %lld before the cut", qlonglong(before))
                << across("\xF0\x9F\x98\x80", before) << kvr::kEncodingUtf8;
        QTest::newRow("two bytes across") << across("\xC3\xA4", 1) << kvr::kEncodingUtf8;
        // The first A4 completes C3, and the second has no lead byte. Joining a sequence over the
        // cut must not take in continuation bytes that don't belong to it.
        QTest::newRow("a lone continuation byte after the cut")
            << across("\xC3\xA4\xA4", 1) << kvr::kEncodingLatin1;
        // A UTF-8 sequence has at most three continuation bytes, so a run of four at the start of
        // a part can't belong to one character.
        QTest::newRow("four continuation bytes at the cut")
            << across("\xC3\xA4\xA4\xA4\xA4", 1) << kvr::kEncodingLatin1;
        // The added C3 is the last byte of the content. A sequence cut off by the end is broken,
        // unlike one that goes on in the next part.
        QTest::newRow("a broken sequence in the second part")
            << across("\xC3\xA4", 1) + "\xC3" << kvr::kEncodingLatin1;
    }
    void contentInParts() {
        QFETCH(QByteArray, content);
        QFETCH(QString, encoding);
        QCOMPARE(EncodingDerBytes(kvr::ByteLines(content)).encoding, encoding);
    }

    // A raised stop ends the walk over the lines and the look at the content at their next look:
    // neither goes through a large file first.
    void stopEndsTheSearch_data() {
        QTest::addColumn<QByteArray>("content");
        // A line is 9 bytes long, so the repeats come to about 2.25 times kStopLookUnits. The
        // content then reaches past at least one look at the stop.
        const QByteArray many = QByteArray("2 CONT x\n").repeated(kvr::kStopLookUnits / 4);
        QTest::newRow("a header of many lines") << "0 HEAD\n" + many;
        // The mistyped level needs a valid level below it to be confirmed, and the texts offer
        // none. The search for one runs through them and has to heed the stop as well.
        QTest::newRow("a mistyped line over many texts")
            << "0 HEAD\nl NOTE x\n" + QByteArray("und weiter\n").repeated(kvr::kStopLookUnits / 8);
        QTest::newRow("one long line")
            << "0 HEAD\n1 SOUR " + QByteArray(2 * kvr::kStopLookUnits, 'x');
        // The second level-0 line closes the header at once, so the long part is met by the look
        // at the content, not by the walk over the header.
        QTest::newRow("the content after the header")
            << "0 HEAD\n0 @I1@ INDI\n1 NAME J\xC3\xA4ger\n" + many;
    }
    void stopEndsTheSearch() {
        QFETCH(QByteArray, content);
        // Raised before the search begins. The lines are given its address, so it must live until
        // the search has ended.
        const std::atomic<bool> raised = true;
        QVERIFY_THROWS_EXCEPTION(kvr::PassStopped,
                                 EncodingDerBytes(kvr::ByteLines(content, {&raised})));
        // Unstopped, the same bytes are decided.
        QVERIFY(EncodingDerBytes(kvr::ByteLines(content)).end != EncodingEnd::NoLines);
    }

private:
    // Deleted together with the test object, after cleanupTestCase has taken the root off this
    // folder.
    QTemporaryDir folders;
};

// Q_OBJECT is used in a source file, so the generated moc code is included after the class it
// needs to see.
KVR_TEST(EncodingSearchTest)
#include "EncodingSearchTest.moc"
