#include "KvrTest.h"

#include "gedcom/decoding/EncodingSearch.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/FileLoad.h"
#include "gedcom/GedcomLines.h"
#include "gedcom/RecordIndex.h"
#include "gedcom/Utf8Save.h"

#include <QFile>
#include <QTemporaryDir>

#include <random>

// The encoding search reads the undecoded lines as the outline reads the decoded ones: it finds
// the header's line and its CHAR line where the save and the checks find them, so a file is
// decoded as the CHAR line that they read says.

namespace {

/// "Müller" in ANSEL: the diaeresis before its letter.
const QByteArray kAnselName("1 NAME Hans /M\xE8uller/");
const QString kDecodedName = QStringLiteral("1 NAME Hans /M\u00FCller/");

/// An ANSEL file: the header lines, then a person named kAnselName and the trailer.
QByteArray anselFile(const QByteArrayList& header) {
    return header.join("\r\n") + "\r\n0 @I1@ INDI\r\n" + kAnselName + "\r\n0 TRLR\r\n";
}

/// The search's header line and CHAR line beside the outline's of the lines the load reads.
struct Readings {
    VariablenUndMethoden::EncodingDecision search;
    kvr::CharLineSearch outline;
};

Readings readingsOf(const QByteArray& bytes) {
    VariablenUndMethoden::GedcomLines decoded =
        VariablenUndMethoden::DecodeGedcomLines(bytes, {}, false);
    const kvr::RecordIndex index = kvr::BuildRecordIndex(decoded.lines);
    return {VariablenUndMethoden::EncodingDerBytes(kvr::ByteLines(bytes)),
            kvr::FindCharLine(*index.outline)};
}

/// A small header, its CHAR line among its lines, as the random breaks start from it.
const QByteArrayList kHeader{"0 HEAD",
                             "1 SOUR KVR",
                             "2 VERS 1.0",
                             "2 NAME Kalvora",
                             "1 SUBM @U1@",
                             "1 NOTE Ein Vermerk",
                             "2 CONT der weitergeht",
                             "1 CHAR ANSEL",
                             "1 GEDC",
                             "2 VERS 5.5.1",
                             "2 FORM LINEAGE-LINKED",
                             "0 @U1@ SUBM",
                             "1 NAME Hans"};

/// line with its level written as a look-alike of level 0, 1 or 2, whichever level it has.
QByteArray lookAlikeOf(const QByteArray& line, std::mt19937& random) {
    static const QByteArrayList zero{"O", "o", "-0", "+0", "0.5", "0,5", "0."};
    static const QByteArrayList one{"l", "I", "|", "-1", "+1", "1.5", "1.", "1,5"};
    static const QByteArrayList two{"-2", "+2", "2.5", "2.", "2,5", "3.", "-3"};
    const QByteArrayList* const levels[] = {&zero, &one, &two};
    const QByteArrayList& forms = *levels[random() % 3];
    return forms.at(qsizetype(random() % forms.size())) + line.mid(line.indexOf(' '));
}

/// lines with one random break: a look-alike of a level, a level glued to its tag, a text or a
/// line of a record's form put in, a blank or indented line, the header's line written
/// otherwise.
void breakOnce(QByteArrayList& lines, std::mt19937& random) {
    static const QByteArrayList texts{"und weiter",
                                      "0-3 Jahre",
                                      "0) siehe oben",
                                      "0,5 Morgen Land",
                                      "I WAS BORN",
                                      "O.K. sagte er",
                                      "I NAME MY WIFE EXECUTRIX",
                                      "O DATE SOMETIME",
                                      "l BIRT",
                                      "Anna Berg wohnt Hauptstrasse 5 in Bonn",
                                      "O @S1@ SOUR",
                                      "O @N1@ NOTE Vermerk",
                                      "O HEAD",
                                      "O TRLR",
                                      "2 VERS 1",
                                      "3 CONT tiefer",
                                      "O CHAR ANSEL",
                                      "1 CHAR ANSEL"};
    static const QByteArrayList heads{
        "l HEAD", "HEAD", "0HEAD", "1 HEAD", "O HEAD", "I HEAD", "\xEF\xBB\xBFO HEAD"};
    const qsizetype at = 1 + qsizetype(random() % (lines.size() - 1));
    switch (random() % 6) {
    case 0:
        lines[at] = lookAlikeOf(lines.at(at), random);
        break;
    case 1:
        lines[at].remove(lines.at(at).indexOf(' '), 1);
        break;
    case 2:
    case 3:
        lines.insert(at, texts.at(qsizetype(random() % texts.size())));
        break;
    case 4:
        lines.insert(at, random() % 2 ? QByteArray() : QByteArray(" \t"));
        lines[at + 1].prepend(random() % 2 ? "  " : "\t");
        break;
    default:
        lines[0] = heads.at(qsizetype(random() % heads.size()));
        break;
    }
}

} // namespace

class EncodingSearchOutlineTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private Q_SLOTS:
    // Each form before the CHAR line of an ANSEL file: the file opens decoded as the CHAR line
    // that the outline reads in the header says, and the search's header and CHAR line are the
    // outline's.
    void brokenHeaderLines_data() {
        QTest::addColumn<QByteArrayList>("header");
        QTest::addColumn<bool>("ansel");
        const auto row = [](const char* name, const QByteArrayList& header, bool ansel) {
            QTest::newRow(name) << header << ansel;
        };
        row("plain", {"0 HEAD", "1 SOUR X", "1 CHAR ANSEL"}, true);
        row("a look-alike record line over a deeper line",
            {"0 HEAD", "O @S1@ SOUR", "2 VERS 1", "1 CHAR ANSEL"}, true);
        row("a look-alike NOTE record over a deeper line",
            {"0 HEAD", "O @N1@ NOTE Vermerk", "2 CONT weiter", "1 CHAR ANSEL"}, true);
        row("a look-alike record line over a line of level 1",
            {"0 HEAD", "O @S1@ SOUR", "1 CHAR ANSEL"}, false);
        row("a look-alike CHAR line", {"0 HEAD", "1 SOUR X", "O CHAR ANSEL", "1 GEDC"}, true);
        row("a glued CHAR line", {"0 HEAD", "1 SOUR X", "1CHAR ANSEL"}, true);
        row("prose in a note", {"0 HEAD", "1 NOTE Vermerk", "O DATE SOMETIME", "1 CHAR ANSEL"},
            true);
        row("a text below a line of no free text",
            {"0 HEAD", "1 SUBM @U1@", "0,5 Morgen Land", "1 CHAR ANSEL"}, true);
        // A look-alike with no valid level below it, or unconfirmed in a note's text, is a text.
        row("a look-alike CHAR line over a record", {"0 HEAD", "1 SOUR X", "O CHAR ANSEL"}, false);
        row("a look-alike CHAR line in a note's text", {"0 HEAD", "1 NOTE Vermerk", "l CHAR ANSEL"},
            false);
        // The header and the trailer are always of level 0: a look-alike of either ends the
        // header, and the CHAR line after it is no line of the header.
        row("a look-alike header in the header",
            {"0 HEAD", "1 SOUR X", "O HEAD", "2 VERS 1", "1 CHAR ANSEL"}, false);
        row("a look-alike trailer in the header",
            {"0 HEAD", "1 SOUR X", "O TRLR", "2 VERS 1", "1 CHAR ANSEL"}, false);
        for (const char* head : {"O HEAD", "l HEAD", "HEAD", "0HEAD", "1 HEAD"})
            QTest::addRow("the header written %s", head)
                << QByteArrayList{head, "1 SOUR X", "1 CHAR ANSEL"} << true;
    }
    void brokenHeaderLines() {
        QFETCH(QByteArrayList, header);
        QFETCH(bool, ansel);
        const QByteArray bytes = anselFile(header);
        const QString path = folder.filePath(QStringLiteral("broken.ged"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        kvr::LoadProgress progress;
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(path, {}, progress);
        QCOMPARE(int(loaded.outcome), int(kvr::LoadOutcome::Loaded));
        const kvr::CharLineSearch outline = kvr::FindCharLine(*loaded.index.outline);
        QCOMPARE(outline.charLine >= 0, ansel);
        QCOMPARE(loaded.decoding.encoding, ansel ? kvr::kEncodingAnsel : kvr::kEncodingLatin1);
        QCOMPARE(loaded.lines.toStringList().contains(kDecodedName), ansel);
        const VariablenUndMethoden::EncodingDecision search =
            VariablenUndMethoden::EncodingDerBytes(kvr::ByteLines(bytes));
        QCOMPARE(search.headerAt, outline.header);
        QCOMPARE(search.charLineAt, outline.charLine);
    }

    // Over small headers broken at random, the search finds the header's line and its CHAR line
    // where the outline of the decoded lines has them, and decodes as ANSEL wherever that CHAR
    // line is the header's.
    void randomBrokenHeaders() {
        std::mt19937 random(105);
        for (int run = 0; run < 3000; ++run) {
            QByteArrayList header = kHeader;
            for (int breaks = 1 + int(random() % 4); breaks > 0; --breaks)
                breakOnce(header, random);
            const QByteArray bytes = anselFile(header);
            const Readings readings = readingsOf(bytes);
            const QByteArray shown = "run " + QByteArray::number(run) + ":\n" + header.join('\n');
            QVERIFY2(readings.search.headerAt == readings.outline.header, shown.constData());
            if (readings.outline.header < 0)
                continue;
            QVERIFY2(readings.search.charLineAt == readings.outline.charLine, shown.constData());
            if (readings.outline.charLine >= 0 && !bytes.startsWith("\xEF\xBB\xBF"))
                QVERIFY2(readings.search.encoding == kvr::kEncodingAnsel, shown.constData());
        }
    }
};

KVR_TEST(EncodingSearchOutlineTest)
#include "EncodingSearchOutlineTest.moc"
