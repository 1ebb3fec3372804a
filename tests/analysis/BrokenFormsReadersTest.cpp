#include "AnonymiseOptionsOf.h"
#include "ConversionFixture.h"
#include "FileReaders.h"
#include "KvrTest.h"

#include "core/Folders.h"
#include "gedcom/Document.h"
#include "gedcom/Utf8Save.h"
#include "i18n/GermanTexts.h"
#include "tools/Anonymiser.h"
#include "tools/ConversionRun.h"
#include "tools/ConversionWriting.h"
#include "tools/FileCollection.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using namespace kvr;
using namespace kvr::test;

namespace {

/// The header's lines after its first, naming the program and the submitter, and the
/// submitter's record: lines 2 to 9 of a file that begins with the header line.
const QByteArray kHeaderBody("1 SOUR Kalvora\n"
                             "1 GEDC\n"
                             "2 VERS 5.5.1\n"
                             "2 FORM LINEAGE-LINKED\n"
                             "1 CHAR UTF-8\n"
                             "1 SUBM @U1@\n"
                             "0 @U1@ SUBM\n"
                             "1 NAME Hans Berg\n");
/// A file's lines 1 to 9: its header and the submitter.
const QByteArray kHead = "0 HEAD\n" + kHeaderBody;
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

/// The finding of a line that stands where its tag has no place, at its line number.
QString misplaced(qsizetype lineNumber, const char* tag) {
    return QStringLiteral("Allgemeiner Fehler|#|Fehler|#|(Zeile %1) Das Kennzeichen '%2' ist an "
                          "dieser Stelle unzulässig.")
        .arg(lineNumber)
        .arg(QLatin1String(tag));
}

/// A broken file, the file a person mends it to, the findings of its broken lines and the
/// lines the mended file leaves out (line numbers from 1); every other line of the broken file is
/// the next line of the mended file, a wrapped rest joined on to the line above it.
struct FixedForm {
    const char* name;
    QByteArray broken;
    QByteArray mended;
    QStringList own;
    QList<int> leftOut;
    /// The main list's rows of lines the mended file leaves out: an early trailer is a row where
    /// it stands, so that its finding leads to it.
    int rowsOfLeftOut = 0;
};

/// Text that reads as a line of no grammar, for the stray lines.
const QByteArray kStray("Anna Berg wohnt Hauptstrasse 5 in Bonn\n");

QList<FixedForm> fixedForms() {
    QList<FixedForm> forms{
        // A level glued to its tag or to a record's pointer.
        {"1NAME Karl Friedrich Berg",
         kHead + "0 @I1@ INDI\n1NAME Karl Friedrich Berg\n1 SEX M\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl Friedrich Berg\n1 SEX M\n0 TRLR\n",
         {levelFinding(11)},
         {}},
        {"1SOUR KALVORA in the header",
         "0 HEAD\n1SOUR KALVORA\n2 VERS 5.1\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
         "1 CHAR UTF-8\n1 SUBM @U1@\n0 @U1@ SUBM\n1 NAME Hans Berg\n"
         "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         "0 HEAD\n1 SOUR KALVORA\n2 VERS 5.1\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
         "1 CHAR UTF-8\n1 SUBM @U1@\n0 @U1@ SUBM\n1 NAME Hans Berg\n"
         "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         {levelFinding(2)},
         {}},
        {"2DATE FROM 1950",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 RESI\n2DATE FROM 1950\n2 PLAC Bonn\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 RESI\n2 DATE FROM 1950\n2 PLAC Bonn\n0 TRLR\n",
         {levelFinding(13)},
         {}},
        {"2PLAC San Francisco",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 BIRT\n2 DATE 1 JAN 1900\n"
                 "2PLAC San Francisco\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 BIRT\n2 DATE 1 JAN 1900\n"
                 "2 PLAC San Francisco\n0 TRLR\n",
         {levelFinding(14)},
         {}},
        {"1CHIL @114I@, a child that is there",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\n1 FAMS @F1@\n"
                 "0 @114I@ INDI\n1 NAME Otto /Berg/\n1 FAMC @F1@\n"
                 "0 @F1@ FAM\n1 HUSB @I1@\n1CHIL @114I@\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\n1 FAMS @F1@\n"
                 "0 @114I@ INDI\n1 NAME Otto /Berg/\n1 FAMC @F1@\n"
                 "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @114I@\n0 TRLR\n",
         {levelFinding(19)},
         {}},
        {"1BIRT",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1BIRT\n2 DATE 1 JAN 1900\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 BIRT\n2 DATE 1 JAN 1900\n0 TRLR\n",
         {levelFinding(12)},
         {}},
        {"0@I2@ INDI",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\n"
                 "0@I2@ INDI\n1 NAME Anna /Kurz/\n1 SEX F\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\n"
                 "0 @I2@ INDI\n1 NAME Anna /Kurz/\n1 SEX F\n0 TRLR\n",
         {levelFinding(13)},
         {}},
        // A look-alike of a level before a user tag.
        {"l _UID",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\nl _UID 4F2A9C0B\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\n1 _UID 4F2A9C0B\n0 TRLR\n",
         {levelFinding(13)},
         {}},
        {"2.5 _FREL Natural",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n"
                 "0 @I3@ INDI\n1 NAME Otto /Berg/\n1 FAMC @F1@\n"
                 "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n2.5 _FREL Natural\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n"
                 "0 @I3@ INDI\n1 NAME Otto /Berg/\n1 FAMC @F1@\n"
                 "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n2 _FREL Natural\n0 TRLR\n",
         {levelFinding(19)},
         {}},
        {"-3 _LINK",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 BIRT\n2 SOUR @S1@\n"
                 "-3 _LINK https://example.org/kirchenbuch\n"
                 "0 @S1@ SOUR\n1 TITL Kirchenbuch Bonn\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 BIRT\n2 SOUR @S1@\n"
                 "3 _LINK https://example.org/kirchenbuch\n"
                 "0 @S1@ SOUR\n1 TITL Kirchenbuch Bonn\n0 TRLR\n",
         {levelFinding(14)},
         {}},
        // A mistyped line over a level jump: the jump stays on the line below.
        {"I DEAT over 3 PLAC",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\nI DEAT\n3 PLAC Bonn\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\n1 DEAT\n3 PLAC Bonn\n0 TRLR\n",
         {levelFinding(13)},
         {}},
        {"l BIRT over 3 SOUR @S1@",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\nl BIRT\n3 SOUR @S1@\n"
                 "0 @S1@ SOUR\n1 TITL Kirchenbuch Bonn\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\n1 BIRT\n3 SOUR @S1@\n"
                 "0 @S1@ SOUR\n1 TITL Kirchenbuch Bonn\n0 TRLR\n",
         {levelFinding(13)},
         {}},
        // Prose in capitals in a wrapped note that nothing below confirms as a line is text.
        {"I NAME MY WIFE EXECUTRIX in a note",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE IN HIS LAST WILL HE WROTE\n"
                 "I NAME MY WIFE EXECUTRIX\n1 SEX M\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n"
                 "1 NOTE IN HIS LAST WILL HE WROTE I NAME MY WIFE EXECUTRIX\n1 SEX M\n0 TRLR\n",
         {levelFinding(13)},
         {13}},
        {"I NOTE THAT in a note over an event",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE THE PRIEST WROTE\n"
                 "I NOTE THAT HE DIED YOUNG\n1 DEAT\n2 DATE 1950\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n"
                 "1 NOTE THE PRIEST WROTE I NOTE THAT HE DIED YOUNG\n1 DEAT\n2 DATE 1950\n"
                 "0 TRLR\n",
         {levelFinding(13)},
         {13}},
        {"I TYPE in a note over its continuation",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE THE CLERK WROTE\n"
                 "I TYPE THIS FROM THE CHURCH BOOK\n2 CONT AND SIGNED IT\n1 BIRT\n"
                 "2 DATE 1 JAN 1900\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n"
                 "1 NOTE THE CLERK WROTE I TYPE THIS FROM THE CHURCH BOOK\n2 CONT AND SIGNED IT\n"
                 "1 BIRT\n2 DATE 1 JAN 1900\n0 TRLR\n",
         {levelFinding(13)},
         {13}},
        {"I WILL in a note before a record",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE HIS LETTER ENDS\n"
                 "I WILL GO ON\n0 @I2@ INDI\n1 NAME Anna /Kurz/\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE HIS LETTER ENDS I WILL GO ON\n"
                 "0 @I2@ INDI\n1 NAME Anna /Kurz/\n0 TRLR\n",
         {levelFinding(13)},
         {13}},
        {"O DATE in a note over an event",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE BAPTISED BY HIS UNCLE\n"
                 "O DATE SOMETIME\n1 BIRT\n2 DATE 1 JAN 1900\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n"
                 "1 NOTE BAPTISED BY HIS UNCLE O DATE SOMETIME\n1 BIRT\n2 DATE 1 JAN 1900\n"
                 "0 TRLR\n",
         {levelFinding(13)},
         {13}},
        // What follows confirms a look-alike after a note as a line.
        {"l BIRT over 2 DATE after a note",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE Er wohnte in der Altstadt\n"
                 "l BIRT\n2 DATE 1 JAN 1900\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE Er wohnte in der Altstadt\n"
                 "1 BIRT\n2 DATE 1 JAN 1900\n0 TRLR\n",
         {levelFinding(13)},
         {}},
        // A stray line after a line that holds no free text counts for no line.
        {"stray line after 1 SOUR @S1@",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SOUR @S1@\n" + kStray +
             "0 @S1@ SOUR\n1 TITL Kirchenbuch Bonn\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SOUR @S1@\n"
                 "0 @S1@ SOUR\n1 TITL Kirchenbuch Bonn\n0 TRLR\n",
         {levelFinding(13)},
         {13}},
        {"stray line after 1 FAMS @F1@",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n" + kStray +
             "0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n",
         {levelFinding(13)},
         {13}},
        {"stray line after 1 CHIL @I3@",
         kHead +
             "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n"
             "0 @I3@ INDI\n1 NAME Otto /Berg/\n1 FAMC @F1@\n"
             "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n" +
             kStray + "0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n"
                 "0 @I3@ INDI\n1 NAME Otto /Berg/\n1 FAMC @F1@\n"
                 "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n0 TRLR\n",
         {levelFinding(19)},
         {19}},
        {"stray line after 2 DATE 9 Sep 1999",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 BIRT\n2 DATE 9 Sep 1999\n" + kStray +
             "2 PLAC Bonn\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 BIRT\n2 DATE 9 Sep 1999\n2 PLAC Bonn\n"
                 "0 TRLR\n",
         {levelFinding(14)},
         {14}},
        {"stray line after 1 SEX F",
         kHead + "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 SEX F\n" + kStray + "0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 SEX F\n0 TRLR\n",
         {levelFinding(13)},
         {13}},
        {"stray line after 1 MARR",
         kHead +
             "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n"
             "0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n" +
             kStray + "0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n"
                 "0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n0 TRLR\n",
         {levelFinding(16)},
         {16}},
        {"stray line after 0 HEAD",
         "0 HEAD\n" + kStray + kHeaderBody + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         {levelFinding(2)},
         {2}},
        // The header on line 1 however its level is written.
        {"l HEAD",
         "l HEAD\n" + kHeaderBody + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         {levelFinding(1)},
         {}},
        {"HEAD",
         "HEAD\n" + kHeaderBody + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         {levelFinding(1)},
         {}},
        {"0HEAD",
         "0HEAD\n" + kHeaderBody + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         {levelFinding(1)},
         {}},
        {"1 HEAD",
         "1 HEAD\n" + kHeaderBody + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         {levelFinding(1)},
         {}},
        {"byte-order mark and O HEAD",
         kByteOrderMark + "O HEAD\n" + kHeaderBody + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         kByteOrderMark + kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         {levelFinding(1)},
         {}},
        // The trailer is the last TRLR.
        {"0 TRLR before records",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n0 TRLR\n"
                 "0 @I2@ INDI\n1 NAME Anna /Kurz/\n1 FAMS @F1@\n"
                 "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 FAMS @F1@\n"
                 "0 @I2@ INDI\n1 NAME Anna /Kurz/\n1 FAMS @F1@\n"
                 "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n",
         {misplaced(13, "TRLR")},
         {13},
         1},
        {"record after the trailer",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n0 @I2@ INDI\n1 NAME Anna /Kurz/\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         {misplaced(13, "INDI"), misplaced(14, "NAME")},
         {13, 14}},
        {"0 TRLR with the end-of-file mark",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\x1A",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n0 TRLR\n",
         {},
         {}},
        // A text after a note is its wrapped rest, however it begins.
        {"0-3 Jahre after a note",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE Die Kinder starben im Alter von\n"
                 "0-3 Jahre\n1 SEX M\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n"
                 "1 NOTE Die Kinder starben im Alter von 0-3 Jahre\n1 SEX M\n0 TRLR\n",
         {levelFinding(13)},
         {13}},
        {"0) after a note",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE Zur ersten Ehe\n0) siehe oben\n"
                 "1 SEX M\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE Zur ersten Ehe 0) siehe oben\n"
                 "1 SEX M\n0 TRLR\n",
         {levelFinding(13)},
         {13}},
        {"I WAS BORN after a note",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE HE WROTE:\nI WAS BORN IN ESSEN\n"
                 "1 SEX M\n0 TRLR\n",
         kHead + "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 NOTE HE WROTE: I WAS BORN IN ESSEN\n"
                 "1 SEX M\n0 TRLR\n",
         {levelFinding(13)},
         {13}},
    };
    return forms;
}

