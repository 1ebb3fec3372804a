/*
 * Checks the steps that turn a file being opened into usable lines: the test of its name's
 * extension, the splitting at mixed line ends, the recognition of a language file and the removal
 * of blank lines. Line splitting is run on bytes and on text, and both must give the same lines.
 * The expected lines come from a helper that first rewrites line ends as CR and then splits at CR;
 * fixed rows pin that helper down before random texts rely on it. Two tests read files from the
 * corpus, the others build their input in place.
 */
#include "KvrTest.h"

#include "GedcomTestHelpers.h"
#include "TextLinesOf.h"

#include "gedcom/OpenSteps.h"

#include <QRandomGenerator>

using namespace kvr;

namespace {

/// The lines of bytes as opening finds them, and as their text does.
QList<QByteArray> bothLinesOf(const QByteArray& bytes) {
    // Latin-1 maps each byte to one character and back without loss, so the two lists can differ
    // only where the two splitters differ.
    const QList<QByteArray> lines = test::textLinesOf(QByteArrayView(bytes));
    QList<QByteArray> fromText;
    for (const QString& line : test::textLinesOf(QString::fromLatin1(bytes)))
        fromText.append(line.toLatin1());
    // On a mismatch the single marker line is returned in place of the lines, so the caller's
    // comparison fails and its message shows the cause.
    return fromText == lines ? lines : QList<QByteArray>{"bytes and text differ"};
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name and `_data` behind it; a slot
// without such a partner runs once.
class OpenStepsTest : public QObject {
    Q_OBJECT
private slots:
    // What counts is the text behind the last dot, or the whole name if there is no dot, compared
    // without regard to case. So "ged" is accepted as a whole name, while "family.ged.bak" is
    // judged by "bak" and refused.
    void extension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lower case") << "family.ged" << true;
        QTest::newRow("upper case") << "FAMILY.GED" << true;
        QTest::newRow("no dot, whole name") << "ged" << true;
        QTest::newRow("only the extension") << ".ged" << true;
        QTest::newRow("last dot counts") << "family.ged.bak" << false;
        QTest::newRow("ends in a dot") << "x." << false;
        QTest::newRow("longer extension") << "a.gedx" << false;
        QTest::newRow("no dot") << "family" << false;
        QTest::newRow("empty") << "" << false;
    }
    void extension() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(HasGedExtension(name), accepted);
    }

