#pragma once

#include "search/RegexSubject.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kvr {

class Document;

/// The lines that a replace-all changes, built beside the document's own; line 0 is never
/// replaced, and a line that stays as it was is not among them.
struct Replacement {
    /// The indexes of the lines whose text differs from before, case counted, ascending; none
    /// when a line could not be decided.
    QList<qsizetype> lines;
    /// Their new texts.
    QStringList texts;
    /// The lines the engine gave up on: a replacement with any of them changes nothing.
    UndecidedLines undecided;

    qsizetype changed() const { return lines.size(); }
};

/// Every occurrence of find, ignoring case, replaced by with. An empty find changes nothing.
Replacement replaceText(const Document& document, QStringView find, QStringView with);

/// A pattern as a replace-all compiles it.
struct ReplacementPattern {
    QRegularExpression pattern;
    /// The same pattern refusing an empty match at the offset it starts from: after an empty
    /// match the walk over a line's matches tries it there before it moves one character on,
    /// as a global match does.
    QRegularExpression notEmptyAtStart;

    bool isValid() const { return pattern.isValid(); }
};

/// The form in which a replace-all compiles pattern: any line end counts as one, ^ and $ match
/// at line ends inside a line too, and case is ignored when ignoreCase says so.
ReplacementPattern replacementPattern(const QString& pattern, bool ignoreCase);

/// Every match of pattern (valid and not empty) replaced by with, see replaceMatches.
Replacement replacePattern(const Document& document, const ReplacementPattern& pattern,
                           QStringView with);

/// line with every match of pattern replaced by with, in which \1 to \99 stand for the groups
/// of the match (two digits only where that group exists; a reference to a missing group stays
/// as written); nothing when the engine gave up before the end of the line. A line with lone
/// surrogates is matched as RegexSubject has it; the text between the matches and the groups
/// come from the line itself.
std::optional<QString> replaceMatches(QStringView line, const ReplacementPattern& pattern,
                                      QStringView with);

/// Puts the changed lines into document in one edit of those lines when a line changed and
/// every line was decided.
void applyReplacement(Document& document, const Replacement& replacement);

} // namespace kvr
