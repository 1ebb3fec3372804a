#pragma once

#include "findings/Message.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Files broken as people break them — a level mistyped or glued to its tag, a value wrapped onto
// a line of its own, a stray line of text, the header or the trailer written wrong — and the
// promise that such a file reads as the file mended: its findings are the mended file's plus
// exactly one on each broken line, and every other reader sees the mended file.
//
// The oracle does not ask the program what the mended file is. It starts from a file of plain
// lines ("N TAG rest", read by its own small reader), and each break writes both the broken lines
// and the mended ones, for it knows what it broke; a break declines a place where the rules of
// reading do not say what the mended file is (a line at a level jump, a place next to another
// break, a look-alike line in a note that the lines below do not confirm).
namespace kvr::fuzz {

/// How a line is broken.
enum class Breakage {
    /// The level written with a look-alike ("l", "I", "|", "O", "o", a full-width digit, "-1",
    /// "+1", "1.5", "1.", "1,5", "0,5") before a tag of the grammar or a record's pointer and
    /// type, over a line at most one deeper: mended, the line as it was.
    MistypedLevel,
    /// The same before a user tag ("l _UID …", "2.5 _FREL …", "-3 _LINK …").
    MistypedUserTag,
    /// The same over a line more than one deeper ("I DEAT" over "3 PLAC"): mended, the line as it
    /// was, the level jump on the line below.
    MistypedOverLevelJump,
    /// The value of a NOTE, CONT, PLAC or OCCU line goes on on a line of its own that begins with
    /// a word, "0-3", "0)", "0,5", "1.", a word in capitals: mended, joined on.
    WrappedValue,
    /// A line of text after a line that holds no free text (a pointer line, DATE, SEX, an event
    /// with no value or Y, a header line, a record line): mended, the line removed.
    StrayLine,
    /// The level written on to its tag ("1NAME …", "2DATE …", "0@I2@ INDI"): mended, the plain
    /// line.
    GluedLevel,
    /// Prose in capitals that starts like a line ("I NAME MY WIFE EXECUTRIX", "O DATE SOMETIME")
    /// wrapped after a NOTE, CONT or CONC line whose next line goes on with the note or starts a
    /// record, so that nothing below confirms it as a line: mended, joined on.
    CapitalsProse,
    /// A look-alike showing a level that is no valid place for the line (level 0 for a line that
    /// is no record line, or two deeper than the line above), over a line one deeper: mended, the
    /// line at the level of the line below less one.
    LevelFromBelowLessOne,
    /// The same on a level-1 line over a level-1 line: mended, the line at the level of the line
    /// below.
    LevelFromBelow,
    /// The file's first line "0 HEAD" written "l HEAD", "HEAD", "0HEAD", "1 HEAD" or with a
    /// byte-order mark before "O HEAD": mended, "0 HEAD".
    HeaderForm,
    /// A "0 TRLR" line before a record: mended, without it.
    EarlyTrailer,
    /// A text or GEDCOM lines after the trailer: mended, without them.
    AfterTrailer,
};

/// Every breakage, in the order of the enum.
const QList<Breakage>& allBreakages();
/// The name of a breakage, as tests and failure messages show it.
QString nameOf(Breakage breakage);
/// The number of forms of a breakage.
int formCount(Breakage breakage);
/// What form number form of a breakage writes (for a level look-alike: on a level-1 line).
QString formText(Breakage breakage, int form);

/// A broken line and what broke it.
struct BrokenLine {
    /// The index of the line in the broken file.
    qsizetype line = 0;
    Breakage breakage = Breakage::MistypedLevel;
};

/// A broken file and the file it mends to.
struct BrokenFile {
    /// The lines of the file mended.
    QStringList mended;
    /// The lines of the broken file.
    QStringList broken;
    /// The broken lines, ascending.
    QList<BrokenLine> brokenLines;
    /// For each line of broken, the line of mended it reads as (a wrapped part: the line it is
    /// joined to; a removed line: the line above it).
    QList<qsizetype> mendedLine;
};

/// The file to break: the lines that are plain GEDCOM lines ("N TAG rest", N from 0 to 99
/// written plainly), in their order; every other line is left out.
BrokenFile whole(const QStringList& lines);

/// Breaks lines at up to places places that seed chooses, each by one of breakages and a form
/// seed chooses too.
BrokenFile breakAtRandom(const QStringList& lines, quint64 seed, int places,
                         const QList<Breakage>& breakages = allBreakages());

/// Breaks line index of whole(lines) by breakage in form number form, and nothing else (for
/// HeaderForm index is 0, for EarlyTrailer the record line the trailer goes before, for
/// AfterTrailer the trailer); the result has no broken line when the break does not fit there.
BrokenFile breakOne(const QStringList& lines, qsizetype index, Breakage breakage, int form);

/// The broken lines of file, each with its number, its breakage and its text.
QString describe(const BrokenFile& file);
/// text with each control character written as \xNN, so that a message shows it whole.
QString escaped(QStringView text);

/// Reads the findings of lines under a grammar (5.5.1 when gedcom551) and a GEDCOM-L release.
using FindingsReader =
    std::function<QList<Message>(const QStringList& lines, bool gedcom551, qint64 release)>;
/// Reads the record index and the person summaries of lines, one entry each, each line index
/// told as the line mendedLine maps it to.
using IndexReader =
    std::function<QStringList(const QStringList& lines, const QList<qsizetype>& mendedLine)>;

/// The program's findings of lines, the closing message left out.
QList<Message> programFindings(const QStringList& lines, bool gedcom551, qint64 release);
/// The program's record index and person summaries of lines.
QStringList programIndex(const QStringList& lines, const QList<qsizetype>& mendedLine);

/// Empty when the findings that read gives for the broken file, under the grammar and GEDCOM-L
/// release given, are those of the mended file on the lines they read as, plus exactly one on
/// each broken line; otherwise what is missing and what is extra.
QString findingsDiffer(const BrokenFile& file, bool gedcom551, qint64 release,
                       const FindingsReader& read = programFindings);

/// Empty when the record index and the person summaries that read gives for the broken file are
/// those of the mended file; otherwise what differs.
QString indexDiffers(const BrokenFile& file, const IndexReader& read = programIndex);

} // namespace kvr::fuzz
