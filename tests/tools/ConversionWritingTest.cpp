/*
 * Checks how a single converted file comes into being: the copy's name, the changed header lines
 * and the writing to disk. The header tests stay in memory and send line lists through
 * LineOutline, copyChangesOf and forEachCopyLine. The others call GEDCOMdateiSichern on fixture
 * files and compare its result with the protocol, the source's bytes and the folder contents. When
 * the suffix is off and source and target folder are the same, the copy takes its source's place.
 * Failures, stops and looks at half-written files use a write hook set for the whole process, so
 * it must be cleared when a test ends.
 */
#include "KvrTest.h"

#include "ConversionFixture.h"
#include "ReportFixture.h"

#include "core/SafeFileWrite.h"
#include "core/SystemErrorText.h"
#include "gedcom/Utf8Save.h"
#include "i18n/GermanTexts.h"
#include "tools/ConversionWriting.h"

#include <QDateTime>
#include <QScopeGuard>

#include <cerrno>
#include <stop_token>

#ifdef Q_OS_UNIX
#include "WriteTargets.h"

#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kvr;

namespace {

// Serves both as the line end handed to the writer and as the separator for splitting a text into
// lines.
const QString kCrLf = QStringLiteral("\r\n");
// The empty last entry stands for the end of a text that closes with a line end; it is why the
// expected copies end in "0 TRLR" plus CR LF.
const QStringList kLines = {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR ANSI"),
                            QStringLiteral("0 TRLR"), QString()};

/// The lines of a copy of lines, as copyChangesOf changes them.
QStringList copied(const QStringList& lines, bool withNote) {
    // The outline is worked out once and then serves both the choice of changes and the walk over
    // the lines.
    const auto outline = LineOutline::of(lines);
    QStringList copy;
    // The range from 0 to the outline's size covers the whole text, so the result can be compared
    // with a complete expected copy.
    forEachCopyLine(outline->lines(), copyChangesOf(*outline, withNote), 0, outline->size(),
                    [&](QStringView line) {
                        // A QStringView doesn't own its characters, so each line is turned into a
                        // string of its own before it is kept.
                        copy.append(line.toString());
                        return true;
                    });
    return copy;
}

// Without the note the expected copies differ from their sources by the CHAR line alone. The
// suffix keeps its default, so tests that need the copy under its source's name switch it off
// themselves.
ConversionOptions plainOptions() {
    ConversionOptions options;
    options.addNote = false;
    return options;
}

} // namespace

