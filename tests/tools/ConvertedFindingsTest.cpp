/*
 * Converts small ANSI GEDCOM samples into UTF-8 copies and checks that the conversion changes
 * nothing a reader or the analysis would notice. Each data row gives the source bytes, the exact
 * bytes expected of the copy and, where line endings are mixed, the protocol line expected for
 * that. The test writes the source into a fixture folder, runs the conversion and compares the
 * copy and the protocol. It then opens and analyses source and copy through the helpers and
 * compares the lines shown and the findings per rule.
 */
#include "KvrTest.h"

#include "ConversionFixture.h"

#include "analysis/HeadlessAnalysis.h"
#include "core/TextEntries.h"
#include "i18n/GermanTexts.h"
#include "tools/ConversionReading.h"
#include "tools/ConversionWriting.h"

#include <QMap>

using namespace kvr;

namespace {

/// How often each rule's finding is given when the bytes are opened and analysed headless under
/// a grammar, as kvr-bench does.
QMap<qint32, int> findingCounts(const QByteArray& bytes, bool gedcom551) {
    RunInput input = indexedRunInput(decodeGedcomBytes(bytes));
    input.GEDCOM551 = gedcom551;
    const auto run = runAnalysisToEnd(std::move(input));
    // Counts are kept per text entry alone, so a finding that merely moves to another line leaves
    // the result unchanged.
    QMap<qint32, int> counts;
    for (const Message& message : run->Meldung().entriesFrom(0)) {
        if (message.kind == MessageKind::Finding)
            ++counts[message.textEntry];
    }
    return counts;
}

/// The rules whose findings the copy gives more often than its source.
QStringList findingsGained(const QByteArray& source, const QByteArray& copy, bool gedcom551) {
    const QMap<qint32, int> before = findingCounts(source, gedcom551);
    const QMap<qint32, int> after = findingCounts(copy, gedcom551);
    QStringList gained;
    // Walking only the copy's counts is enough, because a rule missing there cannot have gained. A
    // rule new in the copy compares with value()'s default of 0, so a single finding is already
    // reported.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (it.value() > before.value(it.key()))
            gained.append(QStringLiteral("entry %1: %2")
                              .arg(it.key())
                              .arg(kvr::i18n::germanText(int(it.key()))));
    }
    return gained;
}

/// The lines opening shows of the bytes, without the header's CHAR line and the conversion's
/// note.
QStringList openedLines(const QByteArray& bytes) {
    QStringList lines = decodeGedcomBytes(bytes).lines.toStringList();
    // Both sides go through this filter, so the remaining lines must agree in text, number and
    // order. CHAR has to go because it names the encoding, which differs between source and copy.
    lines.removeIf([](const QString& line) {
        return line.startsWith(u"1 CHAR ") || line == kConversionNoteLine ||
               line == kConversionNoteContinuation;
    });
    return lines;
}

/// The lines joined, each followed by end.
QByteArray joined(const QList<QByteArray>& lines, const QByteArray& end) {
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + end;
    return text;
}

// Held as bytes so that it can be appended to the expected lines: after "1 NOTE " where the header
// has no note, after "2 CONT " where it has one.
const QByteArray kNote = kConversionNoteText.toUtf8();

} // namespace

