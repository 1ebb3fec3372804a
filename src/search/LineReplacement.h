#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kvr {

class Document;

/// Lines 1 to the last of a document after a replace-all, built beside the document's own;
/// line 0 is never replaced.
struct Replacement {
    /// The new texts of lines 1 to the last; an unchanged line shares the document's text.
    QStringList lines;
    /// The lines whose text differs from before, case counted.
    qsizetype changed = 0;
};

/// Every occurrence of find, ignoring case, replaced by with. An empty find changes nothing.
Replacement replaceText(const Document& document, QStringView find, QStringView with);

/// The form in which a replace-all compiles pattern: any line end counts as one, ^ and $ match
/// at line ends inside a line too, and case is ignored when ignoreCase says so.
QRegularExpression replacementPattern(const QString& pattern, bool ignoreCase);

/// Every match of pattern (valid and not empty) replaced by with, see replaceMatches.
Replacement replacePattern(const Document& document, const QRegularExpression& pattern,
                           QStringView with);

/// line with every match of pattern replaced by with, in which \1 to \99 stand for the groups
/// of the match (two digits only where that group exists; a reference to a missing group stays
/// as written). A line with lone surrogates is matched as RegexSubject has it; the text between
/// the matches and the groups come from the line itself.
QString replaceMatches(const QString& line, const QRegularExpression& pattern, QStringView with);

/// Puts the replaced lines into document in one edit when a line changed.
void applyReplacement(Document& document, const Replacement& replacement);

} // namespace kvr