// Qt Test pairs each function with the one of the same name ending in _data and runs it once for
// every row given there; QFETCH finds the values by column name, so both must be changed together.
class ConversionWritingTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row, since the protocol lines compared below are German texts.
    void init() { VariablenUndMethoden::LanguageStringsBelegen(); }

    // The suffix goes in before the last dot: "a.b.GED" gives "a.b_UTF-8.GED", with the
    // extension's capitals kept. A name without a dot counts as extension only, so "ged" becomes
    // "_UTF-8.ged".
    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("suffix");
        QTest::addColumn<QString>("copy");
        QTest::newRow("muster") << "muster.ged" << true << "muster_UTF-8.ged";
        QTest::newRow("two dots") << "a.b.GED" << true << "a.b_UTF-8.GED";
        QTest::newRow("no dot") << "ged" << true << "_UTF-8.ged";
        QTest::newRow("no suffix") << "muster.ged" << false << "muster.ged";
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(bool, suffix);
        QFETCH(QString, copy);
        QCOMPARE(copyName(name, suffix), copy);
    }

    // The rows follow a few rules. A CHAR line of the header is replaced where it stands; without
    // one, a new line goes in behind the header line and its texts. The note goes to the end of
    // the header, or to the end of a note already there. Both insertions need a level-0 line that
    // ends the header.
    void header_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QStringList>("written");
        const QString charUtf8 = kCharUtf8Line;
        const QString note = kConversionNoteLine;
        const QString noteContinuation = kConversionNoteContinuation;
        // Only the CHAR line is exchanged. The VERS line below it stays, although it belonged to
        // the old character set.
        QTest::newRow("CHAR with VERS")
            << QStringList{"0 HEAD", "1 CHAR ANSEL", "2 VERS 1.0", "0 TRLR"} << false
            << QStringList{"0 HEAD", charUtf8, "2 VERS 1.0", "0 TRLR"};
        // The tag is found whatever its case, and the whole line is replaced, so the small letters
        // disappear.
        QTest::newRow("small letters") << QStringList{"0 HEAD", "1 char ansi", "0 TRLR"} << false
                                       << QStringList{"0 HEAD", charUtf8, "0 TRLR"};
        // The new CHAR line goes directly behind "0 HEAD", ahead of SOUR, while the note goes
        // directly before the record that ends the header.
        QTest::newRow("no CHAR, with note")
            << QStringList{"0 HEAD", "1 SOUR X", "0 @I1@ INDI"} << true
            << QStringList{"0 HEAD", charUtf8, "1 SOUR X", note, "0 @I1@ INDI"};
        // The CHAR line put in before a mistyped line is the line above it in the copy, which
        // may give it another level: the note goes where the copy's lines read it.
        QTest::newRow("no CHAR, a mistyped note that the CHAR line heads")
            << QStringList{"0 HEAD", "+2 NOTE Stammbaum", "2 CONT der Familie", "0 TRLR"} << true
            << QStringList{"0 HEAD", charUtf8, "+2 NOTE Stammbaum", "2 CONT der Familie",
                           note,     "0 TRLR"};
        // A small letter l is read as level 1, so "l CHAR ANSI" is the CHAR line and gets
        // replaced. "+3 NOTE" then counts as the header's own note, and the conversion's text
        // continues it right there, before the CHAR line.
        QTest::newRow("a mistyped CHAR line that, written right, gives a mistyped note its level")
            << QStringList{"0 HEAD", "+3 NOTE Stammbaum", "l CHAR ANSI", "3 VERS 1", "0 TRLR"}
            << true << QStringList{"0 HEAD", "+3 NOTE Stammbaum", noteContinuation,
                                   charUtf8, "3 VERS 1",          "0 TRLR"};
        // Here too the letter l stands for level 1. The header therefore has a note already, and
        // the added text follows its CONT line instead of starting a second note.
        QTest::newRow("no CHAR, a mistyped note of level 1")
            << QStringList{"0 HEAD", "l NOTE Stammbaum", "2 CONT der Familie", "0 TRLR"} << true
            << QStringList{"0 HEAD",         charUtf8, "l NOTE Stammbaum", "2 CONT der Familie",
                           noteContinuation, "0 TRLR"};
        // The conversion reads its lines without their leading blanks, as opening does: a line
        // that has them is a text, which belongs to the line above it.
        QTest::newRow("indented lines are texts: no header")
            << QStringList{"  0 HEAD", "  1 SOUR X", "  1 CHAR ANSI", "  2 VERS 1", "  0 @I1@ INDI"}
            << true
            << QStringList{"  0 HEAD", "  1 SOUR X", "  1 CHAR ANSI", "  2 VERS 1",
                           "  0 @I1@ INDI"};
        // The leading blank makes the line a text of "0 HEAD", so the header has no CHAR line. The
        // new one goes in after that text, which keeps the text attached to the line it belongs
        // to.
        QTest::newRow("one blank before the CHAR line: a text of the header line")
            << QStringList{"0 HEAD", " 1 CHAR ANSI", "0 TRLR"} << true
            << QStringList{"0 HEAD", " 1 CHAR ANSI", charUtf8, note, "0 TRLR"};
        // A TAB is treated differently from a blank: the line still counts as the CHAR line and is
        // replaced, TAB included.
        QTest::newRow("TAB before the CHAR line")
            << QStringList{"0 HEAD", "\t1 CHAR ANSI", "0 TRLR"} << false
            << QStringList{"0 HEAD", charUtf8, "0 TRLR"};
        // The indented record does not end the header, so the CHAR line after it is still found
        // and replaced. As no other level-0 line follows, the header has no end and the requested
        // note is left out.
        QTest::newRow("an indented record line is a text of the header")
            << QStringList{"0 HEAD", "1 SOUR X", " 0 @I1@ INDI", "1 CHAR ANSI"} << true
            << QStringList{"0 HEAD", "1 SOUR X", " 0 @I1@ INDI", charUtf8};
        // "0,5 Morgen Land" starts with a zero but is no level-0 line, as a comma follows. It runs
        // on from the note above, so the added text goes behind it and the header continues to the
        // CHAR line.
        QTest::newRow("a text before the header and a wrapped note in it")
            << QStringList{"Stammbaum",       "0 HEAD",       "1 NOTE Der Hof hatte",
                           "0,5 Morgen Land", "1 CHAR ANSEL", "0 @I1@ INDI"}
            << true
            << QStringList{"Stammbaum",      "0 HEAD", "1 NOTE Der Hof hatte", "0,5 Morgen Land",
                           noteContinuation, charUtf8, "0 @I1@ INDI"};
        // The header is looked for beyond the first record: the lines before "0 HEAD" are kept and
        // the insertions happen behind it.
        QTest::newRow("a person record before the header")
            << QStringList{"0 @I1@ INDI", "1 NAME Karl", "0 HEAD", "1 SOUR X", "0 TRLR"} << true
            << QStringList{"0 @I1@ INDI", "1 NAME Karl", "0 HEAD", charUtf8,
                           "1 SOUR X",    note,          "0 TRLR"};
        // "00" is read as level 0. The header ends before it, so the later "1 CHAR ANSI" lies
        // outside and stays, and a new CHAR line is put in.
        QTest::newRow("00 ends the header")
            << QStringList{"0 HEAD", "1 SOUR X", "00 @U1@ SUBM", "1 CHAR ANSI", "0 TRLR"} << true
            << QStringList{"0 HEAD",       charUtf8,      "1 SOUR X", note,
                           "00 @U1@ SUBM", "1 CHAR ANSI", "0 TRLR"};
        // A plus sign doesn't hide the level: "+0" ends the header just as "0" does, and the
        // header gets both its CHAR line and its note ahead of it.
        QTest::newRow("+0 ends the header")
            << QStringList{"0 HEAD", "+0 @U1@ SUBM", "1 CHAR ANSI"} << true
            << QStringList{"0 HEAD", charUtf8, note, "+0 @U1@ SUBM", "1 CHAR ANSI"};
        // Level 1 with a plus sign is still level 1; the line is replaced and the sign goes with
        // it.
        QTest::newRow("+1 CHAR") << QStringList{"0 HEAD", "+1 CHAR ANSI", "0 TRLR"} << false
                                 << QStringList{"0 HEAD", charUtf8, "0 TRLR"};
        // The blank line inside the header belongs to what stands above it, so the note follows it
        // and comes directly before "0 TRLR".
        QTest::newRow("the note follows a blank header line 0")
            << QStringList{"", "0 HEAD", "1 CHAR ANSI", "", "0 TRLR"} << true
            << QStringList{"", "0 HEAD", charUtf8, "", note, "0 TRLR"};
        // Replacing a CHAR line needs no end of the header, but adding the note does: the first
        // happens here and the second doesn't.
        QTest::newRow("header only")
            << QStringList{"0 HEAD", "1 CHAR ANSI"} << true << QStringList{"0 HEAD", charUtf8};
        // Even a value that begins with UTF-8 is rewritten when more text follows, so the copy
        // carries exactly the standard line.
        QTest::newRow("UTF-8 with more text")
            << QStringList{"0 HEAD", "1 CHAR UTF-8 x"} << false << QStringList{"0 HEAD", charUtf8};
        QTest::newRow("UNICODE") << QStringList{"0 HEAD", "1 CHAR UNICODE"} << false
                                 << QStringList{"0 HEAD", charUtf8};
        // The tag must match as a whole. "CHARSET" doesn't count, so a real CHAR line is put in
        // before it.
        QTest::newRow("CHAR followed by more letters is no CHAR line and stays")
            << QStringList{"0 HEAD", "1 CHARSET ASCII", "0 TRLR"} << false
            << QStringList{"0 HEAD", charUtf8, "1 CHARSET ASCII", "0 TRLR"};
        // Both longer tags are passed over and the search goes on to the real CHAR line; stopping
        // at the first of them would lead to a second CHAR line in the copy.
        QTest::newRow("a CHARSET line before the CHAR line")
            << QStringList{"0 HEAD", "1 CHARSET x", "1 CHARACTERS 5", "1 CHAR ANSI", "0 TRLR"}
            << false << QStringList{"0 HEAD", "1 CHARSET x", "1 CHARACTERS 5", charUtf8, "0 TRLR"};
        // The level is read as a number, so "01" equals 1, and the replacement drops the leading
        // zero.
        QTest::newRow("level with a leading zero")
            << QStringList{"0 HEAD", "01 CHAR ANSEL", "0 TRLR"} << false
            << QStringList{"0 HEAD", charUtf8, "0 TRLR"};
        // The CHAR line of the person record must not be taken for the header's, even though it
        // already says UTF-8.
        QTest::newRow("CHAR line after the header is ignored")
            << QStringList{"0 HEAD", "1 SOUR X", "0 @I1@ INDI", "1 CHAR UTF-8", "0 TRLR"} << false
            << QStringList{"0 HEAD", charUtf8, "1 SOUR X", "0 @I1@ INDI", "1 CHAR UTF-8", "0 TRLR"};
        // Neither the empty line nor the one holding a single blank ends the search for the CHAR
        // line, and both are kept as they are.
        QTest::newRow("blank lines in the header are passed over")
            << QStringList{"0 HEAD", "", " ", "1 CHAR ANSEL", "0 TRLR"} << false
            << QStringList{"0 HEAD", "", " ", charUtf8, "0 TRLR"};
        QTest::newRow("blank line 0 with ANSEL")
            << QStringList{"", "0 HEAD", "1 CHAR ANSEL", "0 TRLR"} << false
            << QStringList{"", "0 HEAD", charUtf8, "0 TRLR"};
        QTest::newRow("blank line 0 without CHAR")
            << QStringList{"  ", "0 HEAD", "1 SOUR X", "0 TRLR"} << false
            << QStringList{"  ", "0 HEAD", charUtf8, "1 SOUR X", "0 TRLR"};
        // Compare the row "header only": an existing CHAR line is replaced without an end of the
        // header, but a new one is not put in, so this text is copied unchanged.
        QTest::newRow("a header no level-0 line ends gets no CHAR line")
            << QStringList{"0 HEAD", "1 SOUR X"} << false << QStringList{"0 HEAD", "1 SOUR X"};
    }
    // Compares the complete list, so a line that was changed, lost or moved anywhere in the text
    // fails the row.
    void header() {
        QFETCH(QStringList, lines);
        QFETCH(bool, note);
        QFETCH(QStringList, written);
        QCOMPARE(copied(lines, note), written);
    }

    // The conversion's note goes into a header that holds a note as that note's last line:
    // after every line the note's text runs on in, a wrapped line without a level number and a
    // blank line too, and before the next line of level 1 or 0.
    void noteContinuesTheHeaderNote_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("written");
        const QString added = kConversionNoteContinuation;
        QTest::newRow("a wrapped line")
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "1 NOTE Karl wohnte in der",
                           "Hauptstrasse 5 bei Familie Meier", "0 TRLR"}
            << QStringList{"0 HEAD",
                           "1 CHAR UTF-8",
                           "1 NOTE Karl wohnte in der",
                           "Hauptstrasse 5 bei Familie Meier",
                           added,
                           "0 TRLR"};
        // The wrapped line doesn't close the note: its CONT line still belongs to it. The added
        // text goes behind the CONT line and before SOUR, the next line of level 1.
        QTest::newRow("a wrapped line, its CONT and a SOUR line")
            << QStringList{"0 HEAD",
                           "1 CHAR UTF-8",
                           "1 NOTE Karl wohnte",
                           "in Essen bei Meier",
                           "2 CONT und dann",
                           "1 SOUR X",
                           "0 @I1@ INDI"}
            << QStringList{
                   "0 HEAD",          "1 CHAR UTF-8", "1 NOTE Karl wohnte", "in Essen bei Meier",
                   "2 CONT und dann", added,          "1 SOUR X",           "0 @I1@ INDI"};
        // The indentation marks the line as text of the note and is kept in the copy.
        QTest::newRow("an indented wrapped line before a SOUR line")
            << QStringList{"0 HEAD",   "1 CHAR UTF-8", "1 NOTE Karl", "   wohnte in Essen",
                           "1 SOUR X", "0 TRLR"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "1 NOTE Karl", "   wohnte in Essen",
                           added,    "1 SOUR X",     "0 TRLR"};
        // The added text must not go in at the blank line, since that would split the note from
        // its own CONT line.
        QTest::newRow("a blank line before the note's CONT")
            << QStringList{"0 HEAD", "1 CHAR UTF-8",           "1 NOTE Karl",
                           "",       "2 CONT wohnte in Essen", "0 TRLR"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "1 NOTE Karl", "", "2 CONT wohnte in Essen",
                           added,    "0 TRLR"};
    }
    // The note is requested in every row, and the CHAR line already has its final form, so the
    // added line is the only difference between the two lists.
    void noteContinuesTheHeaderNote() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, written);
        QCOMPARE(copied(lines, true), written);
    }

    void mirroredSubfoldersWithNote() {
        test::ConversionFixture fixture;
        // The source is empty on purpose. What gets written comes from the outline; the file gives
        // the copy its name and its place in the tree.
        const QString file = fixture.putSource(QStringLiteral("s/t/x.ged"), {});
        const auto outline = LineOutline::of(kLines);
        ConversionOptions options;
        // The options are left at their defaults, which ask for both the note and the suffix. The
        // folders s and t don't exist in the target yet and are made by this call.
        QVERIFY(GEDCOMdateiSichern(file, *outline, kCrLf, false, fixture.folders(), options,
                                   fixture.hooks()));
        QCOMPARE(fixture.copy(QStringLiteral("s/t/x_UTF-8.ged")),
                 ("0 HEAD\r\n1 CHAR UTF-8\r\n" + kConversionNoteLine + "\r\n0 TRLR\r\n").toUtf8());
        // The protocol names the copy without its folders.
        QCOMPARE(*fixture.protocol, QStringList{QStringLiteral("Datei 'x_UTF-8.ged' gesichert")});
    }

    void alreadyUtf8GetsNoNote() {
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), {});
        const auto outline = LineOutline::of(kLines);
        // The argument true says that the text was UTF-8 before. That alone suppresses the note,
        // because the default options would ask for it, as the test above shows.
        QVERIFY(GEDCOMdateiSichern(file, *outline, kCrLf, true, fixture.folders(),
                                   ConversionOptions(), fixture.hooks()));
        QVERIFY(!fixture.copy(QStringLiteral("x_UTF-8.ged")).contains("NOTE"));
    }

    void noTargetWritesNothing() {
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), {});
        const auto outline = LineOutline::of(kLines);
        // An empty target folder makes the call return false without a protocol line; it is
        // treated as nothing to do, not as a failure.
        QVERIFY(!GEDCOMdateiSichern(file, *outline, kCrLf, false, {fixture.source.path(), {}},
                                    plainOptions(), fixture.hooks()));
        QVERIFY(fixture.protocol->isEmpty());
        QVERIFY(QDir(fixture.target.path()).isEmpty());
    }

    // In each row something stands in the way of the copy s/x.ged: at the folder s in the first
    // and last, at the file itself in the second.
    void plantedLinksAndFilesBlockTheWrite_data() {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("folder link out of the target") << "folder link";
        QTest::newRow("file link out of the target") << "file link";
        QTest::newRow("file in place of a folder") << "file";
    }
    void plantedLinksAndFilesBlockTheWrite() {
        QFETCH(QString, blocker);
        test::ConversionFixture fixture;
        QTemporaryDir outside;
        // The outside file has the copy's name, so a write that went through the folder link would
        // hit it and change "kept".
        const QString outsideFile = test::ConversionFixture::put(outside, "x.ged", "kept");
        const QString file = fixture.putSource(QStringLiteral("s/x.ged"), {});
        const QString s = fixture.target.filePath(QStringLiteral("s"));
        if (blocker == QLatin1String("folder link")) {
            QVERIFY(QFile::link(outside.path(), s));
        } else if (blocker == QLatin1String("file link")) {
            QVERIFY(QDir().mkdir(s));
            QVERIFY(QFile::link(outsideFile, fixture.target.filePath(QStringLiteral("s/x.ged"))));
        } else {
            // With a plain file named s, the subfolder the copy needs cannot be created.
            test::ConversionFixture::put(fixture.target, QStringLiteral("s"), "a file");
        }
        const auto outline = LineOutline::of(kLines);
        ConversionOptions options = plainOptions();
        // Without the suffix the copy is called x.ged, the name under which the links and the
        // outside file wait for it.
        options.utf8Suffix = false;
        QVERIFY(!GEDCOMdateiSichern(file, *outline, kCrLf, false, fixture.folders(), options,
                                    fixture.hooks()));
        const QString expected = QDir::toNativeSeparators(fixture.target.filePath("s/x.ged"));
        // All three blockers lead to the same single line, which names the copy's full path in the
        // system's own notation.
        QCOMPARE(*fixture.protocol,
                 QStringList{
                     QStringLiteral("Zielpfad '%1' konnte nicht erzeugt werden.").arg(expected)});
        // Both checks are needed: the bytes show that the file was not overwritten, the listing
        // that nothing was added next to it.
        QCOMPARE(test::ConversionFixture::bytesOf(outsideFile), QByteArray("kept"));
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{"x.ged"});
    }

    // A name at the system's limit is converted in its own place too: the temporary file
    // beside it has a short name of its own.
    void sourceReplacedByItsCopy_data() {
        // 251 letters and the four characters of ".ged" make 255 bytes, so a temporary name made
        // by adding to this one would be too long.
        QTest::addColumn<QString>("name");
        QTest::newRow("short name") << QStringLiteral("x.ged");
        QTest::newRow("name of 255 bytes") << QString(251, u'n') + QStringLiteral(".ged");
    }
    void sourceReplacedByItsCopy() {
        QFETCH(QString, name);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(name, "old");
        const auto outline = LineOutline::of(kLines);
        ConversionOptions options = plainOptions();
        options.utf8Suffix = false;
        // Source and target folder are the same and the suffix is off, so the copy's path is that
        // of the source.
        QVERIFY(GEDCOMdateiSichern(file, *outline, kCrLf, false,
                                   {fixture.source.path(), fixture.source.path()}, options,
                                   fixture.hooks()));
        QCOMPARE(test::ConversionFixture::bytesOf(file),
                 QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n"));
        // Hidden files are included because the temporary file's name starts with a dot; exactly
        // one entry means that it is gone.
        QCOMPARE(QDir(fixture.source.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{name});
        QCOMPARE(*fixture.protocol, QStringList{QStringLiteral("Datei '%1' gesichert").arg(name)});
    }

    // A copy that takes its source's place replaces it only when written and read back whole.
    void replacingTheSource_data() {
        // The first row fails while writing, the second after a write that seemed to succeed. Only
        // reading the copy back can reveal the second.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("line");
        QTest::newRow("write fails")
            << "fails"
            << "Datei 'x.ged' nicht gesichert: Kein freier Speicherplatz auf dem Datenträger: ";
        QTest::newRow("copy read back differs")
            << "truncates"
            << "Datei 'x.ged' nicht ersetzt: Die zurückgelesene Kopie weicht ab";
    }
    void replacingTheSource() {
        QFETCH(QString, writer);
        QFETCH(QString, line);
        test::ReportFixture report;
        VariablenUndMethoden::LanguageStringsBelegen();
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), "old");
        // The write fails for want of space, or the copy on disk loses its last bytes before
        // it is read back.
        setFileWriteFaultForTests([writer](FileWriteStep step, const QString& path) {
            // ENOSPC is returned for the write step alone; the other steps get 0 and go on
            // normally.
            if (writer == QLatin1String("fails"))
                return step == FileWriteStep::Write ? ENOSPC : 0;
            // At the check step the temporary file is complete on disk but hasn't replaced the
            // source yet. Cutting three bytes takes away the final "R" with its CR LF.
            if (step == FileWriteStep::Check) {
                const QDir folder = QFileInfo(path).dir();
                for (const QString& name :
                     folder.entryList({QStringLiteral(".kvr-*")}, QDir::Files | QDir::Hidden)) {
                    QFile copy(folder.filePath(name));
                    copy.resize(copy.size() - 3);
                }
            }
            // The hook reports no error even after cutting the file, so the difference must be
            // found by comparing the contents.
            return 0;
        });
        // Clears the hook on every way out, including the early return of a failed check; the
        // lambda holds a copy of the row's writer value.
        const auto noFault = qScopeGuard([] { setFileWriteFaultForTests({}); });
        const auto outline = LineOutline::of(kLines);
        ConversionOptions options = plainOptions();
        options.utf8Suffix = false;
        const bool written = GEDCOMdateiSichern(file, *outline, kCrLf, false,
                                                {fixture.source.path(), fixture.source.path()},
                                                options, fixture.hooks());
        QVERIFY(!written);
        // The old bytes prove that the source was not touched in either case.
        QCOMPARE(test::ConversionFixture::bytesOf(file), QByteArray("old"));
        QCOMPARE(QDir(fixture.source.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"x.ged"});
        QCOMPARE(fixture.protocol->size(), 1);
        // Only the beginning is fixed here; what follows, such as the path after the system's
        // reason, is checked separately.
        QVERIFY2(fixture.protocol->first().startsWith(line), qPrintable(fixture.protocol->first()));
        // The path in the line and the count of failures are checked for the failed write only.
        if (writer == QLatin1String("fails")) {
            QVERIFY(fixture.protocol->first().contains(QDir::toNativeSeparators(file)));
            QCOMPARE(*fixture.failures, 1);
        }
        QVERIFY(!nextQueuedErrorText());
    }

    // A stop before the copy is written, or before a copy in its source's place is found
    // complete, writes nothing: the source stays, no temporary file is left and the protocol
    // says nothing.
    void aStopLeavesTheSource_data() {
        // The stop can only come after the write when a copy replaces its source, so there is no
        // row with a copy beside it and a late stop.
        QTest::addColumn<bool>("replacesSource");
        QTest::addColumn<bool>("afterTheWrite");
        QTest::newRow("copy beside, stopped before") << false << false;
        QTest::newRow("source replaced, stopped before") << true << false;
        QTest::newRow("source replaced, stopped before the check") << true << true;
    }
    void aStopLeavesTheSource() {
        QFETCH(bool, replacesSource);
        QFETCH(bool, afterTheWrite);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), "old");
        std::stop_source stop;
        // For the early rows the stop is already raised when the call begins; for the late row the
        // hook below raises it.
        if (!afterTheWrite)
            stop.request_stop();
        int writes = 0;
        // Returns 0 throughout, so no step fails by itself and the stop is the only reason for the
        // copy's absence. The check step comes after the write, which makes it the last moment
        // before the replacement.
        setFileWriteFaultForTests([&](FileWriteStep step, const QString&) {
            if (step == FileWriteStep::Write)
                ++writes;
            if (step == FileWriteStep::Check)
                stop.request_stop();
            return 0;
        });
        const auto noFault = qScopeGuard([] { setFileWriteFaultForTests({}); });
        const auto outline = LineOutline::of(kLines);
        ConversionOptions options = plainOptions();
        options.utf8Suffix = false;
        const ConversionFolders folders{
            fixture.source.path(), replacesSource ? fixture.source.path() : fixture.target.path()};
        const bool saved = GEDCOMdateiSichern(file, *outline, kCrLf, false, folders, options,
                                              fixture.hooks(), stop.get_token());
        QVERIFY(!saved);
        // One write in the late row shows that the new text had been written in full when the stop
        // came, and no write in the others that the stop was noticed before.
        QCOMPARE(writes, afterTheWrite ? 1 : 0);
        QCOMPARE(test::ConversionFixture::bytesOf(file), QByteArray("old"));
        QCOMPARE(QDir(fixture.source.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"x.ged"});
        // Holds for all rows: in the two that replace the source, the target folder isn't used at
        // all.
        QVERIFY(QDir(fixture.target.path()).isEmpty(QDir::Files | QDir::Hidden));
        QVERIFY2(fixture.protocol->isEmpty(), qPrintable(fixture.protocol->join(u'\n')));
    }

    // When the copy would equal its source byte for byte, nothing is written. The call returns
    // false, so the file doesn't count as saved, but a line tells the reader why.
    void aSourceThatIsItsCopyStaysAsItIs() {
        test::ConversionFixture fixture;
        const QByteArray utf8 = "0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n";
        const QString file = fixture.putSource(QStringLiteral("x.ged"), utf8);
        const QDateTime written = QFileInfo(file).lastModified();
        // The text is pure ASCII, so reading it as Latin-1 loses nothing. Splitting at the final
        // CR LF leaves an empty last entry, as in kLines.
        const auto outline = LineOutline::of(QString::fromLatin1(utf8).split(kCrLf));
        ConversionOptions options = plainOptions();
        options.utf8Suffix = false;
        QVERIFY(!GEDCOMdateiSichern(file, *outline, kCrLf, true,
                                    {fixture.source.path(), fixture.source.path()}, options,
                                    fixture.hooks()));
        QCOMPARE(*fixture.protocol, QStringList{QStringLiteral(
                                        "Datei 'x.ged' ist bereits UTF-8 und bleibt unverändert")});
        QCOMPARE(test::ConversionFixture::bytesOf(file), utf8);
        // Equal bytes alone would also result from a needless rewrite; the unchanged time speaks
        // against one.
        QCOMPARE(QFileInfo(file).lastModified(), written);
    }