/// What the rows say of a broken file against its mended file: the broken lines' own findings,
/// the lines the mended file leaves out, and how many of those the main list shows as rows.
struct BrokenLines {
    QStringList own;
    QList<int> leftOut;
    int rowsOfLeftOut = 0;
};

const QRegularExpression& lineNumberPattern() {
    static const QRegularExpression pattern(QStringLiteral("\\(Zeile (\\d+)\\)"));
    return pattern;
}

/// The finding with its line number told as to maps it.
QString withLineNumber(QString finding, const LineMap& to) {
    const QRegularExpressionMatch match = lineNumberPattern().match(finding);
    if (match.hasMatch())
        finding.replace(match.capturedStart(1), match.capturedLength(1),
                        QString::number(to(match.captured(1).toLongLong())));
    return finding;
}

/// The broken lines of a file into which both files took one line before line number at.
BrokenLines shiftedAt(const BrokenLines& lines, int at) {
    const auto shifted = [at](qint64 line) { return line >= at ? line + 1 : line; };
    BrokenLines moved{{}, {}, lines.rowsOfLeftOut};
    for (const QString& finding : lines.own)
        moved.own.append(withLineNumber(finding, shifted));
    for (const int line : lines.leftOut)
        moved.leftOut.append(int(shifted(line)));
    return moved;
}

