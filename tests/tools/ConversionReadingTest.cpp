/*
 * Runs GEDCOMdateiLaden on small generated files and checks what a conversion leaves behind: the
 * German protocol lines, the outcome and the bytes of the copy. The tests build a
 * ConversionFixture, put a source file into it, convert with chosen options and hooks, and then
 * read the fixture's protocol and target folder. The decision table covers how an encoding is
 * chosen, the byte table how characters and line ends are carried over. Further tests cover
 * stopping, unreadable files, the number of outline builds and agreement with what opening the
 * same file shows. Flags and probes set outside the fixture must be put back by the test that sets
 * them.
 */
#include "KvrTest.h"

#include "ConversionFixture.h"
#include "ReportFixture.h"

#include "core/TextHelpers.h"
#include "gedcom/decoding/FileDecoding.h"
#include "gedcom/decoding/Utf8Decoder.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LoadSignals.h"
#include "i18n/GermanTexts.h"
#include "tools/ConversionReading.h"
#include "tools/ConversionWriting.h"

#include <QScopeGuard>

#include <mutex>
#include <stop_token>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kvr;

namespace {

// Leaves the conversion note off so that expected copies differ from their sources only in
// encoding and CHAR line. oneOutlinePerFile, which needs the note, switches it on again
// afterwards.
ConversionOptions optionsWith(bool skipAnsel, bool ansiForUnknown) {
    ConversionOptions options;
    options.skipAnsel = skipAnsel;
    options.ansiForUnknown = ansiForUnknown;
    options.addNote = false;
    return options;
}

// The INDI record after the CHAR line matters: it ends the header. Without CHAR, a file that stops
// inside its header is reported as undecidable, as the "header only" rows show.
QByteArray header(const QByteArray& charLine) {
    return "0 HEAD\n1 SOUR X\n" + charLine + "\n0 @I1@ INDI\n0 TRLR\n";
}

const QString kRecognised = QStringLiteral("Datei als GEDCOM-Datei erkannt");
const QString kNotGedcom = QStringLiteral("Datei ist keine GEDCOM-Datei (Zeile '0 HEAD' fehlt)");

} // namespace

class ConversionReadingTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each data row, so the German texts which the protocol checks
    // compare against are filled in every time.
    void init() { VariablenUndMethoden::LanguageStringsBelegen(); }

    // The protocol column leaves out the closing "gesichert" line. decisions() appends it when
    // written is true, so a row states only the lines up to the decision.
    void decisions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("gedOnly");
        QTest::addColumn<bool>("skipAnsel");
        QTest::addColumn<bool>("ansiForUnknown");
        QTest::addColumn<QStringList>("protocol");
        QTest::addColumn<bool>("written");

        const QString x = QStringLiteral("x.ged");
        const QStringList loaded = {QStringLiteral("------"),
                                    QStringLiteral("Datei 'x.ged' geladen"), kRecognised};
        // Fixes the name x.ged and gedOnly, and puts the three opening lines before the row's own.
        // Cases refused before the header is recognised can't use it and are added with newRow
        // further down.
        const auto row = [&](const char* tag, const QByteArray& content, bool skipAnsel, bool ansi,
                             const QStringList& lines, bool written) {
            QTest::newRow(tag) << x << content << true << skipAnsel << ansi << loaded + lines
                               << written;
        };
        row("ANSEL skipped", header("1 CHAR ANSEL"), true, true,
            {QStringLiteral("Kodierung ANSEL nicht bearbeitet")}, false);
        // Two lines are expected because the first is written before the conversion starts and the
        // second after it. anselAbortWritesNothing relies on the gap between them.
        row("ANSEL converted", header("1 CHAR ANSEL"), false, true,
            {QStringLiteral("Kodierung ANSEL erkannt ..."), QStringLiteral("... und konvertiert")},
            true);
        // UNICODE stands for 16-bit text, but these bytes are 8-bit, so the value counts as
        // unknown and ansiForUnknown decides. The UTF-16 rows in bytes_data show the same value on
        // real 16-bit text.
        row("8-bit UNICODE is unknown", header("1 CHAR UNICODE"), true, true,
            {QStringLiteral(
                "Kodierung unbekannt (1 CHAR UNICODE). ANSI angenommen und konvertiert")},
            true);
        // "No conversion needed" still produces a copy, hence written is true.
        row("UTF-8", header("1 CHAR UTF-8"), true, false,
            {QStringLiteral("Kodierung UTF-8 erkannt. Konvertierung nicht erforderlich")}, true);
        row("ASCII", header("1 CHAR ASCII"), true, false,
            {QStringLiteral("Kodierung ASCII erkannt und konvertiert")}, true);
        row("ANSI in small letters", header("1 char ansi"), true, false,
            {QStringLiteral("Kodierung ANSI erkannt und konvertiert")}, true);
        row("WINDOWS", header("1 CHAR WINDOWS"), true, false,
            {QStringLiteral("Kodierung WINDOWS als ANSI erkannt und konvertiert")}, true);
        // WINDOWS wins over IBM when a value contains both words, and the protocol then names only
        // WINDOWS. The two rows after this one pin a similar distinction: IBMPC in one word is
        // matched as its own value, while "IBM PC" falls to the IBM keyword.
        row("IBM WINDOWS", header("1 CHAR IBM WINDOWS"), true, false,
            {QStringLiteral("Kodierung WINDOWS als ANSI erkannt und konvertiert")}, true);
        row("IBMPC", header("1 CHAR IBMPC"), true, false,
            {QStringLiteral("Kodierung IBMPC als ANSI erkannt und konvertiert")}, true);
        row("IBM PC by the IBM keyword", header("1 CHAR IBM PC"), true, false,
            {QStringLiteral("Kodierung IBM erkannt und konvertiert")}, true);
        // UTF8 without the hyphen is no known value. This file is pure ASCII, so its content gives
        // no hint either and ansiForUnknown decides. The later row with the same value and an
        // encoded ü is recognised by its content instead.
        row("UTF8 skipped", header("1 CHAR UTF8"), true, false,
            {QStringLiteral("Kodierung unbekannt. Datei wunschgemäß nicht bearbeitet")}, false);
        row("MACINTOSH", header(" 1 CHAR MACINTOSH"), true, false,
            {QStringLiteral("Kodierung MACINTOSH erkannt und konvertiert")}, true);
        row("8859-2", header("1 CHAR ISO-8859-2"), true, false,
            {QStringLiteral("Kodierung 8859-2 erkannt und konvertiert")}, true);
        row("UTF-8 mark without CHAR", "\xEF\xBB\xBF" + QByteArray("0 HEAD\n1 SOUR X\n0 TRLR\n"),
            true, false,
            {QStringLiteral("Byte-Order-Mark UTF-8 erkannt. Konvertierung nicht erforderlich")},
            true);
        // The byte-order mark outranks a contradicting CHAR line; reading this file as ANSI would
        // garble it.
        row("UTF-8 mark over an ANSI CHAR line", "\xEF\xBB\xBF" + header("1 CHAR ANSI"), true,
            false,
            {QStringLiteral("Byte-Order-Mark UTF-8 erkannt. Konvertierung nicht erforderlich")},
            true);
        // ansiForUnknown is off here, yet a copy is written: content that proves to be UTF-8
        // settles the encoding before that option is asked.
        row("UTF-8 without CHAR, ANSI not chosen",
            "0 HEAD\n1 SOUR X\n0 @I1@ INDI\n1 NAME M\xC3\xBCller\n", true, false,
            {QStringLiteral("Kodierung nicht oder unbekannt angegeben. Inhalt als UTF-8 erkannt. "
                            "Konvertierung nicht erforderlich")},
            true);
        row("UTF8 with UTF-8 content", header("1 CHAR UTF8") + "1 NAME M\xC3\xBCller\n", true, true,
            {QStringLiteral("Kodierung nicht oder unbekannt angegeben. Inhalt als UTF-8 erkannt. "
                            "Konvertierung nicht erforderlich")},
            true);
        // The quoted line is cut to 200 characters before the dots: "1 CHAR " takes 7 of them,
        // which leaves 193 of the 300 x.
        row("long unknown value cut", header("1 CHAR " + QByteArray(300, 'x')), true, true,
            {QStringLiteral("Kodierung unbekannt (1 CHAR %1...). ANSI angenommen und konvertiert")
                 .arg(QString(193, u'x'))},
            true);
        // "Richard" contains the letters "char", so a search for the bare word regardless of case
        // would stop at the NAME line and miss the real CHAR line below it.
        row("char in a NAME line before CHAR",
            "0 HEAD\n1 SOUR X\n2 NAME Richard /Roe/\n1 CHAR UTF-8\n0 TRLR\n", true, true,
            {QStringLiteral("Kodierung UTF-8 erkannt. Konvertierung nicht erforderlich")}, true);
        row("no CHAR taken as ANSI", "0 HEAD\n1 SOUR X\n0 @I1@ INDI\n", true, true,
            {QStringLiteral("Kodierung nicht angegeben. ANSI angenommen und konvertiert")}, true);
        row("no CHAR skipped", "0 HEAD\n1 SOUR X\n0 @I1@ INDI\n", true, false,
            {QStringLiteral("Kodierung nicht angegeben. Datei wunschgemäß nicht bearbeitet")},
            false);
        // The file ends before a record follows the header, so a missing CHAR line can't be told
        // from a header that was cut off. The protocol names ISO 8859-1 here, not ANSI as for a
        // complete header.
        row("header only, assumed", "0 HEAD\n1 SOUR X\n2 VERS 1\n", true, true,
            {QStringLiteral("Kodierung der Datei 'x.ged' nicht entscheidbar. ISO 8859-1 angenommen "
                            "und konvertiert")},
            true);
        row("header only, skipped", "0 HEAD\n1 SOUR X\n2 VERS 1\n", true, false,
            {QStringLiteral("Kodierung der Datei 'x.ged' nicht entscheidbar. Datei wunschgemäß "
                            "nicht bearbeitet")},
            false);
        // UTF-8 bytes within an undecidable header lead to UTF-8 even with ansiForUnknown off,
        // where the plain ASCII header above is skipped.
        row("header only in UTF-8", "0 HEAD\n1 SOUR J\xC3\xA4ger\n", true, false,
            {QStringLiteral("Kodierung der Datei 'x.ged' nicht entscheidbar. UTF-8 angenommen "
                            "und konvertiert")},
            true);
        row("a text before the header", "Stammbaum Meier\n0 HEAD\n1 CHAR ASCII\n", true, true,
            {QStringLiteral("Kodierung ASCII erkannt und konvertiert")}, true);
        // The first line read as the header however its level is written.
        for (const char* head : {"HEAD", "l HEAD", "0HEAD", "1 HEAD"})
            row(qPrintable(u"header line "_qs + QString::fromUtf8(head)),
                QByteArray(head) + "\n1 CHAR ASCII\n", true, true,
                {QStringLiteral("Kodierung ASCII erkannt und konvertiert")}, true);
        // The header starts with the letter O, not the digit zero. The mark has to be taken off
        // before the first line is examined, or the line would not begin with its level.
        row("a byte-order mark before O HEAD", "\xEF\xBB\xBFO HEAD\n1 CHAR UTF-8\n", true, true,
            {QStringLiteral("Kodierung UTF-8 erkannt. Konvertierung nicht erforderlich")}, true);

        const QStringList notGedcom = {QStringLiteral("------"),
                                       QStringLiteral("Datei 'x.ged' geladen"), kNotGedcom};
        // A header line counts only once a line end is found, so the bare text "0 HEAD" is
        // refused.
        QTest::newRow("no line end")
            << x << QByteArray("0 HEAD") << true << true << true << notGedcom << false;
        QTest::newRow("10 HEADING is no header") << x << QByteArray("10 HEADING\n1 CHAR ASCII\n")
                                                 << true << true << true << notGedcom << false;
        QTest::newRow("empty") << x << QByteArray() << true << true << true << notGedcom << false;
        // The length is passed explicitly because the bytes begin with a zero; built from the
        // literal alone, the array would end there and repeat the empty row.
        QTest::newRow("binary") << x << QByteArray("\x00\x01\xFF\x0A\x00", 5) << true << true
                                << true << notGedcom << false;
        // A file filtered by extension leaves no trace, not even the separator line. With gedOnly
        // off, the next row loads a file of the same name and refuses it for its missing header.
        QTest::newRow("other extension filtered")
            << QStringLiteral("notes.txt") << header("1 CHAR ASCII") << true << true << true
            << QStringList() << false;
        QTest::newRow("other extension taken")
            << QStringLiteral("notes.txt") << QByteArray("hello\nworld\n") << false << true << true
            << QStringList{QStringLiteral("------"), QStringLiteral("Datei 'notes.txt' geladen"),
                           kNotGedcom}
            << false;
    }
    void decisions() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, gedOnly);
        QFETCH(bool, skipAnsel);
        QFETCH(bool, ansiForUnknown);
        QFETCH(QStringList, protocol);
        QFETCH(bool, written);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(name, content);
        ConversionOptions options = optionsWith(skipAnsel, ansiForUnknown);
        options.gedOnly = gedOnly;

        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), options, fixture.hooks());

        // Cuts the name before its last four characters, so x.ged becomes x_UTF-8.ged. This holds
        // only for extensions of three letters.
        if (written)
            protocol.append(QStringLiteral("Datei '%1' gesichert")
                                .arg(name.chopped(4) + QStringLiteral("_UTF-8") + name.right(4)));
        QCOMPARE(*fixture.protocol, protocol);
        QCOMPARE(outcome.saved, written);
        QCOMPARE(QDir(fixture.target.path()).isEmpty(), !written);
    }

    // The copy of a file: "0 HEAD", the CHAR line, "1 NOTE " + payload and "0 TRLR", each
    // followed by the line end.
    void bytes_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("copy");
        const auto file = [](const QByteArray& charValue, const QByteArray& payload,
                             const QByteArray& end = "\r\n") {
            return "0 HEAD" + end + "1 CHAR " + charValue + end + "1 NOTE " + payload + end +
                   "0 TRLR" + end;
        };
        const auto utf8 = [&](const QByteArray& payload, const QByteArray& end = "\r\n") {
            return file("UTF-8", payload, end);
        };
        QTest::newRow("E4 under ANSI") << file("ANSI", "J\xE4") << utf8("J\xC3\xA4");
        // Byte 80 becomes the euro sign, as in Windows-1252; under ISO 8859-1 it would be a
        // control character. Byte 81, which has no character there, is kept as U+0081, not
        // replaced or dropped.
        QTest::newRow("80 under ANSI") << file("ANSI", "\x80") << utf8("\xE2\x82\xAC");
        QTest::newRow("unassigned 81 under ANSI") << file("ANSI", "\x81") << utf8("\xC2\x81");
        // The protocol calls IBMPC "als ANSI erkannt", but the bytes are read by a DOS code page:
        // 84 gives ä here, where Windows-1252 would give a low quotation mark.
        QTest::newRow("84 under IBMPC") << file("IBMPC", "\x84") << utf8("\xC3\xA4");
        QTest::newRow("E4 under ASCII") << file("ASCII", "\xE4") << utf8("\xC3\xA4");
        // A byte that is not valid UTF-8 passes through unchanged, so nothing of a damaged file is
        // lost. The literals are split because "b" is a hex digit and would otherwise be read as
        // part of the escape.
        QTest::newRow("invalid UTF-8 byte kept") << file("UTF-8", "a\xFF"
                                                                  "b")
                                                 << utf8("a\xFF"
                                                         "b");
        QTest::newRow("UTF-8 mark kept")
            << "\xEF\xBB\xBF" + file("UTF-8", "\xC3\xA4") << "\xEF\xBB\xBF" + utf8("\xC3\xA4");
        // ANSEL puts the diacritic before its letter: E8 followed by "a" must come out as the
        // single character ä (C3 A4), not as "a" with a combining mark.
        QTest::newRow("ANSEL") << file("ANSEL", "\xE8"
                                                "a")
                               << utf8("\xC3\xA4");

        const QByteArray text = file("UNICODE", "\xE4");
        QByteArray le("\xFF\xFE");
        QByteArray be("\xFE\xFF");
        QByteArray bareBe;
        QByteArray bareLe;
        // Widening each byte with a zero byte gives correct UTF-16 because the characters all lie
        // below U+0100. E4 thus becomes the unit 00E4, which is ä.
        for (const char c : text) {
            le += QByteArray(1, c) + QByteArray(1, '\0');
            be += QByteArray(1, '\0') + QByteArray(1, c);
        }
        bareBe = be.sliced(2);
        bareLe = le.sliced(2);
        const QByteArray fromUnicode = file("UTF-8", "\xC3\xA4");
        // A mark in the source is carried over as a UTF-8 mark, while the two rows without a mark
        // expect none in the copy. For those the byte order has to be found from the text itself.
        QTest::newRow("UTF-16LE with mark") << le << "\xEF\xBB\xBF" + fromUnicode;
        QTest::newRow("UTF-16BE with mark") << be << "\xEF\xBB\xBF" + fromUnicode;
        QTest::newRow("UTF-16BE without mark") << bareBe << fromUnicode;
        QTest::newRow("UTF-16LE without mark") << bareLe << fromUnicode;
        // The single byte "x" is half a UTF-16 unit. It becomes one replacement character, U+FFFD
        // (EF BF BD), at the end of the copy.
        QTest::newRow("UTF-16 odd last byte") << bareLe + "x" << fromUnicode + "\xEF\xBF\xBD";

        QTest::newRow("LF") << file("ASCII", "a", "\n") << utf8("a", "\n");
        QTest::newRow("CR") << file("ASCII", "a", "\r") << utf8("a", "\r");
        QTest::newRow("LF CR") << file("ASCII", "a", "\n\r") << utf8("a", "\n\r");
        // The copy uses one line end throughout, so a file with mixed ends doesn't keep its exact
        // bytes: the lone LF is written as CR LF.
        QTest::newRow("a lone LF ends a line of a CR LF file")
            << file("ASCII", "a\nb") << utf8("a\r\nb");
        QTest::newRow("blank lines kept") << QByteArray("0 HEAD\n\n1 CHAR ASCII\n\n0 TRLR")
                                          << QByteArray("0 HEAD\n\n1 CHAR UTF-8\n\n0 TRLR");
    }
    void bytes() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, copy);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), source);
        ConversionOptions options = optionsWith(false, true);
        // Without the suffix the copy bears the name of its source. The two don't collide because
        // the copy goes to the target folder.
        options.utf8Suffix = false;
        GEDCOMdateiLaden(file, fixture.folders(), options, fixture.hooks());
        QCOMPARE(fixture.copy(QStringLiteral("x.ged")), copy);
    }

    // The kinds are tried in the order CR LF, LF CR, CR, LF, and the first one present anywhere
    // wins, whatever its position. In "0 HEAD\n1 X\r" the LF comes first, yet the result is CR.
    void lineEnd_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("CR LF before LF CR") << QByteArray("0 HEAD\n\r1 X\r\n") << "\r\n";
        QTest::newRow("LF CR") << QByteArray("0 HEAD\n\r") << "\n\r";
        QTest::newRow("CR LF before LF") << QByteArray("0 HEAD\n1 X\r\n") << "\r\n";
        QTest::newRow("CR before LF") << QByteArray("0 HEAD\n1 X\r") << "\r";
        // Not a GEDCOM file, so no copy is made, but the outcome still reports its line end.
        QTest::newRow("LF") << QByteArray("x\n") << "\n";
        QTest::newRow("none") << QByteArray("0 HEAD") << QString();
    }
    void lineEnd() {
        QFETCH(QByteArray, content);
        QFETCH(QString, lineEnd);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), content);
        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), ConversionOptions(), fixture.hooks());
        QCOMPARE(outcome.lineEnd, lineEnd);
    }

    void anselAbortWritesNothing() {
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), header("1 CHAR ANSEL"));
        ConversionHooks hooks = fixture.hooks();
        // The hook gets true as the ANSEL conversion begins, so the abort flag is raised after the
        // "erkannt ..." line and before any result exists.
        hooks.anselConverting = [](bool converting) {
            if (converting)
                loadSignals().EinlesenAbbrechen = true;
        };
        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), optionsWith(false, true), hooks);
        // Cleared before the checks, because a failing QCOMPARE returns from the function at once
        // and would leave the abort flag set for later tests.
        loadSignals().EinlesenAbbrechen = false;
        QCOMPARE(fixture.protocol->mid(2),
                 (QStringList{kRecognised, QStringLiteral("Kodierung ANSEL erkannt ..."),
                              QStringLiteral("Abbruch durch Benutzer.")}));
        QVERIFY(!outcome.saved);
        QVERIFY(QDir(fixture.target.path()).isEmpty());
    }

    // A stop requested once the file is read ends it in the scans before the decoding: no
    // further protocol line, no copy.
    void aStopAfterTheReadEndsTheFile() {
        test::ConversionFixture fixture;
        // At 26 bytes a record, this makes about 5.2 MB, enough to give the scans real work after
        // the stop. The records mix LF and CR LF.
        const QByteArray records = QByteArray("0 @I1@ INDI\n1 NAME J\xE4ger\r\n").repeated(200000);
        const QString file = fixture.putSource(QStringLiteral("x.ged"), "0 HEAD\n" + records);
        std::stop_source stop;
        ConversionHooks hooks = fixture.hooks();
        // Replaces the fixture's own protocol hook, so it must append the lines itself. The
        // "geladen" line is the first sign that the bytes are in memory, and stopping there also
        // keeps the "erkannt" line from appearing.
        hooks.protocol = [&, lines = fixture.protocol](const QString& line) {
            lines->append(line);
            if (line.endsWith(u"geladen"))
                stop.request_stop();
        };
        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), ConversionOptions(), hooks, stop.get_token());
        QCOMPARE(*fixture.protocol,
                 (QStringList{QStringLiteral("------"), QStringLiteral("Datei 'x.ged' geladen")}));
        QVERIFY(!outcome.saved);
        QVERIFY(QDir(fixture.target.path()).isEmpty());
    }

    void unreadableFilesGetAFailureLine_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("vanished") << "missing"
                                  << "Datei oder Ordner nicht gefunden";
        QTest::newRow("too large") << "too large"
                                   << "Die Datei ist zu groß für die Konvertierung";