#ifdef Q_OS_UNIX
    void theCopyKeepsItsSourcesPermissions_data() {
        // The bits are those set on the source. The read-only rows matter because the content must
        // still get into a file that nobody may write to by its mode.
        QTest::addColumn<bool>("replacesSource");
        QTest::addColumn<int>("mode");
        QTest::newRow("private copy beside") << false << 0600;
        QTest::newRow("private source replaced") << true << 0600;
        QTest::newRow("shared copy beside") << false << 0664;
        QTest::newRow("read-only copy beside") << false << 0444;
        QTest::newRow("read-only source replaced") << true << 0444;
    }
    // From its creation on, also for the superuser, whose rights Qt's permissions include.
    void theCopyKeepsItsSourcesPermissions() {
        QFETCH(bool, replacesSource);
        QFETCH(int, mode);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), "old");
        // chmod sets the bits exactly, whatever the process's mask is; 0664 could otherwise lose
        // its group write bit.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        const auto outline = LineOutline::of(kLines);
        ConversionOptions options = plainOptions();
        options.utf8Suffix = false;
        const ConversionFolders folders{
            fixture.source.path(), replacesSource ? fixture.source.path() : fixture.target.path()};
        // The modes of the files being written, as each write begins.
        QList<int> whileWritten;
        // The hook is called at every step, but modes are noted at the write step only, when the
        // temporary file exists and is about to receive the text.
        setFileWriteFaultForTests([&](FileWriteStep step, const QString& path) {
            const QDir folder = QFileInfo(path).dir();
            for (const QString& name :
                 folder.entryList({QStringLiteral(".kvr-*")}, QDir::Files | QDir::Hidden)) {
                struct stat status {};
                if (step == FileWriteStep::Write &&
                    ::stat(QFile::encodeName(folder.filePath(name)).constData(), &status) == 0)
                    whileWritten.append(int(status.st_mode & 0777));
            }
            return 0;
        });
        const auto noFault = qScopeGuard([] { setFileWriteFaultForTests({}); });
        const bool written =
            GEDCOMdateiSichern(file, *outline, kCrLf, false, folders, options, fixture.hooks());
        QVERIFY(written);
        // Exactly one entry means one write to one temporary file. It already had the final bits
        // at that moment, so a private text was not open to others in between.
        QCOMPARE(whileWritten, QList<int>{mode});
        const QString copy = QDir(folders.target).filePath(QStringLiteral("x.ged"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(copy).constData(), &status), 0);
        // The finished copy is checked as well, because its bits could still change between the
        // write and the final renaming.
        QCOMPARE(int(status.st_mode & 0777), mode);
        QCOMPARE(test::ConversionFixture::bytesOf(copy),
                 QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n"));
    }

    // What stands in the copy's place and is no regular file once links are followed stays as
    // it is, with a failure line; a link out of the target, or one whose end is not known, is
    // not followed.
    void copyTargetsThatAreNoFile_data() {
        // Covers three outcomes: refused with a counted failure, not followed because the link's
        // end is unknown, and written, where a regular file or a link to one inside the target is
        // replaced in content.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("outcome"); // "refused", "not followed" or "written"
        QTest::newRow("device link") << "device"
                                     << "refused";
        QTest::newRow("pipe") << "pipe"
                              << "refused";
        QTest::newRow("link to a pipe") << "pipe link"
                                        << "refused";
        QTest::newRow("socket") << "socket"
                                << "refused";
        QTest::newRow("folder") << "folder"
                                << "refused";
        QTest::newRow("dangling link") << "dangling link"
                                       << "not followed";
        QTest::newRow("link to a file") << "file link"
                                        << "written";
        QTest::newRow("file") << "file"
                              << "written";
    }
    void copyTargetsThatAreNoFile() {
        QFETCH(QString, kind);
        QFETCH(QString, outcome);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), "old");
        const QString path = fixture.target.filePath(QStringLiteral("x.ged"));
        // Not every process may create every kind, so an empty result skips the row. The text
        // "older" is what a regular file holds before the copy arrives.
        const std::optional<test::WriteTarget> target =
            test::placeWriteTarget(kind, path, fixture.target.path(), "older");
        if (!target)
            QSKIP("The process may not make this kind of file.");
        // Both the thing at the end of a link and the name itself are remembered, since a wrong
        // write could replace either of them.
        const QByteArray node = test::nodeIdentity(target->node);
        const QByteArray name = test::nodeIdentity(path);
        const auto outline = LineOutline::of(kLines);
        ConversionOptions options = plainOptions();
        options.utf8Suffix = false;
        const bool written = GEDCOMdateiSichern(file, *outline, kCrLf, false, fixture.folders(),
                                                options, fixture.hooks());
        QCOMPARE(written, outcome == QLatin1String("written"));
        QCOMPARE(test::ConversionFixture::bytesOf(file), QByteArray("old"));
        const QString shown = QDir::toNativeSeparators(path);
        // For these rows the content read through the path must be the new copy, whether the path
        // is a file or a link.
        if (outcome == QLatin1String("written")) {
            QCOMPARE(*fixture.protocol, QStringList{QStringLiteral("Datei 'x.ged' gesichert")});
            QCOMPARE(test::ConversionFixture::bytesOf(path),
                     QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n"));
            return;
        }
        // The expected line depends on the kind: a dangling link gets the target path message, a
        // folder the system's text for EISDIR, and the remaining refused kinds the program's own
        // reason with the path.
        const QString line =
            outcome == QLatin1String("not followed")
                ? QStringLiteral("Zielpfad '%1' konnte nicht erzeugt werden.").arg(shown)
                : QStringLiteral("Datei 'x.ged' nicht gesichert: ") +
                      (kind == QLatin1String("folder")
                           ? systemErrorAt(EISDIR, path)
                           : QStringLiteral("Keine gewöhnliche Datei: ") + shown);
        QCOMPARE(*fixture.protocol, QStringList{line});
        // The dangling link has its protocol line but doesn't raise the number of failures.
        QCOMPARE(*fixture.failures, outcome == QLatin1String("refused") ? 1 : 0);
        // Pipe, socket, device or folder must still be the same object, and a link must still be
        // the same link.
        QCOMPARE(test::nodeIdentity(target->node), node);
        QCOMPARE(test::nodeIdentity(path), name);
        QVERIFY(QDir(fixture.target.path())
                    .entryList({QStringLiteral(".kvr-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
    }

    // The program's own reasons are in the interface language, the system's reason with them.
    void failureReasonsInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        // The source name has 247 + 4 = 251 bytes and can be created. "_UTF-8" adds six, and the
        // copy's 257 bytes exceed the limit of 255.
        QTest::newRow("copy's name too long")
            << QString(247, u'a') + QStringLiteral(".ged") << QString()
            << QStringLiteral("Der Name ist zu lang: ");
        // A missing target folder is reported and not created, unlike missing subfolders inside an
        // existing target.
        QTest::newRow("missing target folder")
            << "x.ged"
            << "/no/such/folder" << QStringLiteral("Der Zielordner existiert nicht: ");
#ifdef Q_OS_LINUX
        // No one, the superuser included, can make a folder there.
        QTest::newRow("folder not created")
            << "sub/x.ged"
            << "/proc" << QStringLiteral("Der Ordner kann nicht erzeugt werden (");
#endif
    }
    void failureReasonsInTheInterfaceLanguage() {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        test::ReportFixture report;
        VariablenUndMethoden::LanguageStringsBelegen();
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(name, "old");
        // An empty path would mean that the source could not be created, and the row would then
        // fail for the wrong reason.
        QVERIFY(!file.isEmpty());
        const auto outline = LineOutline::of(kLines);
        // An empty target in the row stands for the fixture's own target folder.
        const ConversionFolders folders{fixture.source.path(),
                                        target.isEmpty() ? fixture.target.path() : target};
        QVERIFY(!GEDCOMdateiSichern(file, *outline, kCrLf, false, folders, plainOptions(),
                                    fixture.hooks()));
        QCOMPARE(fixture.protocol->size(), 1);
        const QString line = fixture.protocol->first();
        // Searches within the line because the copy's name in front of it differs from row to row.
        QVERIFY2(line.contains(QStringLiteral(" nicht gesichert: ") + reason), qPrintable(line));
        QCOMPARE(*fixture.failures, 1);
        // The failure is told in the protocol and counted, and must not also reach the error
        // report.
        QVERIFY(!nextQueuedErrorText());
        // AllEntries would list "." and ".." too, so they are taken out before comparing with an
        // empty list.
        QCOMPARE(QDir(fixture.target.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void aReadOnlyTargetGivesFailureLines() {
        // The superuser may write in spite of the folder's mode, so the expected refusal would not
        // happen.
        if (::geteuid() == 0)
            QSKIP("Permissions do not hold for the superuser.");
        test::ReportFixture report;
        VariablenUndMethoden::LanguageStringsBelegen();
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), "old");
        // 0555 allows listing and entering the folder but not creating a file in it.
        QCOMPARE(::chmod(QFile::encodeName(fixture.target.path()).constData(), 0555), 0);
        const auto outline = LineOutline::of(kLines);
        // The result is kept and checked later, so that the folder gets its write permission back
        // before any check can leave the function.
        const bool written = GEDCOMdateiSichern(file, *outline, kCrLf, false, fixture.folders(),
                                                plainOptions(), fixture.hooks());
        ::chmod(QFile::encodeName(fixture.target.path()).constData(), 0755);
        QVERIFY(!written);
        QCOMPARE(fixture.protocol->size(), 1);
        const QString line = fixture.protocol->first();
        // The line must hold the copy's name, the system's reason and the full path of the copy
        // that could not be written.
        QVERIFY2(
            line.startsWith(QStringLiteral("Datei 'x_UTF-8.ged' nicht gesichert: ")) &&
                line.contains(QStringLiteral("Keine Berechtigung")) &&
                line.contains(QDir::toNativeSeparators(fixture.target.filePath("x_UTF-8.ged"))),
            qPrintable(line));
        QCOMPARE(test::ConversionFixture::bytesOf(file), QByteArray("old"));
    }
#endif
};

KVR_TEST(ConversionWritingTest)
#include "ConversionWritingTest.moc"
