#include "KvrTest.h"

#include "GedcomTestHelpers.h"

#include "gedcom/OpenSteps.h"

#include <QRandomGenerator>

using namespace kvr;

namespace {

/// The line-end normalisation as repeated whole-text replacements.
QByteArray normalizedByLoops(QByteArray text) {
    do
        text.replace("\n\r", "\r");
    while (text.contains("\n\r"));
    do
        text.replace("\r\n", "\r");
    while (text.contains("\r\n"));
    text.replace('\n', '\r');
    return text;
}

QByteArray normalized(QByteArray text) {
    NormalizeLineEnds(text);
    return text;
}

QString normalized(QString text) {
    NormalizeLineEnds(text);
    return text;
}

QStringList loadLines(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    NormalizeLineEnds(text);
    return SplitAtCR(text);
}

} // namespace

class OpenStepsTest : public QObject {
    Q_OBJECT
private slots:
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

    void lineEnds_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\rb\r");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\rb\r");
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a\rb");
        QTest::newRow("LF LF CR is one line end") << QByteArray("A\n\n\rB") << QByteArray("A\rB");
        QTest::newRow("CR LF LF is one line end") << QByteArray("A\r\n\nB") << QByteArray("A\rB");
        QTest::newRow("LF between CRs") << QByteArray("A\r\n\rB") << QByteArray("A\r\rB");
        QTest::newRow("two LF are two line ends") << QByteArray("A\n\nB") << QByteArray("A\r\rB");
        QTest::newRow("no LF") << QByteArray("A\rB") << QByteArray("A\rB");
        QTest::newRow("only LFs") << QByteArray("\n\n\n") << QByteArray("\r\r\r");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void lineEnds() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(normalized(text), expected);
        QCOMPARE(normalizedByLoops(text), expected);
        QCOMPARE(normalized(QString::fromLatin1(text)), QString::fromLatin1(expected));
    }

    void lineEndsMatchTheReplacementLoops() {
        QRandomGenerator random(20261215);
        const char alphabet[] = {'\n', '\r', 'x', '\n'};
        for (int round = 0; round < 20000; ++round) {
            QByteArray text;
            const int length = random.bounded(13);
            for (int k = 0; k < length; ++k)
                text.append(alphabet[random.bounded(4)]);
            const QByteArray expected = normalizedByLoops(text);
            QCOMPARE(normalized(text), expected);
            QString wide = QString::fromLatin1(text);
            wide.replace(u'x', QChar(0x0A0D));
            QString wideExpected = QString::fromLatin1(expected);
            wideExpected.replace(u'x', QChar(0x0A0D));
            QCOMPARE(normalized(wide), wideExpected);
        }
    }

    void split_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty text, no line") << QByteArray() << QStringList();
        QTest::newRow("no CR, one line") << QByteArray("0 HEAD") << QStringList({"0 HEAD"});
        QTest::newRow("final CR gives an empty last line")
            << QByteArray("a\rb\r") << QStringList({"a", "b", ""});
        QTest::newRow("only a CR") << QByteArray("\r") << QStringList({"", ""});
        QTest::newRow("empty lines kept")
            << QByteArray("a\r\r\rb") << QStringList({"a", "", "", "b"});
    }
    void split() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitAtCR(QString::fromLatin1(text)), lines);
        QList<QByteArray> expectedBytes;
        for (const QString& line : lines)
            expectedBytes.append(line.toLatin1());
        QCOMPARE(SplitAtCR(text), expectedBytes);
    }

    void sameLinesForEveryLineEnd() {
        KVR_REQUIRE_CORPUS();
        const QByteArray lf =
            kvr::test::readBytes(kvr::test::corpusPath("gedcom-5.5.1/minimal.ged"))
                .replace("\r\n", "\n");
        QVERIFY(lf.count('\n') > 3);
        QVERIFY(!lf.contains('\r'));
        QByteArray crlf = lf;
        crlf.replace("\n", "\r\n");
        QByteArray cr = lf;
        cr.replace('\n', '\r');
        QByteArray lfcr = lf;
        lfcr.replace("\n", "\n\r");
        const QStringList expected = loadLines(lf);
        QCOMPARE(loadLines(crlf), expected);
        QCOMPARE(loadLines(cr), expected);
        QCOMPARE(loadLines(lfcr), expected);
    }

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
        if (lineCount > 10)
            lines[10] = line10;
        else
            lines.last() = line10;
        QCOMPARE(IsLanguageFile(lines), isLanguage);
        const QByteArray bytes = lines.join(u'\r').toLatin1();
        QCOMPARE(IsLanguageFile(ByteLines(bytes)), isLanguage);
    }

    void blankLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("counted");
        QTest::addColumn<QList<qint64>>("textLines");
        QTest::newRow("no lines") << QStringList() << QStringList() << 0 << QList<qint64>();
        QTest::newRow("one blank line")
            << QStringList({"  "}) << QStringList({"  "}) << 0 << QList<qint64>();
        QTest::newRow("inner blank lines counted")
            << QStringList({"0 HEAD", "", "1 SEX M", " \t ", "0 TRLR"})
            << QStringList({"0 HEAD", "1 SEX M", "0 TRLR"}) << 2 << QList<qint64>({0, 2, 4});
        QTest::newRow("trailing blank lines uncounted")
            << QStringList({"0 HEAD", "0 TRLR", "", "", ""}) << QStringList({"0 HEAD", "0 TRLR"})
            << 0 << QList<qint64>();
        QTest::newRow("blank first line stays")
            << QStringList({"  ", "0 HEAD", "", "0 TRLR"})
            << QStringList({"  ", "0 HEAD", "0 TRLR"}) << 1 << QList<qint64>({0, 1, 3});
        QTest::newRow("only blank lines")
            << QStringList({"", " ", "\t"}) << QStringList({""}) << 0 << QList<qint64>();
        QTest::newRow("byte-order mark is no blank")
            << QStringList({"0 HEAD", QString(QChar(0xFEFF)), ""})
            << QStringList({"0 HEAD", QString(QChar(0xFEFF))}) << 0 << QList<qint64>();
    }
    void blankLines() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, kept);
        QFETCH(int, counted);
        QFETCH(QList<qint64>, textLines);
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
        QStringList lines = loadLines(bytes);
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
        for (qsizetype i = 0; i + 1 < rawLines.size(); ++i) {
            if (!rawLines.at(i).isEmpty())
                kind = i % 4;
            mixed += rawLines.at(i) + ends[kind];
        }
        mixed += rawLines.last();
        QStringList mixedLines = loadLines(mixed);
        QCOMPARE(RemoveBlankLines(mixedLines), 3);
        QCOMPARE(mixedLines, lines);
    }
};

KVR_TEST(OpenStepsTest)
#include "OpenStepsTest.moc"
