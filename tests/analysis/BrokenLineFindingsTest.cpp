#include "FileReaders.h"
#include "KvrTest.h"
#include "TestFiles.h"

#include "analysis/HeadlessAnalysis.h"
#include "core/Folders.h"
#include "findings/Message.h"
#include "gedcom/Document.h"
#include "gedcom/Utf8Save.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <utility>

using namespace kvr;
using namespace kvr::test;

namespace {

/// The lines of bytes with text (one line or several) inserted after the first line that is
/// after, which must be one, or before the first line when after is empty.
QByteArray broken(const QByteArray& bytes, const QByteArray& after, const QByteArray& text,
                  qsizetype& inserted) {
    QByteArrayList lines = bytes.split('\n');
    inserted = after.isEmpty() ? 0 : lines.indexOf(after) + 1;
    if (!after.isEmpty() && inserted == 0)
        qFatal("fixture line missing: %s", after.constData());
    lines.insert(inserted, text);
    return lines.join('\n');
}

/// The number of lines of text.
qsizetype lineCountOf(const QByteArray& text) {
    return text.count('\n') + 1;
}

/// The file of bytes as it reads mended: each mistyped level written right, each text joined on
/// to the line it belongs to; lineOf holds, for each of its lines, the index of the line of bytes
/// it stands for. broken counts the mistyped lines and the texts.
QByteArray mendedOf(const QByteArray& bytes, std::vector<qsizetype>& lineOf, qsizetype& broken) {
    const auto outline = LineOutline::of(decodeGedcomBytes(bytes).lines);
    QStringList mended;
    lineOf.clear();
    broken = 0;
    for (qsizetype i = 0; i < outline->size(); ++i) {
        broken += !outline->hasLevel(i) || outline->isMistyped(i);
        if (!outline->hasLevel(i))
            continue;
        // A text after the trailer is none of its lines.
        mended.append(i == outline->trailerLine() ? outline->line(i).toString()
                                                  : outline->mendedText(i));
        lineOf.push_back(i);
    }
    return mended.join(u'\n').toUtf8();
}

/// findings of the mended file with each line number put back to the line it stands for in the
/// broken file, and the level finding of each broken line beside them.
QStringList mappedBack(const QStringList& findings, const std::vector<qsizetype>& lineOf,
                       const QByteArray& brokenBytes) {
    static const QRegularExpression lineNumber(QStringLiteral("\\(Zeile (\\d+)\\)"));
    QStringList mapped;
    const auto outline = LineOutline::of(decodeGedcomBytes(brokenBytes).lines);
    for (qsizetype i = 0; i < outline->size(); ++i)
        if (!outline->hasLevel(i) || outline->isMistyped(i))
            mapped.append(levelFinding(i + 1));
    for (QString finding : findings) {
        const QRegularExpressionMatch match = lineNumber.match(finding);
        const qsizetype number = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        if (number >= 1 && number <= qsizetype(lineOf.size()))
            finding.replace(match.capturedStart(1), match.capturedLength(1),
                            QString::number(lineOf[std::size_t(number - 1)] + 1));
        mapped.append(finding);
    }
    std::sort(mapped.begin(), mapped.end());
    return mapped;
}

/// Whether the count lines of bytes from inserted on are texts.
bool textsOnly(const QByteArray& bytes, qsizetype inserted, qsizetype count) {
    const auto outline = LineOutline::of(decodeGedcomBytes(bytes).lines);
    for (qsizetype i = inserted; i < inserted + count; ++i)
        if (outline->hasLevel(i))
            return false;
    return true;
}

/// The ways real files break: a line of their text without a level number, alone or with the
/// lines it heads, inserted after a line of the file (one for each row, in this order).
constexpr std::array<std::pair<const char*, const char*>, 17> kBrokenLines{{
    {"wrapped note", "Hauptstrasse 5 bei Familie Meier"},
    {"wrapped occupation before FAMS and FAMC", "Ambassador"},
    {"one-word line", "Ambassador"},
    {"line beginning with a year", "1900 MEIER wohnte in Essen"},
    {"level -1 in the header", "-1 SOUR"},
    {"bare line in the header", "und dann weiter im Text ohne Nummer"},
    {"full-width level", "\xEF\xBC\x91 SEX F"},
    {"number with a comma in a note", "0,5 Morgen Land"},
    {"number with a point before FAMS and FAMC", "0.5 ha"},
    {"ordinal with a point", "1. Ehe"},
    {"number with a colon", "5:4"},
    {"letter l for 1 with a sub-line", "l BIRT\n2 DATE 1 JAN 1900\n2 PLAC Essen"},
    {"letter l for 1 after an event's date", "l DEAT\n2 DATE 1 JAN 1950"},
    {"letter O for 0 with its record",
     "O @I0077@ INDI\n1 NAME Otto /Fremd/\n1 SEX M\n1 FAMS @F0077@\n1 BIRT\n2 DATE 1900"},
    {"full-width 0 with its record",
     "\xEF\xBC\x90 @I0078@ INDI\n1 NAME Eva /Fremd/\n1 SEX F\n1 FAMC @F0078@"},
    {"full-width 0 for a submitter", "\xEF\xBC\x90 @U0079@ SUBM\n1 NAME Hans /Fremd/"},
    {"level -1 in the header with sub-lines",
     "-1 SOUR ANDERES\n2 VERS 2.0\n2 NAME Anderes Programm\n2 CORP Firma"},
}};

/// The rows of kBrokenLines, each after its line of after.
void brokenLineRows(const std::array<const char*, kBrokenLines.size()>& after) {
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("text");
    for (std::size_t row = 0; row < kBrokenLines.size(); ++row)
        QTest::newRow(kBrokenLines[row].first)
            << QByteArray(after[row]) << QByteArray(kBrokenLines[row].second);
    // Before the header and after the trailer, in every file.
    QTest::newRow("title before the header")
        << QByteArray() << QByteArray("Stammbaum der Familie Meier");
    QTest::newRow("address after the trailer")
        << QByteArray("0 TRLR") << QByteArray("Hauptstrasse 5");
    QTest::newRow("level -1 after the trailer") << QByteArray("0 TRLR") << QByteArray("-1 X");
}

} // namespace

