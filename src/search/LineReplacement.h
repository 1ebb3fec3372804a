#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kvr {

class Document;
class LineStore;
struct ScanProgress;

/// The lines that a replace-all changes, built beside the document's own; line 0 is never
/// replaced, and a line that stays as it was is not among them. A replacement that could not go
/// through every line changes none (it cannot be undone line by line).
struct Replacement {
    /// The indexes of the lines whose text differs from before, case counted, ascending.
    QList<qsizetype> lines;
    /// Their new texts.
    QStringList texts;
    /// The line the engine gave up on, where the replacement stopped; -1 when there was none.
    qint64 undecided = -1;
    /// The replacement was stopped on request before its last line.
    bool stopped = false;

    qsizetype changed() const { return lines.size(); }
    /// It went through every line, so it may be applied.
    bool complete() const { return undecided < 0 && !stopped; }
};

/// Every occurrence of find, ignoring case, replaced by with. An empty find changes nothing.
/// progress, when given, follows the replacement and may stop it.
Replacement replaceText(const LineStore& lines, QStringView find, QStringView with,
                        ScanProgress* progress = nullptr);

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

/// Every match of pattern (valid and not empty) replaced by with, see replaceMatches; stops at
/// the first line the engine gives up on. progress, when given, follows the replacement and may
/// stop it.
Replacement replacePattern(const LineStore& lines, const ReplacementPattern& pattern,
                           QStringView with, ScanProgress* progress = nullptr);

/// line with every match of pattern replaced by with, in which \1 to \99 stand for the groups
/// of the match (two digits only where that group exists; a reference to a missing group stays
/// as written); nothing when the engine gave up before the end of the line. A line with lone
/// surrogates is matched as RegexSubject has it; the text between the matches and the groups
/// come from the line itself.
std::optional<QString> replaceMatches(QStringView line, const ReplacementPattern& pattern,
                                      QStringView with);

/// Puts the changed lines into document in one edit of those lines when a line changed and the
/// replacement is complete; short of memory, it changes no line and throws EditShortage.
void applyReplacement(Document& document, const Replacement& replacement);

} // namespace kvr