/// The mended file's line index that each line index of the broken file stands for; -1 for a
/// line it leaves out.
LineMap mendedLineOf(const QList<int>& leftOut) {
    return [leftOut](qint64 line) -> qint64 {
        if (leftOut.contains(int(line + 1)))
            return -1;
        return line - std::count_if(leftOut.begin(), leftOut.end(),
                                    [line](int out) { return out <= line; });
    };
}

/// The findings of the mended file with each line number put at the broken file's line it
/// stands for (the lines the broken file has beyond it counted in), and the broken lines' own.
QStringList expectedFindings(const QStringList& mended, const BrokenLines& lines) {
    QStringList expected = lines.own;
    for (const QString& finding : mended)
        expected.append(withLineNumber(finding, [&lines](qint64 line) {
            for (const int out : lines.leftOut)
                line += out <= line;
            return line;
        }));
    std::sort(expected.begin(), expected.end());
    return expected;
}

/// Empty when found holds the findings expected; otherwise those missing and those extra.
QString differenceOf(const QStringList& expected, const QStringList& found) {
    QStringList missing = expected;
    QStringList extra;
    for (const QString& finding : found)
        if (!missing.removeOne(finding))
            extra.append(finding);
    if (missing.isEmpty() && extra.isEmpty())
        return {};
    return QStringLiteral("missing: ") + missing.join(QStringLiteral(" / ")) +
           QStringLiteral("\nextra: ") + extra.join(QStringLiteral(" / "));
}

