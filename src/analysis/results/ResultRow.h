#pragma once

#include <QString>

#include <array>

namespace kvr {

/// A row of either result list: the check, the result, the line number and the comment.
using ResultRow = std::array<QString, 4>;

enum ResultColumn : int { ColumnCheck = 0, ColumnResult = 1, ColumnLine = 2, ColumnComment = 3 };

/// The texts a message is read with: the severity of a note and the word of the line part.
struct MessageTexts {
    /// Entry 66: messages with this severity (ignoring case) are notes.
    QString noteSeverity;
    /// Entry 67: the word of the line part "(word n) ".
    QString lineWord;
};

/// The three fields of a message: the source, the severity and the text up to a further
/// separator (so a separator inside the text cuts it short).
struct MessageFields {
    QString source;
    QString severity;
    QString text;
};
MessageFields splitMessage(const QString& message);

/// The line number as written after the first line part's marker up to the next ")"; empty when
/// the text holds no marker. The digits are not validated.
QString lineNumberOf(const QString& text, const QString& lineWord);

/// Whether a message of this severity goes to the notes list.
bool isNote(const QString& severity, const MessageTexts& texts);

/// The results row of a message: the comment trimmed, its line part kept.
ResultRow resultsRow(const MessageFields& fields, const MessageTexts& texts);
/// The notes row of a message: the comment without its line part, trimmed.
ResultRow notesRow(const MessageFields& fields, const MessageTexts& texts);
/// The row of the missing-header message: the fields as they stand, no line number.
ResultRow headerRow(const MessageFields& fields);

} // namespace kvr