#ifdef Q_OS_UNIX
        QTest::newRow("pipe") << "pipe"
                              << "Keine gewöhnliche Datei";
        QTest::newRow("link to an endless device") << "device"
                                                   << "Keine gewöhnliche Datei";
#endif
    }
    void unreadableFilesGetAFailureLine() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        test::ReportFixture report;
        VariablenUndMethoden::LanguageStringsBelegen();
        test::ConversionFixture fixture;
        QString file = fixture.source.filePath(QStringLiteral("x.ged"));
        if (kind == QLatin1String("too large")) {
            // Growing the file by resize avoids writing its content: only the short header is
            // written, and the size ends one byte above the limit. A valid header shows that size
            // alone causes the refusal.
            QFile sparse(fixture.putSource(QStringLiteral("x.ged"), "0 HEAD\n"));
            QVERIFY(sparse.resize(kMaximumConvertedFileSize + 1));
        }
#ifdef Q_OS_UNIX
        // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero never
        // reaches an end. Unless such files are refused up front, these rows would hang instead of
        // failing.
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
#endif
        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), ConversionOptions(), fixture.hooks());
        // Just the separator and the failure line: a file that could not be read must not be
        // reported as "geladen".
        QCOMPARE(fixture.protocol->size(), 2);
        QCOMPARE(fixture.protocol->at(0), QStringLiteral("------"));
        const QString line = fixture.protocol->at(1);
        QVERIFY2(line.startsWith(QStringLiteral("Datei 'x.ged' nicht gelesen: ")) &&
                     line.contains(reason) && line.contains(file),
                 qPrintable(line));
        QVERIFY(!outcome.saved);
        QCOMPARE(*fixture.failures, 1);
        // The protocol line tells of it; the run gives one notice for all.
        QVERIFY(!nextQueuedErrorText());
    }

    // A file's lines are read by one outline, which the header's CHAR line and note and the
    // copy all read; so are those of a file large enough to be read in parts.
    void oneOutlinePerFile_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("copy");
        const QByteArray note = "1 NOTE " + kConversionNoteText.toUtf8();
        QTest::newRow("a CHAR line")
            << QByteArray("0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME J\xE4ger\n0 TRLR")
            << "0 HEAD\n1 CHAR UTF-8\n" + note + "\n0 @I1@ INDI\n1 NAME J\xC3\xA4ger\n0 TRLR";
        // Without a CHAR line, one is inserted right after HEAD. The header already has a note, so
        // the conversion text continues it as a level 2 CONT instead of opening a second NOTE.
        QTest::newRow("no CHAR line, a header note")
            << QByteArray("0 HEAD\n1 NOTE Stammbaum J\xE4ger\n0 TRLR\n")
            << "0 HEAD\n1 CHAR UTF-8\n1 NOTE Stammbaum J\xC3\xA4ger\n2 CONT " +
                   kConversionNoteText.toUtf8() + "\n0 TRLR\n";
        QByteArray records;
        for (int i = 0; i < 100000; ++i)
            records += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Anna /J\xE4ger/\n";
        // The replacement works on a copy of records, since QByteArray::replace changes the array
        // it is called on and the source needs the E4 bytes.
        QTest::newRow("many lines")
            << "0 HEAD\n1 CHAR ANSI\n" + records + "0 TRLR\n"
            << "0 HEAD\n1 CHAR UTF-8\n" + note + "\n" +
                   QByteArray(records).replace("\xE4", "\xC3\xA4") + "0 TRLR\n";
    }
    void oneOutlinePerFile() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, copy);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), source);
        ConversionOptions options = optionsWith(false, true);
        options.addNote = true;
        std::mutex builtMutex;
        QList<qsizetype> built;
        // The probe notes the line count of each outline built. The mutex guards the list in case
        // builds report from different threads.
        setOutlineBuildProbe([&](const LineStore& lines) {
            const std::lock_guard lock(builtMutex);
            built.append(lines.size());
        });
        // The probe refers to locals of this function, so it must be gone before they are. The
        // guard covers leaving early; the explicit reset after the conversion keeps later work
        // from being counted.
        const auto noProbe = qScopeGuard([] { setOutlineBuildProbe({}); });
        GEDCOMdateiLaden(file, fixture.folders(), options, fixture.hooks());
        setOutlineBuildProbe({});
        QCOMPARE(fixture.copy(QStringLiteral("x_UTF-8.ged")), copy);
        // One entry proves a single build, and its value that the build covered the whole file.
        // The first row has 4 line feeds and so 5 lines; where the file ends in a line feed, the
        // empty rest counts as a line too.
        QCOMPARE(built, QList<qsizetype>{source.count('\n') + 1});
    }

    // Each file's copy holds, line for line, what opening the file shows.
    void copyHoldsWhatOpeningShows_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("decision");
        // charLine brings its own line end, so passing {} leaves the line out altogether instead
        // of leaving a blank one. The blank line before TRLR is there because opening drops it
        // while the copy keeps it.
        const auto file = [](const QByteArray& charLine, const QByteArray& name) {
            return "0 HEAD\r\n1 SOUR X\r\n" + charLine + "0 @I1@ INDI\r\n1 NAME " + name +
                   "\r\n\r\n0 TRLR\r\n";
        };
        const auto row = [](const char* tag, const QByteArray& bytes, const QString& name,
                            const char* decision) {
            QTest::newRow(tag) << bytes << name << QString::fromUtf8(decision);
        };
        row("ISO-8859-2", file("1 CHAR ISO-8859-2\r\n", "\xA3ucja /Nowak/"),
            QStringLiteral("Łucja /Nowak/"), "Kodierung 8859-2 erkannt und konvertiert");
        row("8859-2", file("1 CHAR 8859-2\r\n", "\xA3ucja /Nowak/"),
            QStringLiteral("Łucja /Nowak/"), "Kodierung 8859-2 erkannt und konvertiert");
        row("MACINTOSH", file("1 CHAR MACINTOSH\r\n", "Anna /J\x8Ager/"),
            QStringLiteral("Anna /Jäger/"), "Kodierung MACINTOSH erkannt und konvertiert");
        row("UTF-8 without CHAR", file({}, "Hans /M\xC3\xBCller/"), QStringLiteral("Hans /Müller/"),
            "Kodierung nicht oder unbekannt angegeben. Inhalt als UTF-8 erkannt. Konvertierung "
            "nicht erforderlich");
        row("UTF8", file("1 CHAR UTF8\r\n", "Hans /M\xC3\xBCller/"),
            QStringLiteral("Hans /Müller/"),
            "Kodierung nicht oder unbekannt angegeben. Inhalt als UTF-8 erkannt. Konvertierung "
            "nicht erforderlich");
        row("mark without CHAR", "\xEF\xBB\xBF" + file({}, "Hans /M\xC3\xBCller/"),
            QStringLiteral("Hans /Müller/"),
            "Byte-Order-Mark UTF-8 erkannt. Konvertierung nicht erforderlich");
        row("CP1252", file("1 CHAR ANSI\r\n", "Euro /\x80uro/"), QStringLiteral("Euro /€uro/"),
            "Kodierung ANSI erkannt und konvertiert");
        row("IBMPC", file("1 CHAR IBMPC\r\n", "Anna /J\x84ger/"), QStringLiteral("Anna /Jäger/"),
            "Kodierung IBMPC als ANSI erkannt und konvertiert");
        // ANSEL writes two protocol lines, and the decision compared is the second one.
        row("ANSEL",
            file("1 CHAR ANSEL\r\n", "Anna /J\xE8"
                                     "ager/"),
            QStringLiteral("Anna /Jäger/"), "... und konvertiert");
        row("undeclared ANSI", file({}, "Anna /J\xE4ger/"), QStringLiteral("Anna /Jäger/"),
            "Kodierung nicht angegeben. ANSI angenommen und konvertiert");
        row("indented lines",
            "  0 HEAD\r\n  1 SOUR X\r\n  1 CHAR ANSI\r\n  0 @I1@ INDI\r\n"
            "  1 NAME Anna /J\xE4ger/\r\n  0 TRLR\r\n",
            QStringLiteral("Anna /Jäger/"), "Kodierung ANSI erkannt und konvertiert");
        row("one blank before the CHAR line", file(" 1 CHAR ANSI\r\n", "Anna /J\xE4ger/"),
            QStringLiteral("Anna /Jäger/"), "Kodierung ANSI erkannt und konvertiert");
        row("indented UTF-8",
            "\t0 HEAD\r\n\t1 CHAR UTF-8\r\n\t0 @I1@ INDI\r\n"
            "\t1 NAME Hans /M\xC3\xBCller/\r\n\t0 TRLR\r\n",
            QStringLiteral("Hans /Müller/"),
            "Kodierung UTF-8 erkannt. Konvertierung nicht erforderlich");
    }
    void copyHoldsWhatOpeningShows() {
        QFETCH(QByteArray, source);
        QFETCH(QString, name);
        QFETCH(QString, decision);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), source);
        GEDCOMdateiLaden(file, fixture.folders(), optionsWith(false, true), fixture.hooks());
        // The last protocol line tells of the saved copy, so the decision is the one before it.
        QCOMPARE(fixture.protocol->at(fixture.protocol->size() - 2), decision);

        // The opened lines as the record index leaves them, without their leading white space.
        QStringList opened = VariablenUndMethoden::DecodeFileText(source, {}).lines.toStringList();
        for (QString& line : opened)
            line = LTrimView(line).toString();
        QStringList copied = decodeUtf8Lossless(fixture.copy(QStringLiteral("x_UTF-8.ged")))
                                 .split(QStringLiteral("\r\n"));
        copied.removeAll(QString());
        // A source without CHAR gains exactly one line: the undeclared ANSI file has five lines
        // that aren't blank and its copy six. This count holds only because optionsWith leaves the
        // note off.
        QCOMPARE(copied.size(), opened.size() + (source.contains("CHAR") ? 0 : 1));
        const auto withoutCharLine = [](QStringList lines) {
            lines.removeIf([](const QString& line) { return line.startsWith(u"1 CHAR"); });
            return lines;
        };
        QCOMPARE(withoutCharLine(copied), withoutCharLine(opened));
        // Comparing the copy with the opened lines would also succeed if both misread the bytes in
        // the same way; the expected name, written out in the row, rules that out.
        QVERIFY(copied.contains(QStringLiteral("1 NAME ") + name));
        QVERIFY(copied.contains(QStringLiteral("1 CHAR UTF-8")));
    }
};

KVR_TEST(ConversionReadingTest)
#include "ConversionReadingTest.moc"