/// The bytes of a document as Save writes them.
QByteArray savedBytes(const Document& document) {
    return Utf8SaveBytes(*document.outline(), u"\n");
}

/// The file with its header's CHAR line naming ANSI: the conversion writes its copy anew, marks
/// the header as UTF-8 and puts its note into it. Empty when the file has no such line.
QByteArray declaredAnsi(const QByteArray& file) {
    const QByteArray utf8("\n1 CHAR UTF-8\n");
    const qsizetype at = file.indexOf(utf8);
    if (at < 0)
        return {};
    return QByteArray(file).replace(at, utf8.size(), "\n1 CHAR ANSI\n");
}

/// What the conversion did with one file: its protocol, its copy and the line number of the
/// conversion's note in the copy (0 for none).
struct Converted {
    QStringList protocol;
    QByteArray copy;
    int noteLine = 0;
};

Converted converted(const QByteArray& bytes) {
    ConversionFixture fixture;
    fixture.putSource(QStringLiteral("family.ged"), bytes);
    ConversionOptions options;
    RunHooks hooks;
    hooks.file = fixture.hooks();
    runConversion(DateienZusammensuchen(fixture.source.path(), options), fixture.folders(), options,
                  hooks);
    Converted result{*fixture.protocol, fixture.copy(QStringLiteral("family_UTF-8.ged"))};
    result.noteLine = int(result.copy.split('\n').indexOf(kConversionNoteLine.toUtf8())) + 1;
    return result;
}

