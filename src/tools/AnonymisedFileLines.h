#pragma once

#include "checks/WalkLines.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "tools/AnonymiseWalk.h"

#include <QList>

namespace kvr {

/// Writes the anonymised lines of the file as mended (walk: the lines as the file reads mended;
/// anonymised: the walk's result over them) onto the file's lines, which outline reads, and
/// returns the indexes of the file's lines that changed, ascending.
///
/// A line that the walk changed takes its anonymised line with its own level field, so a line
/// whose level was mistyped keeps it as written. Where texts belong to it (the rest of its value
/// wrapped onto lines of their own), the anonymised line goes back in the parts the line and its
/// texts had when it splits at the same places and each text's part is the text partly masked
/// (a mask of the whole line, as of a record line's text), so that each text keeps its own part.
/// A value replaced by a placeholder is the placeholder as a whole: the line and its texts hold
/// the anonymised line cut at its blanks, so that the value they read joined is the placeholder
/// and each text still reads as a text. Only where it has too few blanks for that does the line
/// take it whole (a line without a tag field of its own, whose tag a text holds, stays as it is)
/// and each text is masked, its form kept. A text masked keeps reading as a text. A stray line,
/// which belongs to no value, is masked under every option that masksFreeText.
QList<qsizetype> writeAnonymisedLines(LineStore& lines, const LineOutline& outline,
                                      const WalkLines& walk, const WalkResult& anonymised,
                                      const AnonymiseOptions& options);

} // namespace kvr