// A file whose lines end in more than one way, or whose header holds a note, converts into a
// copy that opening reads line for line as it reads the source, and whose analysis gives no
// finding its source did not give.
class ConvertedFindingsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each data row, not once for the class.
    void init() { VariablenUndMethoden::LanguageStringsBelegen(); }

    void copies_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<QString>("mixedNote");

        const QList<QByteArray> head = {"0 HEAD", "1 SOUR KVR_TEST", "1 SUBM @U1@",
                                        "1 GEDC", "2 VERS 5.5.1",    "2 FORM LINEAGE-LINKED"};
        const QList<QByteArray> records = {"0 @U1@ SUBM", "1 NAME Kalvora team", "0 @I1@ INDI"};
        // FC is ü in the ANSI source, C3 BC the same letter in UTF-8. A hex escape takes in every
        // hex digit after it, so a letter from a to f directly behind the ü would need a split
        // literal.
        const QByteArray name = "1 NAME J\xFCrgen /M\xFCller/";
        const QByteArray nameUtf8 = "1 NAME J\xC3\xBCrgen /M\xC3\xBCller/";
        // The header lines land behind the GEDC block and before the first record, so they still
        // belong to HEAD. An empty person list adds nothing, while a list holding one empty string
        // adds a blank line.
        const auto file = [&](const QList<QByteArray>& header, const QByteArray& nameLine,
                              const QList<QByteArray>& person, const QByteArray& end) {
            return joined(head + header + records + QList<QByteArray>{nameLine} + person +
                              QList<QByteArray>{"1 SEX M", "0 TRLR"},
                          end);
        };
        const QString crLfNote = QStringLiteral(
            "Die Datei hat gemischte Zeilenenden; in der Kopie endet jede Zeile mit CR+LF.");
        const QString lfNote = QStringLiteral(
            "Die Datei hat gemischte Zeilenenden; in der Kopie endet jede Zeile mit LF.");

        // The copy's lines end as most of its source's do.
        const QByteArray pasted =
            file({"1 CHAR ANSI"}, name, {"1 NOTE aus Windows eingef\xFCgt"}, "\n");
        const QByteArray pastedCopy = file({"1 CHAR UTF-8", "1 NOTE " + kNote}, nameUtf8,
                                           {"1 NOTE aus Windows eingef\xC3\xBCgt"}, "\n");
        // The pattern occurs once, so 13 of the 14 lines keep their LF and one ends differently.
        // The replacement works on a temporary copy, which leaves pasted intact for the next row.
        QTest::newRow("one CR LF line in an LF file")
            << QByteArray(pasted).replace("eingef\xFCgt\n", "eingef\xFCgt\r\n") << pastedCopy
            << lfNote;
        QTest::newRow("a lone CR in an LF file")
            << QByteArray(pasted).replace("eingef\xFCgt\n", "eingef\xFCgt\r") << pastedCopy
            << lfNote;

        // LANG stands directly before CHAR so that the odd ending falls between them. If that
        // ending were missed, both would be read as one line.
        const QByteArray crLf = file({"1 LANG German", "1 CHAR ANSI"}, name, {}, "\r\n");
        const QByteArray crLfCopy =
            file({"1 LANG German", "1 CHAR UTF-8", "1 NOTE " + kNote}, nameUtf8, {}, "\r\n");
        QTest::newRow("a lone LF before the CHAR line in a CR LF file")
            << QByteArray(crLf).replace("1 LANG German\r\n", "1 LANG German\n") << crLfCopy
            << crLfNote;
        QTest::newRow("a lone CR before the CHAR line in a CR LF file")
            << QByteArray(crLf).replace("1 LANG German\r\n", "1 LANG German\r") << crLfCopy
            << crLfNote;

        // An existing header note is continued with a CONT line; no second NOTE is added.
        QTest::newRow("a header with a NOTE")
            << file({"1 CHAR ANSI", "1 NOTE Stammbaum der Familie M\xFCller"}, name, {}, "\n")
            << file({"1 CHAR UTF-8", "1 NOTE Stammbaum der Familie M\xC3\xBCller",
                     "2 CONT " + kNote},
                    nameUtf8, {}, "\n")
            << QString();
        // The added CONT follows the note's last continuation, not the NOTE line itself. The
        // second blank after CONC belongs to the value and must survive the conversion.
        QTest::newRow("a header NOTE with CONT and CONC")
            << file({"1 NOTE Stammbaum", "2 CONT der Familie", "2 CONC  M\xFCller", "1 CHAR ANSI"},
                    name, {}, "\n")
            << file({"1 NOTE Stammbaum", "2 CONT der Familie", "2 CONC  M\xC3\xBCller",
                     "2 CONT " + kNote, "1 CHAR UTF-8"},
                    nameUtf8, {}, "\n")
            << QString();
        // Nothing hangs below the +1 line here, so the added CONT comes after it.
        QTest::newRow("a header NOTE before a line of level +1")
            << file({"1 NOTE Stammbaum", "+1 SOUR X", "1 CHAR ANSI"}, name, {}, "\n")
            << file({"1 NOTE Stammbaum", "+1 SOUR X", "2 CONT " + kNote, "1 CHAR UTF-8"}, nameUtf8,
                    {}, "\n")
            << QString();
        // Here the +1 line has a VERS below it, so the CONT goes in front; behind the +1 line it
        // would separate SOUR from its VERS.
        QTest::newRow("a header NOTE before a line of level +1 that heads a line")
            << file({"1 NOTE Stammbaum", "+1 SOUR X", "2 VERS 1", "1 CHAR ANSI"}, name, {}, "\n")
            << file(
                   {"1 NOTE Stammbaum", "2 CONT " + kNote, "+1 SOUR X", "2 VERS 1", "1 CHAR UTF-8"},
                   nameUtf8, {}, "\n")
            << QString();
        // A wrapped part of the note, a line without a level number, stays in the note.
        QTest::newRow("a header NOTE with a wrapped line")
            << file({"1 CHAR ANSI", "1 NOTE Stammbaum der Familie", "M\xFCller aus Essen"}, name,
                    {}, "\n")
            << file({"1 CHAR UTF-8", "1 NOTE Stammbaum der Familie", "M\xC3\xBCller aus Essen",
                     "2 CONT " + kNote},
                    nameUtf8, {}, "\n")
            << QString();
        // The CONT must come after the wrapped line, otherwise the note's own text would run on
        // behind the conversion's text.
        QTest::newRow("a header NOTE with CONT and a wrapped line")
            << file(
                   {"1 NOTE Stammbaum", "2 CONT der Familie", "M\xFCller aus Essen", "1 CHAR ANSI"},
                   name, {}, "\n")
            << file({"1 NOTE Stammbaum", "2 CONT der Familie", "M\xC3\xBCller aus Essen",
                     "2 CONT " + kNote, "1 CHAR UTF-8"},
                    nameUtf8, {}, "\n")
            << QString();
        // LF CR used throughout counts as one uniform ending: the copy keeps it, and no note on
        // mixed endings is expected. The blank line shows up as two LF CR pairs in a row.
        QTest::newRow("LF CR with a blank line")
            << file({"1 CHAR ANSI"}, name, {""}, "\n\r")
            << file({"1 CHAR UTF-8", "1 NOTE " + kNote}, nameUtf8, {""}, "\n\r") << QString();
    }
    void copies() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, copy);
        QFETCH(QString, mixedNote);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), source);
        ConversionOptions options;
        // Without the suffix the copy is found below under the source's own name, x.ged.
        options.utf8Suffix = false;

        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), options, fixture.hooks());

        // Checked before the copy is read, with the whole protocol as the failure text, so a
        // failed conversion shows its reason.
        QVERIFY2(outcome.saved, qPrintable(fixture.protocol->join(u'\n')));
        QCOMPARE(fixture.copy(QStringLiteral("x.ged")), copy);
        QStringList protocol{QStringLiteral("Kodierung ANSI erkannt und konvertiert")};
        if (!mixedNote.isEmpty())
            protocol.append(mixedNote);
        protocol.append(QStringLiteral("Datei 'x.ged' gesichert"));
        // The first three protocol entries are not compared. From the fourth on the list must
        // match exactly, so an extra entry fails as well as a missing one.
        QCOMPARE(fixture.protocol->mid(3), protocol);
        // From here on the expected bytes stand in for the written file, as the comparison above
        // has shown them equal.
        QCOMPARE(openedLines(copy), openedLines(source));
        // Source and copy are compared under the same grammar setting each time, so differences
        // between the grammars cannot appear as gained findings.
        for (const bool gedcom551 : {false, true}) {
            const QStringList gained = findingsGained(source, copy, gedcom551);
            QVERIFY2(gained.isEmpty(), qPrintable(gained.join(u'\n')));
        }
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
KVR_TEST(ConvertedFindingsTest)
#include "ConvertedFindingsTest.moc"