// A broken line reads as the file mended: a mistyped level as the line it stands for, a text with
// the line it belongs to; every reader reads the mended file, and the analysis adds the broken
// line's one level finding.
class BrokenLineFindingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

    void compareWithUnbroken(const QByteArray& plain) {
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, text);
        qsizetype inserted = 0;
        const QByteArray bytes = broken(plain, after, text, inserted);
        const qsizetype count = lineCountOf(text);
        // The broken file's findings are those of the file as it reads mended, and one on each
        // broken line.
        std::vector<qsizetype> lineOf;
        qsizetype brokenLines = 0;
        const QByteArray mended = mendedOf(bytes, lineOf, brokenLines);
        for (const bool gedcom551 : {true, false})
            QCOMPARE(findingsOf(bytes, gedcom551),
                     mappedBack(findingsOf(mended, gedcom551), lineOf, bytes));
        // Lines that only wrap a text or stand before the header or after the trailer leave the
        // other readers as the file mended leaves them: a text is read with the line it belongs to.
        if (!textsOnly(bytes, inserted, count))
            return;
        const std::unique_ptr<Document> brokenDocument = documentOf(bytes);
        // Before the header a text line is a row of its own, the file's welcome text.
        QStringList plainReaders = readersOf(*documentOf(mended));
        if (inserted == 0)
            plainReaders.prepend(QStringLiteral("row 0."));
        QCOMPARE(readersOf(*brokenDocument,
                           [inserted, count](qint64 line) {
                               return line > inserted ? line - count : line;
                           }),
                 plainReaders);
        // The save writes the header's CHAR line in place, the text lines kept where they stand,
        // and the byte order mark first.
        const QByteArray byteOrderMark("\xEF\xBB\xBF");
        const QByteArray savedBytes = Utf8SaveBytes(brokenDocument->lines(), u"\n");
        QVERIFY(savedBytes.startsWith(byteOrderMark));
        QByteArrayList saved = savedBytes.sliced(byteOrderMark.size()).split('\n');
        QCOMPARE(saved.mid(inserted, count).join('\n'), text);
        saved.remove(inserted, count);
        QCOMPARE(byteOrderMark + saved.join('\n'),
                 Utf8SaveBytes(documentOf(plain)->lines(), u"\n"));
    }

