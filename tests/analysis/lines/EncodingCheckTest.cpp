/*
 * Checks how the encoding check reports lines that hold bytes which are not valid UTF-8, text
 * E510, and which record it names as their source. The hand-written rows go through runLines and
 * state the UTF-8 flag themselves. The corpus files are decoded by openedCorpusFile first and must
 * give no such message. Both ways use the line-check texts, so sources and texts appear as entry
 * numbers.
 */
#include "KvrTest.h"
#include "LineCheckFixture.h"
#include "RunFixture.h"

#include "analysis/run/ThreadRows.h"
#include "core/Folders.h"
#include "gedcom/decoding/FileDecoding.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/OpenSteps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {
QString invalid(const QString& source, qint64 line) {
    return error(source, line, "E510");
}

/// The lines of a corpus file decoded as opening it does (a question is answered with
/// ISO 8859-1), and whether the text was decoded as UTF-8.
RunInput openedCorpusFile(const QString& relative) {
    QFile file(corpusPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("corpus file missing: %s", qPrintable(relative));
    const QByteArray raw = file.readAll();
    // The callback takes the place of the encoding question and answers through the state shared
    // by loadSignals(): not cancelled, and a chosen encoding.
    const auto decoded = VariablenUndMethoden::DecodeFileText(raw, [] {
        kvr::loadSignals().EncodingAbfrageAbbruch = false;
        kvr::loadSignals().GewaehlteKodierung = kEncodingLatin1;
    });
    RunInput input;
    input.lines = decoded.lines;
    // The flag has to follow the encoding the decoder settled on, because the check reports
    // nothing in a text that was not decoded as UTF-8.
    input.decodedAsUtf8 = decoded.encoding == kEncodingUtf8;
    input.LanguageStrings = lineCheckTexts();
    return input;
}
} // namespace

class EncodingCheckTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    // Points the program's folders at a temporary directory before the first run; QTemporaryDir
    // removes it together with this object.
    void initTestCase() { Folders::setRoot(folders.path()); }

    void lines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QStringList>("expected");
        // A byte that is not valid UTF-8 is kept as a lone low surrogate, 0xDC00 plus the byte:
        // 0xE4 becomes 0xDCE4.
        const QString e4 = QString(QChar(0xDCE4));

        QTest::newRow("a lone byte 0xE4 in a UTF-8 text")
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME M" + e4 + "ller",
                           "0 TRLR"}
            << true << QStringList{invalid("E373@I1@", 4)};
        QTest::newRow("the same code unit in a text of another encoding")
            << QStringList{"0 HEAD", "0 @I1@ INDI", "1 NAME M" + e4 + "ller"} << false
            << QStringList{};
        QTest::newRow("two invalid lines of one record, the record line itself among them")
            << QStringList{"0 HEAD", "0 @I" + e4 + "@ INDI", "1 NAME " + e4 + e4} << true
            << QStringList{invalid("E373@I" + e4 + "@", 2), invalid("E373@I" + e4 + "@", 3)};
        QTest::newRow("header lines")
            << QStringList{"0 HEAD", "1 NOTE " + e4} << true << QStringList{invalid("E473", 2)};
        // The identifier @H1@ does not appear in the source: a header is named by E473 alone.
        QTest::newRow("a header written as a record")
            << QStringList{"0 HEAD", "0 @H1@ HEAD", "1 NOTE " + e4} << true
            << QStringList{invalid("E473", 3)};
        // No record is open yet, so the source is empty.
        QTest::newRow("before the first record line")
            << QStringList{"1 NOTE " + e4, "0 HEAD"} << true << QStringList{invalid("", 1)};
        QTest::newRow("a byte-order mark before the header")
            << QStringList{u"\uFEFF0 HEAD"_qs, "1 NOTE " + e4, "0 @F1@ FAM", "1 NOTE " + e4} << true
            << QStringList{invalid("E473", 2), invalid("E374@F1@", 4)};
        QTest::newRow("a note record with text on its line")
            << QStringList{"0 HEAD", "0 @N1@ NOTE some text", "1 CONT " + e4} << true
            << QStringList{invalid("E496@N1@", 3)};
        // The second blank keeps INDI from being read as the type, so the source is E496 in place
        // of E373, while the identifier is still found.
        QTest::newRow("an extra blank before the type")
            << QStringList{"0 HEAD", "0 @I1@  INDI", "1 NAME " + e4} << true
            << QStringList{invalid("E496@I1@", 3)};
        QTest::newRow("an extra blank before the identifier")
            << QStringList{"0 HEAD", "0  @I1@ INDI", "1 NAME " + e4} << true
            << QStringList{invalid("E373@I1@", 3)};
        // A line without a number is a level-0 line: its own record, with no type.
        // A line without a number is a text among the lines of the record before it.
        // A line after the trailer belongs to no record: its one finding is not this check's.
        QTest::newRow("types ignore case; a line without a number after the trailer")
            << QStringList{"0 HEAD", "0 @L1@ _loc", "1 NOTE " + e4, "0 TRLR", e4} << true
            << QStringList{invalid("E368@L1@", 3)};
        // The line as stored begins with blanks: it has no level number and opens no record.
        QTest::newRow("record line after leading blanks")
            << QStringList{"0 HEAD", "  0 @S1@ SOUR", "1 TITL " + e4} << true
            << QStringList{invalid("E473", 3)};
        // U+10080 is stored as 0xD800 0xDC80. Its low half looks like a kept byte and is valid
        // just because a high half stands before it.
        QTest::newRow("surrogate pairs are valid, their low half in the byte range too")
            << QStringList{"0 HEAD", u"1 NOTE \U00010080 \U0001F600"_qs} << true << QStringList{};
    }
    void lines() {
        QFETCH(QStringList, lines);
        QFETCH(bool, utf8);
        QFETCH(QStringList, expected);
        auto run = runLines(lines, utf8);
        QCOMPARE(messagesWithText(*run, {"E510"}), expected);
        // Some rows expect no message, so the ready flag of the check's row is asked for as well.
        QVERIFY(run->readyFlag(kRowEncoding).load());
    }

    void corpusFilesAreValid_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        // The rows come from the folder's content, so a new .ged file there is tested without a
        // change here.
        for (const QString& name : QDir(corpusPath("encoding")).entryList({"*.ged"}, QDir::Files))
            QTest::newRow(qPrintable(name)) << "encoding/" + name;
    }
    void corpusFilesAreValid() {
        QFETCH(QString, file);
        RunInput input = openedCorpusFile(file);
        // A file without lines would pass the comparison below without testing anything.
        QVERIFY(!input.lines.isEmpty());
        auto run = runToEnd(std::move(input));
        QCOMPARE(messagesWithText(*run, {"E510"}), QStringList{});
    }
};

KVR_TEST(EncodingCheckTest)
#include "EncodingCheckTest.moc"