/// Whether text holds no letter or digit but those a mask writes.
bool isMasked(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return !c.isLetterOrNumber() || c == u'X' || c == u'x' || c == u'0';
    });
}

/// A document of bytes, anonymised with every box ticked.
std::unique_ptr<Document> anonymisedDocument(const QByteArray& bytes) {
    std::unique_ptr<Document> document = documentOf(bytes);
    anonymise(*document, optionsOf(QStringLiteral("all every")));
    return document;
}

/// Empty when the findings of broken are those of mended as lines says, under 5.5.1 and, with
/// bothGrammars, under 5.5; otherwise what differs.
QString findingsDiffer(const QByteArray& broken, const QByteArray& mended, const BrokenLines& lines,
                       bool bothGrammars) {
    for (const bool gedcom551 : {true, false}) {
        if (!gedcom551 && !bothGrammars)
            break;
        const QString difference = differenceOf(
            expectedFindings(findingsOf(mended, gedcom551), lines), findingsOf(broken, gedcom551));
        if (!difference.isEmpty())
            return (gedcom551 ? QStringLiteral("under 5.5.1:\n") : QStringLiteral("under 5.5:\n")) +
                   difference;
    }
    return {};
}

/// Compares what the readers besides the checks make of broken with what they make of mended.
void compareReaders(const Document& broken, const Document& mended, const BrokenLines& lines) {
    QStringList read = readersOf(broken, mendedLineOf(lines.leftOut));
    QCOMPARE(read.removeAll(QStringLiteral("row -1")), lines.rowsOfLeftOut);
    QCOMPARE(read, readersOf(mended));
}

} // namespace

