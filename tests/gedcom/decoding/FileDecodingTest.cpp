/*
 * Feeds raw GEDCOM bytes to DecodeFileText and compares the lines, the way the encoding was found
 * and the settled flag with what each row expects. decodeFile stands between the rows and the
 * decoder and answers the encoding question by writing the load signals, so no dialog is needed.
 * The helpers above the class turn the result back into strings, with or without its blank lines.
 * The load signals are global, so the abort flag is cleared around each test. Small chunk sizes
 * repeat the checks with cuts in awkward places.
 */
#include "KvrTest.h"
#include "TextLinesOf.h"

#include "core/Folders.h"
#include "gedcom/decoding/FileDecoding.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/LoadedText.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/OpenSteps.h"

#include <QFile>
#include <QTemporaryDir>

using namespace VariablenUndMethoden;

// QFETCH and addColumn can only carry EncodingEnd once it is a metatype. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(VariablenUndMethoden::EncodingEnd)

namespace {

/// Decodes raw file bytes as opening a file does, answering a question with answer (a null
/// answer cancels it), in chunks cut as sizes says; asked counts the questions.
FileDecoding decodeFile(const QByteArray& raw, const QString& answer, int* asked = nullptr,
                        kvr::ChunkSizes sizes = {}) {
    return DecodeFileText(
        raw,
        [&] {
            if (asked)
                ++*asked;
            // The test is for null and not for empty: an empty but non-null answer is passed on as
            // an answer and does not cancel.
            kvr::loadSignals().EncodingAbfrageAbbruch = answer.isNull();
            kvr::loadSignals().GewaehlteKodierung = answer;
        },
        nullptr, sizes);
}

/// The lines of text (line ends CR) without its blank lines, as the decoding gives them.
QStringList linesWithoutBlanks(const QString& text) {
    QStringList lines = kvr::test::textLinesOf(text);
    // A text that ends in CR yields an empty last line, so "0 HEAD\r" gives two entries, of which
    // only "0 HEAD" remains.
    kvr::RemoveBlankLines(lines);
    return lines;
}

/// The decoded lines, each followed by CR.
QString textOf(const FileDecoding& decoded) {
    QString text;
    // The last line gets a CR too, even if the file had none there. Blank lines are absent,
    // because decoded.lines does not hold them.
    for (const QStringView line : decoded.lines) {
        text += line;
        text += u'\r';
    }
    return text;
}

/// The lines of a loaded text, each copied.
QStringList linesOf(const kvr::LoadedText& text) {
    QStringList lines;
    for (qint64 k = 0; k < text.lineCount(); ++k)
        lines.append(text.line(k).toString());
    return lines;
}

/// The decoded lines with the blank lines they were found with, as the loaded text holds them.
QStringList linesOf(const FileDecoding& decoded) {
    // The LoadedText is a temporary that ends with this statement, so the lines have to be copied
    // out of it.
    return linesOf(kvr::LoadedText(decoded.lines, decoded.blankGaps));
}

QByteArray utf16Le(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

class FileDecodingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // If the temporary directory could not be made, this fails and Qt Test runs none of the
        // test functions.
        QVERIFY(folders.isValid());
        kvr::Folders::setRoot(folders.path());
    }
    // The root is reset here, while the directory still exists; it is removed only when the
    // folders member is destroyed.
    void cleanupTestCase() { kvr::Folders::setRoot({}); }
    void init() { kvr::loadSignals().EinlesenAbbrechen = false; }
    // A failing QCOMPARE leaves the test function at once, so a reset at its end could be skipped.
    // cleanup runs even then, and an abort row cannot leak its flag into the next row.
    void cleanup() { kvr::loadSignals().EinlesenAbbrechen = false; }

