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
/// (a mask of the whole line, as of a record line's text), so that each text keeps its own part;
/// otherwise the line takes it whole (a line without a tag field of its own, whose tag a text
/// holds, stays as it is) and each text is masked, its form kept. A text masked keeps reading as a
/// text. A text that belongs to no line (before the first) is a free text of the notes option.
QList<qsizetype> writeAnonymisedLines(LineStore& lines, const LineOutline& outline,
                                      const WalkLines& walk, const WalkResult& anonymised,
                                      bool notes);

} // namespace kvr
