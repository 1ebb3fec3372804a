/*
 * Runs files through a whole analysis and checks what is reported about the header line, the byte
 * order mark, the CHAR lines and the trailer, along with the order of these messages and the scale
 * of the overall progress bar. The table for the messages gives lines, decoding, release and
 * expected findings, and the test compares them in order, after filtering the run's messages by
 * source. A second test puts a header check of its own in front to see whose messages come first.
 * The last one grows a file to a given length and reads the bar's final state.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

// E297 serves both the missing header and the missing mark, E299 the trailer and E308 the CHAR
// lines; messages of other sources are filtered out before the comparison.
const QStringList kDriverSources = {"E297", "E299", "E308"};
const QString kNoTrailer = QStringLiteral("E299|#|Fehler|#|E302");
const QString kNoHeader = QStringLiteral("E297|#|Fehler|#|E64");
const QString kNoMark = QStringLiteral("E297|#|Fehler|#|(Zeile 1) E538");

// Line numbers in messages count from 1, so ansi(2) belongs to the element with index 1.
QString ansi(int line) {
    return QStringLiteral("E308|#|Fehler|#|(Zeile %1) E314").arg(line);
}
QString badValue(int line, const QString& value) {
    return QStringLiteral("E308|#|Fehler|#|(Zeile %1) E315 (%2)").arg(line).arg(value);
}

// The CHAR line is the fourth line here; header and trailer are in order, so only the CHAR value
// and the mark can bring a finding from the sources compared.
QStringList header(const QString& charLine) {
    return {"0 HEAD", "1 SOUR P", "1 SUBM @U1@", charLine, "0 @U1@ SUBM", "0 TRLR"};
}

} // namespace

class PreChecksTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    void driverMessages_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");

        const QString bom = QString(QChar(0xFEFF));
        QTest::newRow("trailer in other case and with blanks")
            << QStringList{"0 HEAD", "1 SUBM @U1@", "0 trlr "} << true << 0 << QStringList{};
        // Blanks and letter case are forgiven in the row above, but further text makes the line no
        // trailer at all.
        QTest::newRow("text after the trailer") << QStringList{"0 HEAD", "1 SUBM @U1@", "0 TRLR x"}
                                                << true << 0 << QStringList{kNoTrailer};
        // A record after the trailer has findings of its own: the trailer is there.
        QTest::newRow("trailer not last")
            << QStringList{"0 HEAD", "0 TRLR", "0 @I1@ INDI"} << true << 0 << QStringList{};
        QTest::newRow("mistyped trailer")
            << QStringList{"0 HEAD", "1 SUBM @U1@", "O TRLR"} << true << 0 << QStringList{};

        QTest::newRow("mark before the header line")
            << QStringList{bom + "0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << true << 1 << QStringList{};
        QTest::newRow("HEAD without a level on line 0 is the header")
            << QStringList{"HEAD", "1 CHAR IBMPC", "0 HEAD", "1 CHAR ANSI", "0 TRLR"} << true << 0
            << QStringList{"E308|#|Fehler|#|(Zeile 2) E315 (IBMPC)"};
        // HEADER is a longer tag, and in the third line the cross-reference takes field 2 and
        // pushes HEAD to field 3, so neither line opens a header.
        QTest::newRow("later header needs HEAD as field 2")
            << QStringList{"x", "0 HEADER", "0 @H@ HEAD", "0 TRLR"} << true << 0
            << QStringList{kNoHeader};

        QTest::newRow("UTF-8 without mark under a release")
            << header("1 CHAR UTF-8") << true << 2 << QStringList{kNoMark};
        QTest::newRow("UTF-8 without mark, no release")
            << header("1 CHAR UTF-8") << true << 0 << QStringList{};
        // The mark character is there, but the input was not decoded as UTF-8, so it does not
        // count and the finding is the same as without a mark.
        QTest::newRow("UTF-16 mark is no UTF-8 mark")
            << QStringList{bom + "0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << false << 1
            << QStringList{kNoMark};
        QTest::newRow("accepted values")
            << QStringList{"0 HEAD",       "1 CHAR ANSEL", "1 CHAR UNICODE",
                           "1 CHAR ASCII", "1 char ansel", "0 TRLR"}
            << true << 2 << QStringList{};
        // ANSI has a message of its own without the value; the others share one that quotes the
        // value, which for a bare CHAR leaves the brackets empty. Each CHAR line in the header is
        // judged, not just the first.
        QTest::newRow("ANSI and other values")
            << QStringList{"0 HEAD",        "1 CHAR ANSI", "1 CHAR IBMPC",
                           "1 CHAR UTF-16", "1 CHAR",      "0 TRLR"}
            << true << 0
            << QStringList{ansi(2), badValue(3, "IBMPC"), badValue(4, "UTF-16"), badValue(5, "")};
        // Each line between header and trailer holds the letters CHAR in some case, but as text,
        // in a longer tag or at level 2, so a plain text search would report too much.
        QTest::newRow("only a level-1 line with the tag CHAR is a CHAR line")
            << QStringList{"0 HEAD",           "1 NOTE about charsets",
                           "2 CONT CHAR ANSI", "1 CHARSET ANSI",
                           "2 CHAR ANSI",      "1 FILE Richard.ged",
                           "1 COPR Charlotte", "0 TRLR"}
            << true << 0 << QStringList{};
        QTest::newRow("the value is the whole text after the tag")
            << QStringList{"0 HEAD", "1 CHAR IBM CHAR X", "1 CHAR x ANSEL", "0 TRLR"} << true << 0
            << QStringList{badValue(2, "IBM CHAR X")};
        QTest::newRow("CHAR after the header is not judged")
            << QStringList{"0 HEAD", "1 SOUR P", "0 @N1@ NOTE", "1 CHAR ANSI", "0 TRLR"} << true
            << 0 << QStringList{};
        QTest::newRow("a level-0 line of any form ends the header")
            << QStringList{"0 HEAD", "01 X", "1 CHAR ANSI", "00 X", "1 CHAR IBMPC", "0 TRLR"}
            << true << 0 << QStringList{ansi(3)};
        const QChar nul(u'\0');
        // A zero character between the letters, as when two-byte text is read one byte at a time.
        const QString utf16Char = QStringLiteral("1 C") + nul + "H" + nul + "A" + nul + "R";
        QTest::newRow("UTF-16 CHAR with UTF-16 UNICODE")
            << QStringList{"0 HEAD",
                           utf16Char + " U" + nul + "N" + nul + "I" + nul + "C" + nul + "O" + nul +
                               "D" + nul + "E",
                           "0 TRLR"}
            << false << 0 << QStringList{};
        // The zero character after X is not part of the value quoted in the message.
        QTest::newRow("UTF-16 CHAR with another value")
            << QStringList{"0 HEAD", utf16Char + " X" + nul, "0 TRLR"} << false << 0
            << QStringList{badValue(2, "X")};
        // sliced(3) drops "1 C" and keeps the rest with its zero characters, so the line differs
        // from the one above in its level.
        QTest::newRow("UTF-16 CHAR below level 1")
            << QStringList{"0 HEAD", "2 C" + utf16Char.sliced(3) + " X", "0 TRLR"} << false << 0
            << QStringList{};
    }
    void driverMessages() {
        QFETCH(QStringList, lines);
        QFETCH(bool, utf8);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        RunInput input;
        input.lines = lines;
        input.decodedAsUtf8 = utf8;
        input.GEDCOM_L_Release = release;
        auto run = runToEnd(input);
        QCOMPARE(messagesFrom(*run, kDriverSources), expected);
        QVERIFY(messagesOf(*run).last().contains(QStringLiteral("abgeschlossen")));
    }

    void headerCheckMessagesComeFirst() {
        RunChecks checks;
        checks.header = [](AnalysisRun& run) {
            run.Meldung().MeldungHinzu("H", Severity::Error, 2, "from the header check");
        };
        auto run = runToEnd(QStringList{"0 HEAD", "1 CHAR ANSI"}, checks);
        const QStringList messages = messagesOf(*run);
        // The own message comes first, then the trailer's, then the CHAR line's. Only these three
        // are compared in order; the missing program is a note and does not enter the error count
        // below.
        QCOMPARE(messages.mid(0, 3), (QStringList{"H|#|Fehler|#|(Zeile 2) from the header check",
                                                  kNoTrailer, ansi(2)}));
        QCOMPARE(run->AnalyseReady.load(), 4); // three above and the missing submitter
    }

    // The scale is the last line index divided by 1, 10 or 100, stepping up after 30000 and 300000
    // lines: 30001 lines give 30000 / 10 = 3000, 300000 give 299999 / 10 = 29999 and 300001 give
    // 300000 / 100 = 3000.
    void overallBarAndPageSwitch_data() {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("maximum");
        QTest::newRow("four lines") << 4 << qint64(3) << qint64(3);
        QTest::newRow("30000 lines") << 30000 << qint64(29999) << qint64(29999);
        QTest::newRow("30001 lines") << 30001 << qint64(3000) << qint64(3000);
        QTest::newRow("300000 lines") << 300000 << qint64(29999) << qint64(29999);
        QTest::newRow("300001 lines") << 300001 << qint64(3000) << qint64(3000);
    }
    void overallBarAndPageSwitch() {
        QFETCH(int, lineCount);
        QFETCH(qint64, value);
        QFETCH(qint64, maximum);
        QStringList lines{"0 HEAD", "1 SUBM @U1@"};
        // Stops one line short, so that the trailer brings the file to exactly lineCount lines.
        while (lines.size() < lineCount - 1)
            lines.append(QStringLiteral("1 NOTE x"));
        lines.append(QStringLiteral("0 TRLR"));
        auto run = runToEnd(lines);
        QCOMPARE(run->progress().Value1.load(), value);
        QCOMPARE(run->progress().Maximum1.load(), maximum);
        QCOMPARE(run->progress().PPIndex.load(), 1);
    }
};

KVR_TEST(PreChecksTest)
#include "PreChecksTest.moc"