    void fixtures_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("abortReading");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<EncodingEnd>("end");
        QTest::addColumn<QString>("text");
        const QString noAnswer;
        // ANSEL puts a combining mark before its letter: E8 (umlaut) and "u" become the single
        // character U+00FC.
        QTest::newRow("ANSEL keyword, CR LF line ends")
            << QByteArray("0 HEAD\r\n1 CHAR ANSEL\r\n1 NOTE M\xE8uller\r\n") << noAnswer << false
            << true << EncodingEnd::Keyword << u"0 HEAD\r1 CHAR ANSEL\r1 NOTE M\u00FCller\r"_qs;
        // The mark wins over the CHAR line, so the end is Mark and not Keyword. The stray byte FC
        // becomes the lone surrogate U+DCFC (0xDC00 + 0xFC). The literal is split after \xBF
        // because the hex escape would otherwise take in the "0" of "0 HEAD".
        QTest::newRow("UTF-8 keyword keeps bytes that are not UTF-8")
            << QByteArray("\xEF\xBB\xBF"
                          "0 HEAD\n1 CHAR UTF-8\n1 NOTE \xC3\xA4\xFC\n")
            << noAnswer << false << true << EncodingEnd::Mark
            << u"\uFEFF0 HEAD\r1 CHAR UTF-8\r1 NOTE \u00E4\xDCFC\r"_qs;
        QTest::newRow("UTF-8 keyword, CR line ends")
            << QByteArray("0 HEAD\r1 CHAR UTF-8\r1 NOTE \xC3\xA4\r0 TRLR\r") << noAnswer << false
            << true << EncodingEnd::Keyword << u"0 HEAD\r1 CHAR UTF-8\r1 NOTE \u00E4\r0 TRLR\r"_qs;
        // LF CR counts as one line end, the blank line in the run after ASCII is dropped, the
        // spaces before "1 NAME" stay, and the last line counts although nothing ends it.
        QTest::newRow("ASCII keyword, mixed line ends and blank lines")
            << QByteArray("0 HEAD\r\n1 CHAR ASCII\r\r\n\n0 @I1@ INDI\n\r  1 NAME A\r0 TRLR")
            << noAnswer << false << true << EncodingEnd::Keyword
            << u"0 HEAD\r1 CHAR ASCII\r0 @I1@ INDI\r  1 NAME A\r0 TRLR"_qs;
        // A byte above 7F becomes the character of the same number, here E9 to U+00E9, although it
        // is not ASCII.
        QTest::newRow("ASCII keyword keeps every byte")
            << QByteArray("0 HEAD\n1 CHAR ASCII\n1 NOTE \xE9") << noAnswer << false << true
            << EncodingEnd::Keyword << u"0 HEAD\r1 CHAR ASCII\r1 NOTE \u00E9"_qs;
        // The same null answer ends as Cancelled in a row below, so a question asked for this text
        // would show in the end value.
        QTest::newRow("fallback to ISO 8859-1")
            << QByteArray("0 HEAD\n0 @I1@ INDI\n1 NAME \xE9") << noAnswer << false << false
            << EncodingEnd::Fallback << u"0 HEAD\r0 @I1@ INDI\r1 NAME \u00E9"_qs;
        QTest::newRow("a UTF-8 mark without CHAR line")
            << QByteArray("\xEF\xBB\xBF"
                          "0 HEAD\n0 @I1@ INDI\n0 @I2@ INDI\n1 NAME \xC3\xA9")
            << noAnswer << false << true << EncodingEnd::Mark
            << u"\uFEFF0 HEAD\r0 @I1@ INDI\r0 @I2@ INDI\r1 NAME \u00E9"_qs;
        // 80 is the euro sign only in the Windows set; ISO 8859-1 would give U+0080, so the row
        // shows that the answer was used.
        QTest::newRow("answered WindowsANSI")
            << QByteArray("0 HEAD\n1 NOTE \x80") << u"WindowsANSI"_qs << false << true
            << EncodingEnd::Answered << u"0 HEAD\r1 NOTE \u20AC"_qs;
        // The acute mark E2 stands before its letter, so E2 41 becomes U+00C1.
        QTest::newRow("answered Ansel")
            << QByteArray("0 HEAD\n1 NOTE \xE2\x41") << u""_qs << false << true
            << EncodingEnd::Answered << u"0 HEAD\r1 NOTE \u00C1"_qs;
        // The answer names a set that cannot be decoded. The text is then read byte for byte, E9
        // as U+00E9, and stays unsettled.
        QTest::newRow("answered MacGeorgian: no converter")
            << QByteArray("0 HEAD\n1 NOTE \xE9") << u"MacGeorgian"_qs << false << false
            << EncodingEnd::NoDecoder << u"0 HEAD\r1 NOTE \u00E9"_qs;
        // Unlike the row above, E9 becomes U+DCE9, from which the byte can be recovered.
        QTest::newRow("cancelled: bytes kept undecoded")
            << QByteArray("0 HEAD\n1 NOTE \xE9") << noAnswer << false << false
            << EncodingEnd::Cancelled << u"0 HEAD\r1 NOTE \xDCE9"_qs;
        // An answer is at hand, but the abort flag takes precedence and the bytes stay undecoded.
        QTest::newRow("abort path")
            << QByteArray("0 HEAD\n1 NOTE \xE9") << u"UTF-8"_qs << true << false
            << EncodingEnd::AbortPath << u"0 HEAD\r1 NOTE \xDCE9"_qs;
        QTest::newRow("stopped ANSEL conversion takes the abort path")
            << QByteArray("0 HEAD\n1 CHAR ANSEL\n1 NOTE \xE9") << noAnswer << true << false
            << EncodingEnd::AbortPath << u"0 HEAD\r1 CHAR ANSEL\r1 NOTE \xDCE9"_qs;
        // In little-endian order U+0D0A is the bytes 0A 0D and U+0A0D the bytes 0D 0A. Lines must
        // therefore be cut by code units; a search for line ends among the bytes would split these
        // characters.
        QTest::newRow("UTF-16 with code units holding CR and LF bytes")
            << utf16Le(u"\uFEFF0 HEAD\r\n1 CHAR UNICODE\r\n1 NOTE \u0D0A\u0A0D\r\n"_qs) << noAnswer
            << false << true << EncodingEnd::Mark
            << u"\uFEFF0 HEAD\r1 CHAR UNICODE\r1 NOTE \u0D0A\u0A0D\r"_qs;
        // The single byte left over after the last whole code unit becomes U+FFFD. The mark
        // decides, so the answer goes unused.
        QTest::newRow("UTF-16 of odd length, by its mark")
            << utf16Le(u"\uFEFF0 HEAD\n"_qs) + 'x' << u"UNICODE"_qs << false << true
            << EncodingEnd::Mark << u"\uFEFF0 HEAD\r\uFFFD"_qs;
        // Without any line there is nothing to decide on: the end is NoLines and the result is
        // unsettled.
        QTest::newRow("empty file")
            << QByteArray() << noAnswer << false << false << EncodingEnd::NoLines << QString();
    }
    void fixtures() {
        QFETCH(QByteArray, raw);
        QFETCH(QString, answer);
        QFETCH(bool, abortReading);
        QFETCH(bool, settled);
        QFETCH(EncodingEnd, end);
        QFETCH(QString, text);
        // One chunk, then chunks and blocks of a few bytes, as a large file is cut.
        for (const kvr::ChunkSizes sizes :
             {kvr::ChunkSizes{}, kvr::ChunkSizes{1, 1}, kvr::ChunkSizes{5, 2}}) {
            kvr::loadSignals().EinlesenAbbrechen = abortReading;
            const FileDecoding decoded = decodeFile(raw, answer, nullptr, sizes);
            QCOMPARE(decoded.settled, settled);
            QCOMPARE(decoded.end, end);
            // decoded.lines has no blank lines, so the expected text loses its own as well. Their
            // places are compared in lineEndFormsAlikeInEveryReader.
            QCOMPARE(decoded.lines.toStringList(), linesWithoutBlanks(text));
        }
    }

    // Each form of line end ends as many lines in every reader of lines: the walk of opening, the
    // loaded text, and the decodings, which split their text in blocks (a run of line ends cut
    // between two) or normalise the line ends on the way (ANSEL). The decodings drop the empty
    // lines.
    void lineEndFormsAlikeInEveryReader_data() {
        QTest::addColumn<QByteArray>("end");
        // How many lines the run ends. If it holds a CR, each CR counts once and the LFs around it
        // count for nothing: CR LF CR is 2, LF LF CR is 1. Without a CR each LF counts, so LF LF
        // LF is 3.
        QTest::addColumn<int>("lines");
        QTest::newRow("CR LF") << QByteArray("\r\n") << 1;
        QTest::newRow("LF CR") << QByteArray("\n\r") << 1;
        QTest::newRow("CR") << QByteArray("\r") << 1;
        QTest::newRow("LF") << QByteArray("\n") << 1;
        QTest::newRow("LF LF CR") << QByteArray("\n\n\r") << 1;
        QTest::newRow("CR LF LF") << QByteArray("\r\n\n") << 1;
        QTest::newRow("CR LF CR") << QByteArray("\r\n\r") << 2;
        QTest::newRow("LF CR LF") << QByteArray("\n\r\n") << 1;
        QTest::newRow("CR CR") << QByteArray("\r\r") << 2;
        QTest::newRow("LF LF") << QByteArray("\n\n") << 2;
        QTest::newRow("LF LF LF") << QByteArray("\n\n\n") << 3;
    }
    void lineEndFormsAlikeInEveryReader() {
        QFETCH(QByteArray, end);
        QFETCH(int, lines);
        const QString lineEnd = QString::fromLatin1(end);
        const auto textFor = [&lineEnd](const QString& charset) {
            return QStringList{u"0 HEAD"_qs, "1 CHAR " + charset, u"1 NOTE x"_qs, u"0 TRLR"_qs}
                       .join(lineEnd) +
                   lineEnd;
        };
        // Each line and the empty lines its end ends besides, then the empty last line.
        const auto walkedFor = [&](const QString& charset) {
            // For CR CR (lines = 2) each of the four lines is followed by one empty line, and the
            // empty last line makes 4 * 2 + 1 = 9 entries.
            QStringList walked;
            for (const QString& line : textFor(charset).split(lineEnd, Qt::SkipEmptyParts)) {
                walked.append(line);
                for (int k = 1; k < lines; ++k)
                    walked.append(QString());
            }
            walked.append(QString());
            return walked;
        };
        // The decodings keep the places of the empty lines but those at the end.
        const auto decodedFor = [&](const QString& charset) {
            QStringList decoded = walkedFor(charset);
            // Drops the empty last line and the lines - 1 empty ones after "0 TRLR". For CR CR, 9
            // - 2 = 7 entries remain and the last is "0 TRLR".
            decoded.resize(decoded.size() - lines);
            return decoded;
        };

        const QString utf8 = textFor(u"UTF-8"_qs);
        QCOMPARE(kvr::test::textLinesOf(utf8), walkedFor(u"UTF-8"_qs));
        QList<QByteArray> walkedBytes;
        for (const QString& line : walkedFor(u"UTF-8"_qs))
            walkedBytes.append(line.toLatin1());
        QCOMPARE(kvr::test::textLinesOf(QByteArrayView(utf8.toLatin1())), walkedBytes);
        QCOMPARE(linesOf(kvr::LoadedText::ofText(utf8, {})), walkedFor(u"UTF-8"_qs));
        for (const kvr::ChunkSizes sizes :
             {kvr::ChunkSizes{}, kvr::ChunkSizes{1, 1}, kvr::ChunkSizes{5, 2}}) {
            const FileDecoding decoded = decodeFile(utf8.toLatin1(), {}, nullptr, sizes);
            // linesOf puts the blank lines back from blankGaps, so a wrong gap shows here even if
            // the text lines are right.
            QCOMPARE(linesOf(decoded), decodedFor(u"UTF-8"_qs));
        }
        const FileDecoding ansel = decodeFile(textFor(u"ANSEL"_qs).toLatin1(), {});
        // The text is plain ASCII and would look alike in other encodings, so the encoding is
        // checked to prove that the ANSEL conversion ran.
        QCOMPARE(ansel.encoding, kvr::kEncodingAnsel);
        QCOMPARE(linesOf(ansel), decodedFor(u"ANSEL"_qs));
        const FileDecoding utf16 = decodeFile(utf16Le(u"\uFEFF"_qs + textFor(u"UNICODE"_qs)), {});
        QStringList utf16Lines = decodedFor(u"UNICODE"_qs);
        // The decoding keeps the mark as the first character of the first line.
        utf16Lines.first().prepend(u'\uFEFF');
        QCOMPARE(linesOf(utf16), utf16Lines);
    }

    void corpus_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<EncodingEnd>("end");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("probe");
        const auto keyword = EncodingEnd::Keyword;
        // The probe is text that comes out right only if the bytes were decoded as expected: in
        // ANSEL the letter U+0141 is the byte A1, which other sets read differently.
        QTest::newRow("ANSEL, LF") << "encoding/ansel-lf.ged" << QString() << keyword
                                   << kvr::kEncodingAnsel << u"uppercase (\u0141)"_qs;
        QTest::newRow("ANSEL, CR") << "gedcom-5.5/torture-test/TGC55C.ged" << QString() << keyword
                                   << kvr::kEncodingAnsel << u"uppercase (\u0141)"_qs;
        const auto mark = EncodingEnd::Mark;
        // Both byte orders must give the same encoding name and the same text. The CRs in the
        // probe are those that textOf adds after each line.
        QTest::newRow("UTF-16 LE") << "encoding/utf16le.ged" << QString() << mark
                                   << kvr::kEncodingUtf16 << u"\uFEFF0 HEAD\r1 GEDC\r"_qs;
        QTest::newRow("UTF-16 BE") << "encoding/utf16be.ged" << QString() << mark
                                   << kvr::kEncodingUtf16 << u"\uFEFF0 HEAD\r1 GEDC\r"_qs;
        QTest::newRow("UTF-8 with mark") << "encoding/utf8-bom.ged" << QString() << mark
                                         << kvr::kEncodingUtf8 << u"\uFEFF0 HEAD\r"_qs;
        QTest::newRow("ANSI") << "encoding/ansi-cp1252-ftm17.ged" << QString() << keyword
                              << kvr::kEncodingWindowsAnsi << u"La Coru\u00F1a"_qs;
        // The leading CR ties the probe to the start of a line. A CHAR value beginning with IBM
        // leads to the Windows set here.
        QTest::newRow("IBM WINDOWS") << "encoding/ibm-windows-easytree.ged" << QString() << keyword
                                     << kvr::kEncodingWindowsAnsi << u"\r1 CHAR IBM"_qs;
        QTest::newRow("ASCII") << "edge-cases/xref-case.ged" << QString() << keyword
                               << kvr::kEncodingAscii << u"\r1 CHAR ASCII"_qs;
    }
    void corpus() {
        QFETCH(QString, file);
        QFETCH(QString, answer);
        QFETCH(EncodingEnd, end);
        QFETCH(QString, encoding);
        QFETCH(QString, probe);
        QFile in(kvr::test::corpusPath(file));
        QVERIFY(in.open(QIODevice::ReadOnly));
        int asked = 0;
        const FileDecoding decoded = decodeFile(in.readAll(), answer, &asked);
        QVERIFY(decoded.settled);
        QCOMPARE(decoded.end, end);
        QCOMPARE(decoded.encoding, encoding);
        // A keyword or a mark must settle the encoding without asking; only a row that ends as
        // Answered may count one question.
        QCOMPARE(asked, end == EncodingEnd::Answered ? 1 : 0);
        const QString text = textOf(decoded);
        QVERIFY2(text.contains(probe), qPrintable(text.left(200)));
        // textOf adds only CRs, so an LF here would come from a line end left inside a line.
        QVERIFY(!text.contains(u'\n'));
    }

private:
    QTemporaryDir folders;
};

KVR_TEST(FileDecodingTest)
#include "FileDecodingTest.moc"
