#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Files broken as people break them — a level mistyped, a value wrapped onto a line of its own —
// and the promise that such a file reads as the file mended: its findings are the mended file's
// plus exactly one on each broken line, and every other reader sees the mended file.
namespace kvr::fuzz {

/// How a line is broken.
enum class Breakage {
    /// The level written with a look-alike: "l", "I", "|", "O", "o", a full-width digit, "-1",
    /// "+1", "1.5", "1.", "0,5".
    MistypedLevel,
    /// The value of a NOTE, CONT, PLAC or OCCU line goes on on a line of its own that begins with
    /// a word, "0-3", "0)", "0,5", "1.", an all-caps word.
    WrappedValue,
};

/// A broken file and the file it mends to.
struct BrokenFile {
    /// The lines of the file mended: the original with the wrapped parts joined on to their lines.
    QStringList mended;
    /// The lines of the broken file.
    QStringList broken;
    /// The broken lines (indexes of broken), ascending.
    QList<qsizetype> brokenLines;
    /// For each line of broken, the line of mended it reads as (a wrapped part: its line's).
    QList<qsizetype> mendedLine;
};

/// Breaks lines at up to places places that seed chooses, each by a breakage and a form seed
/// chooses too; a place the outline would not read back as the mended line is left whole.
BrokenFile breakAtRandom(const QStringList& lines, quint64 seed, int places);

/// Breaks line index of lines as the outline reads them mended by breakage in form number form (of
/// the forms that fit the line), and nothing else; the result has no broken line when the form does
/// not fit.
BrokenFile breakOne(const QStringList& lines, qsizetype index, Breakage breakage, int form);

/// The number of forms of a breakage.
int formCount(Breakage breakage);

/// Empty when the findings of the broken file, under the grammar and GEDCOM-L release given,
/// are those of the mended file on the lines they read as, plus one on each broken line;
/// otherwise what differs.
QString findingsDiffer(const BrokenFile& file, bool gedcom551, qint64 release);

/// Empty when the record index and the person summaries of the broken file are those of the
/// mended file; otherwise what differs.
QString indexDiffers(const BrokenFile& file);

} // namespace kvr::fuzz