// The forms of broken lines that users' files show, each in a small file written out with the
// file a person mends it to: every reader reads the broken file as the mended one. The checks
// find the mended file's findings and one on each broken line; the main list, the record
// buttons, the person list, the person details and the header view show the mended file; the save
// writes the broken file back whole; the conversion takes it and writes a copy that reads as the
// mended file's copy; the anonymiser gives a file whose findings are the anonymised mended file's
// and one on each broken line.
class BrokenFormsReadersTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() {
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
    }

    void everyReader_data() {
        QTest::addColumn<QByteArray>("broken");
        QTest::addColumn<QByteArray>("mended");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QList<int>>("leftOut");
        QTest::addColumn<int>("rowsOfLeftOut");
        for (const FixedForm& form : fixedForms())
            QTest::newRow(form.name)
                << form.broken << form.mended << form.own << form.leftOut << form.rowsOfLeftOut;
    }
    void everyReader() {
        QFETCH(QByteArray, broken);
        QFETCH(QByteArray, mended);
        QFETCH(QStringList, own);
        QFETCH(QList<int>, leftOut);
        QFETCH(int, rowsOfLeftOut);
        const BrokenLines lines{own, leftOut, rowsOfLeftOut};

        // The checks, under both grammars.
        QString difference = findingsDiffer(broken, mended, lines, true);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // The main list, the record buttons, the person list, the details and the header view.
        const std::unique_ptr<Document> brokenDocument = documentOf(broken);
        const std::unique_ptr<Document> mendedDocument = documentOf(mended);
        compareReaders(*brokenDocument, *mendedDocument, lines);
        if (QTest::currentTestFailed())
            return;

        // The save writes every line as it stands, the byte-order mark first and a line end
        // after the last line, and asks about the encoding where it would for the mended file.
        QCOMPARE(savedBytes(*brokenDocument),
                 (broken.startsWith(kByteOrderMark) ? broken : kByteOrderMark + broken) +
                     (broken.endsWith('\n') ? "" : "\n"));
        QCOMPARE(SaveChangesEncoding(*brokenDocument->outline()),
                 SaveChangesEncoding(*mendedDocument->outline()));

        // The conversion of the file declared as ANSI takes it as it takes the mended file; its
        // copy, the header marked as UTF-8 and the note put in, reads as the mended file's copy.
        const QByteArray ansiBroken = declaredAnsi(broken);
        const QByteArray ansiMended = declaredAnsi(mended);
        QVERIFY(!ansiBroken.isEmpty() && !ansiMended.isEmpty());
        const Converted brokenCopy = converted(ansiBroken);
        const Converted mendedCopy = converted(ansiMended);
        QCOMPARE(brokenCopy.protocol, mendedCopy.protocol);
        QVERIFY(!mendedCopy.copy.isEmpty());
        QCOMPARE(brokenCopy.noteLine > 0, mendedCopy.noteLine > 0);
        const BrokenLines inCopy =
            brokenCopy.noteLine > 0 ? shiftedAt(lines, brokenCopy.noteLine) : lines;
        difference = findingsDiffer(brokenCopy.copy, mendedCopy.copy, inCopy, false);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("the copy ") + difference));
        compareReaders(*documentOf(brokenCopy.copy), *documentOf(mendedCopy.copy), inCopy);
        if (QTest::currentTestFailed())
            return;

        // The anonymiser with every box ticked, which masks every word of a stray line.
        const std::unique_ptr<Document> anonymised = anonymisedDocument(broken);
        difference = findingsDiffer(savedBytes(*anonymised),
                                    savedBytes(*anonymisedDocument(mended)), lines, false);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("the anonymised file ") + difference));
        const QString stray = QString::fromLatin1(kStray.chopped(1));
        for (qsizetype i = 0; i < brokenDocument->lineCount(); ++i)
            if (brokenDocument->line(i) == stray)
                QVERIFY2(isMasked(anonymised->line(i)), qPrintable(anonymised->line(i).toString()));
    }
};

KVR_TEST(BrokenFormsReadersTest)
#include "BrokenFormsReadersTest.moc"
