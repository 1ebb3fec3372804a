#pragma once

#include "core/StopFlags.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

namespace kvr {

/// Where the header's CHAR line is, for the save and the conversion alike, as the outline reads
/// the lines: the header is its header line (LineOutline::headerLine), wherever it stands; the
/// CHAR line is the first level-1 line with the tag CHAR among the header's lines (a text among
/// them belongs to the line above it), which the next line of level 0 ends.
struct CharLineSearch {
    /// Index of the header's record line, or -1 when the lines have no header.
    qsizetype header = -1;
    /// Index of the CHAR line, or -1 when the header has none.
    qsizetype charLine = -1;
    /// Index of the line of level 0 that ended the search before a CHAR line, or -1 when none
    /// did.
    qsizetype end = -1;
    /// Where a header without a CHAR line takes one: after its header line and the texts that
    /// belong to that line; -1 without a header.
    qsizetype insertion = -1;
};
CharLineSearch FindCharLine(const LineOutline& outline);
/// The same over the outline of lines as they stand.
CharLineSearch FindCharLine(const LineStore& lines);

/// The CHAR line the save writes: "1 CHAR UTF-8".
QString savedCharLine();

/// Whether saving must warn that the encoding changes: the header has no CHAR line, or its
/// text does not contain "UTF-8" (case ignored).
bool SaveChangesEncoding(const LineOutline& outline);
bool SaveChangesEncoding(const LineStore& lines);

/// The bytes of the outline's lines saved as UTF-8: a byte-order mark unless the text already
/// begins with U+FEFF, every line followed by lineEnd, and "1 CHAR UTF-8" in place of the CHAR
/// line or, without one, at the search's insertion; lines without a header are written as they
/// are. The lines themselves are not changed. A lone surrogate U+DC00 + b is written as the byte
/// b, any other lone surrogate as U+FFFD. Empty when there are no lines. The lines are read in
/// parts, looking at stop before each: once it is raised the preparation ends at its next look
/// and throws PassStopped (the program's end while a large file's bytes are made).
QByteArray Utf8SaveBytes(const LineOutline& outline, QStringView lineEnd,
                         const StopFlags& stop = {});
QByteArray Utf8SaveBytes(const LineStore& lines, QStringView lineEnd);

/// Tests: called before each part of the lines that Utf8SaveBytes reads, before it looks at its
/// stop. An empty function removes it.
void setSavePartProbe(std::function<void()> probe);

} // namespace kvr