    // Every line end as opening reads it ends one line: in a run of line ends each CR ends
    // one, in a run without a CR each LF does.
    void lineEnds_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("asCr");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\rb\r");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\rb\r");
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a\rb");
        // The run holds one CR, so the two LFs before it count for nothing. Splitting at CR LF
        // pairs first and at single LFs afterwards would give an extra empty line here.
        QTest::newRow("LF LF CR is one line end") << QByteArray("A\n\n\rB") << QByteArray("A\rB");
        QTest::newRow("CR LF LF is one line end") << QByteArray("A\r\n\nB") << QByteArray("A\rB");
        // Two CRs in one run end two lines, which leaves an empty line between A and B.
        QTest::newRow("LF between CRs") << QByteArray("A\r\n\rB") << QByteArray("A\r\rB");
        QTest::newRow("two LF are two line ends") << QByteArray("A\n\nB") << QByteArray("A\r\rB");
        QTest::newRow("no LF") << QByteArray("A\rB") << QByteArray("A\rB");
        QTest::newRow("only LFs") << QByteArray("\n\n\n") << QByteArray("\r\r\r");
        // An empty text has no line at all, whereas a text that is only a CR has a line end and
        // therefore an empty line on both sides of it.
        QTest::newRow("empty text, no line") << QByteArray() << QByteArray();
        QTest::newRow("no line end, one line") << QByteArray("0 HEAD") << QByteArray("0 HEAD");
        QTest::newRow("final CR gives an empty last line")
            << QByteArray("a\rb\r") << QByteArray("a\rb\r");
        QTest::newRow("only a CR") << QByteArray("\r") << QByteArray("\r");
        QTest::newRow("empty lines kept") << QByteArray("a\r\r\rb") << QByteArray("a\r\r\rb");
    }
    void lineEnds() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, asCr);
        // The row's literal checks the helper itself, so that the random test below can take its
        // expected lines from it.
        QCOMPARE(test::lineEndsAsCr(text), asCr);
        QCOMPARE(bothLinesOf(text), test::splitAtCr(asCr));
    }

    // Compares the splitters with the two-step helper on many short texts, to reach runs of line
    // ends that no row above spells out.
    void lineEndsMatchTheReplacementLoops() {
        // The fixed seed gives the same texts in each run, so a failure can be repeated.
        QRandomGenerator random(20261215);
        // LF stands twice, so about half the characters are LF and a quarter CR. With one x in
        // four, long mixed runs are frequent.
        const char alphabet[] = {'\n', '\r', 'x', '\n'};
        for (int round = 0; round < 20000; ++round) {
            QByteArray text;
            // The bound is exclusive: lengths run from 0 to 12, the empty text included.
            const int length = random.bounded(13);
            for (int k = 0; k < length; ++k)
                text.append(alphabet[random.bounded(4)]);
            const QList<QByteArray> expected = test::splitAtCr(test::lineEndsAsCr(text));
            QCOMPARE(bothLinesOf(text), expected);
            // A character whose unit holds the bytes of an LF and a CR ends no line.
            QString wide = QString::fromLatin1(text);
            // Each x becomes one UTF-16 unit, so the number of lines must stay as it was; a search
            // that went by single bytes would split inside it.
            wide.replace(u'x', QChar(0x0A0D));
            QStringList wideExpected;
            for (const QByteArray& line : expected)
                wideExpected.append(QString::fromLatin1(line).replace(u'x', QChar(0x0A0D)));
            QCOMPARE(test::textLinesOf(wide), wideExpected);
        }
    }

    void sameLinesForEveryLineEnd() {
        KVR_REQUIRE_CORPUS();
        const QByteArray lf =
            kvr::test::readBytes(kvr::test::corpusPath("gedcom-5.5.1/minimal.ged"))
                .replace("\r\n", "\n");
        // Guards the comparison below against a file with too few line ends to prove anything.
        QVERIFY(lf.count('\n') > 3);
        // A CR left over would join the line ends put in below: CR CR LF, for one, ends two lines
        // instead of one.
        QVERIFY(!lf.contains('\r'));
        QByteArray crlf = lf;
        crlf.replace("\n", "\r\n");
        QByteArray cr = lf;
        cr.replace('\n', '\r');
        QByteArray lfcr = lf;
        // An empty line turns LF LF into LF CR LF CR, whose two CRs still end two lines, so the
        // expected list holds for this form too.
        lfcr.replace("\n", "\n\r");
        const QList<QByteArray> expected = bothLinesOf(lf);
        QCOMPARE(bothLinesOf(crlf), expected);
        QCOMPARE(bothLinesOf(cr), expected);
        QCOMPARE(bothLinesOf(lfcr), expected);
    }

    // The marked text must stand at index 10, the eleventh line. Both marks are needed, in either
    // case of letters, but other text may stand before, between and behind them.
    void languageFile_data() {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("line10");
        QTest::addColumn<bool>("isLanguage");
        QTest::newRow("both marks, lower case") << 11 << "languagestrings(5)=\"Text\"" << true;
        QTest::newRow("marks inside the line") << 20 << "x LanguageStrings(1) )= y" << true;
        QTest::newRow("only the first mark") << 11 << "LanguageStrings(5) \"Text\"" << false;
        QTest::newRow("only the second mark") << 11 << "Strings(5)=\"Text\"" << false;
        QTest::newRow("ten lines") << 10 << "LanguageStrings(5)=\"Text\"" << false;
    }
    void languageFile() {
        QFETCH(int, lineCount);
        QFETCH(QString, line10);
        QFETCH(bool, isLanguage);
        QStringList lines(lineCount, QStringLiteral("0 HEAD"));
        // With ten lines index 10 does not exist, so the text goes to index 9, where it must not
        // count even though it has both marks.
        if (lineCount > 10)
            lines[10] = line10;
        else
            lines.last() = line10;
        QCOMPARE(IsLanguageFile(lines), isLanguage);
        // The same lines joined by CR are read again through the byte form, which must come to the
        // same answer as the list.
        const QByteArray bytes = lines.join(u'\r').toLatin1();
        QCOMPARE(IsLanguageFile(ByteLines(bytes)), isLanguage);
    }

    // `counted` leaves out the blank lines at the end, though they are removed as well.
    // `textLines` gives the old index of each kept line and stays empty when nothing is counted,
    // since then the kept lines have not moved.
    void blankLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("counted");
        QTest::addColumn<QList<qint64>>("textLines");
        QTest::newRow("no lines") << QStringList() << QStringList() << 0 << QList<qint64>();
        QTest::newRow("one blank line")
            << QStringList({"  "}) << QStringList() << 0 << QList<qint64>();
        QTest::newRow("inner blank lines counted")
            << QStringList({"0 HEAD", "", "1 SEX M", " \t ", "0 TRLR"})
            << QStringList({"0 HEAD", "1 SEX M", "0 TRLR"}) << 2 << QList<qint64>({0, 2, 4});
        QTest::newRow("trailing blank lines uncounted")
            << QStringList({"0 HEAD", "0 TRLR", "", "", ""}) << QStringList({"0 HEAD", "0 TRLR"})
            << 0 << QList<qint64>();
        QTest::newRow("a blank first line goes as every other")
            << QStringList({"  ", "0 HEAD", "", "0 TRLR"}) << QStringList({"0 HEAD", "0 TRLR"}) << 2
            << QList<qint64>({1, 3});
        QTest::newRow("only blank lines")
            << QStringList({"", " ", "\t"}) << QStringList() << 0 << QList<qint64>();
        // The mark is kept as a line with text, which makes the empty line behind it a trailing
        // one: removed, but not counted.
        QTest::newRow("byte-order mark is no blank")
            << QStringList({"0 HEAD", QString(QChar(0xFEFF)), ""})
            << QStringList({"0 HEAD", QString(QChar(0xFEFF))}) << 0 << QList<qint64>();
    }
    void blankLines() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, kept);
        QFETCH(int, counted);
        QFETCH(QList<qint64>, textLines);
        // The copy must be taken before the first call, which removes lines from `lines` itself.
        // The second call then starts from the same input, and asking for the numbers must change
        // neither the count nor the lines.
        QStringList withNumbers = lines;
        QList<qint64> numbers;
        QCOMPARE(RemoveBlankLines(lines), counted);
        QCOMPARE(lines, kept);
        QCOMPARE(RemoveBlankLines(withNumbers, &numbers), counted);
        QCOMPARE(withNumbers, kept);
        QCOMPARE(numbers, textLines);
    }

    void blankLinesOfAFile() {
        KVR_REQUIRE_CORPUS();
        const QByteArray bytes =
            kvr::test::readBytes(kvr::test::corpusPath("malformed/blank-lines.ged"));
        QStringList lines = test::textLinesOf(QString::fromUtf8(bytes));
        QCOMPARE(lines.size(), 22);
        QCOMPARE(RemoveBlankLines(lines), 3);
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.at(14), QStringLiteral("1 SEX M"));
        QCOMPARE(lines.last(), QStringLiteral("0 TRLR"));
        for (const QString& line : lines)
            QVERIFY(!line.trimmed().isEmpty());

        // The same file with mixed line ends gives the same lines. An empty line keeps the
        // line end before it, so that its two line ends cannot read as one.
        QByteArray mixed;
        const QList<QByteArray> rawLines = bytes.split('\n');
        const char* ends[] = {"\r\n", "\n", "\r", "\n\r"};
        qsizetype kind = 0;
        // Stops before the last piece, which has no LF behind it and is added below without a line
        // end.
        for (qsizetype i = 0; i + 1 < rawLines.size(); ++i) {
            if (!rawLines.at(i).isEmpty())
                kind = i % 4;
            mixed += rawLines.at(i) + ends[kind];
        }
        mixed += rawLines.last();
        QStringList mixedLines = test::textLinesOf(QString::fromUtf8(mixed));
        QCOMPARE(RemoveBlankLines(mixedLines), 3);
        QCOMPARE(mixedLines, lines);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its meta-object code has to be included
// here, after the declaration.
KVR_TEST(OpenStepsTest)
#include "OpenStepsTest.moc"