private slots:
    // The forms of broken lines a user's file shows, each through every check: its findings are
    // the mended file's and one on each broken line.
    void forms_data() {
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QByteArray>("text");
        const QByteArray occupation("1 OCCU Bank President,");
        const QByteArray note("1 NOTE Wohnte in der");
        const QByteArray sex("1 SEX M");
        const QByteArray lastOfPerson("1 FAMS @F9@");
        for (const char* text :
             {"0-3 Jahre", "0) siehe oben", "0% Anteil", "0\" breit", "0x", "I. WELTKRIEG"})
            QTest::newRow(text) << occupation << QByteArray(text);
        for (const char* text : {"1) Ehe", "2-3 Kinder", "12er", "1@"})
            QTest::newRow(text) << sex << QByteArray(text);
        QTest::newRow("0,5 Morgen Land") << note << QByteArray("0,5 Morgen Land");
        QTest::newRow("user tag with its value wrapped")
            << sex << QByteArray("1 _MYTAG Natural\nAmbassador in Bonn");
        QTest::newRow("mistyped user tag") << sex << QByteArray("l _MYTAG Natural");
        QTest::newRow("a tag's whole value wrapped") << sex << QByteArray("1 OCCU\nAmbassador");
        QTest::newRow("all-caps wrapped text") << note << QByteArray("I WAS BORN IN ESSEN");
        QTest::newRow("l BIRT citing a note")
            << sex << QByteArray("l BIRT\n2 DATE 1 JAN 1900\n2 NOTE @N1@");
        QTest::newRow("l NOTE with its CONT") << sex << QByteArray("l NOTE x\n2 CONT y");
        QTest::newRow("1.5 BIRT with its date") << sex << QByteArray("1.5 BIRT\n2 DATE 1900");
        QTest::newRow("O for a person's level 0")
            << lastOfPerson << QByteArray("O @I4@ INDI\n1 NAME Otto /Fremd/\n1 FAMC @F1@");
        QTest::newRow("0.5 for a person's level 0")
            << lastOfPerson << QByteArray("0.5 @I5@ INDI\n1 SEX F");
        QTest::newRow("full-width 0 for a submitter")
            << QByteArray("1 NAME Hans /Berg/")
            << QByteArray("\xEF\xBC\x90 @U2@ SUBM\n1 NAME Eva /Fremd/");
        QTest::newRow("-1 SOUR with its sub-lines")
            << QByteArray("0 HEAD") << QByteArray("-1 SOUR ANDERES\n2 VERS 2.0\n2 NAME Anderes");
        QTest::newRow("record type wrapped") << QByteArray("1 CONT mit zwei Zeilen")
                                             << QByteArray("0 @SIMPLE@ IN\nDI\n1 NAME X /Y/");
    }
    void forms() {
        const QByteArray plain = readBytes(dataPath(QStringLiteral("findings/broken-lines.ged")));
        QVERIFY(!plain.isEmpty());
        compareWithUnbroken(plain);
    }

    // The header read behind its mistyped level; a GEDCOM line before the header and a record after
    // the trailer have findings of their own, and the trailer is there all the same.
    void aroundTheRecords() {
        const QByteArray plain = readBytes(dataPath(QStringLiteral("findings/broken-lines.ged")));
        QVERIFY(plain.startsWith("0 HEAD\n"));
        for (const bool gedcom551 : {true, false}) {
            QStringList expected = findingsOf(plain, gedcom551);
            expected.append(levelFinding(1));
            std::sort(expected.begin(), expected.end());
            QCOMPARE(findingsOf("O" + plain.sliced(1), gedcom551), expected);
        }
        const QString trailerMissing =
            QStringLiteral("Dateiende (TRLR)|#|Fehler|#|Dateiende fehlt");
        const QStringList after = findingsOf(plain + "0 @I6@ INDI\n1 NAME Nach /Ende/\n", true);
        QVERIFY(!after.contains(trailerMissing));
        QVERIFY(findingsOf(plain.chopped(7), true).contains(trailerMissing));
        const QStringList before = findingsOf("1 NOTE Vorweg\n" + plain, true);
        QVERIFY(std::any_of(before.begin(), before.end(), [](const QString& finding) {
            return finding.contains(QStringLiteral("(Zeile 1) "));
        }));
    }

    void initTestCase() {
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
    }

    void fixture_data() {
        brokenLineRows({"1 NOTE Wohnte in der", "1 OCCU Bank President,", "1 SEX M",
                        "2 CONT Altstadt", "0 HEAD", "1 SOUR TESTPROG", "1 SEX M",
                        "1 NOTE Wohnte in der", "1 OCCU Bank President,", "1 SEX M",
                        "2 CONT Altstadt", "1 SEX M", "2 DATE 31 FEBR 1900", "1 FAMS @F9@",
                        "1 WIFE @I2@", "1 NAME Hans /Berg/", "1 SUBM @U1@"});
    }
    void fixture() {
        const QByteArray plain = readBytes(dataPath(QStringLiteral("findings/broken-lines.ged")));
        QVERIFY(!plain.isEmpty());
        compareWithUnbroken(plain);
    }

    void corpusFile_data() {
        KVR_REQUIRE_CORPUS();
        brokenLineRows({"2 PLAC 123 Oak Street, Chicago, Illinois, USA", "1 OCCU Engineer",
                        "1 OCCU Carpenter", "2 PLAC Springfield, Illinois, USA", "0 HEAD",
                        "1 SUBM @SUBM@", "1 OCCU Carpenter",
                        "2 PLAC 123 Oak Street, Chicago, Illinois, USA", "1 OCCU Engineer",
                        "1 OCCU Carpenter", "2 PLAC Springfield, Illinois, USA", "1 SEX M",
                        "2 PLAC Chicago, Cook County, Illinois, USA", "3 TIME 20:35:38",
                        "1 NOTE @N0006@", "1 NAME", "1 SUBM @SUBM@"});
    }
    void corpusFile() {
        KVR_REQUIRE_CORPUS();
        const QByteArray plain =
            readBytes(corpusPath(QStringLiteral("edge-cases/gramps-2025-export.ged")));
        QVERIFY(!plain.isEmpty());
        compareWithUnbroken(plain);
    }

    // The end-of-file mark old programs wrote after the trailer ends the file as the trailer does.
    void endOfFileMark_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("fixture") << dataPath(QStringLiteral("findings/broken-lines.ged"));
        const QString corpusFile = corpusPath(QStringLiteral("edge-cases/gramps-2025-export.ged"));
        if (QFileInfo::exists(corpusFile))
            QTest::newRow("corpus file") << corpusFile;
    }
    void endOfFileMark() {
        QFETCH(QString, file);
        const QByteArray plain = readBytes(file);
        QVERIFY(plain.endsWith("0 TRLR\n"));
        for (const bool gedcom551 : {true, false}) {
            QCOMPARE(findingsOf(plain + '\x1A', gedcom551), findingsOf(plain, gedcom551));
            QCOMPARE(findingsOf(plain.chopped(1) + '\x1A', gedcom551),
                     findingsOf(plain, gedcom551));
        }
    }

    // The record checks of the person go on after the wrapped line: its sex, its impossible date
    // and its unknown tag are still found, and no family link is called missing.
    void findingsAfterAWrappedLine() {
        const QByteArray plain = readBytes(dataPath(QStringLiteral("findings/broken-lines.ged")));
        qsizetype inserted = 0;
        const QByteArray bytes = broken(plain, "1 NOTE Wohnte in der", "Ambassador", inserted);
        QStringList found;
        for (const QString& finding : findingsOf(bytes, false))
            found.append(finding.section(kMessageSeparator, 0, 0) + u' ' +
                         finding.section(kMessageSeparator, 2).section(u' ', 0, 1));
        QCOMPARE(found,
                 QStringList(
                     {"Allgemeiner Fehler (Zeile 14)", "Fehler in INDI-Record @I1@ (Zeile 16)",
                      "Fehler in INDI-Record @I1@ (Zeile 18)",
                      "Fehler in INDI-Record @I1@ (Zeile 20)", "Fehlerhafter Verweis (Zeile 37)"}));
    }

    // A long wrapped line is reported where it stands, under the title of its record.
    void longWrappedLineUnderItsRecordsTitle() {
        const QByteArray plain = readBytes(dataPath(QStringLiteral("findings/broken-lines.ged")));
        qsizetype inserted = 0;
        const QByteArray bytes = broken(plain, "1 OCCU Bank President,",
                                        QByteArray("und Botschafter ").repeated(20), inserted);
        const QString lineMark = QStringLiteral("(Zeile %1) ").arg(inserted + 1);
        QStringList ofTheLine;
        for (const QString& finding : findingsOf(bytes, true))
            if (finding.contains(lineMark))
                ofTheLine.append(finding);
        QCOMPARE(ofTheLine, QStringList({levelFinding(inserted + 1),
                                         "Fehler in INDI-Record @I1@|#|Fehler|#|" + lineMark +
                                             "Die GEDCOM-Zeile hat mehr als die zulässigen 255 "
                                             "Zeichen."}));
    }
};

KVR_TEST(BrokenLineFindingsTest)
#include "BrokenLineFindingsTest.moc"
