#pragma once

#include "core/Message.h"
#include "core/TextTable.h"

#include <QString>

#include <array>

namespace kvr {

/// A row of either result list: the check, the result, the line number and the comment.
using ResultRow = std::array<QString, 4>;

enum ResultColumn : int { ColumnCheck = 0, ColumnResult = 1, ColumnLine = 2, ColumnComment = 3 };

/// The line number as written after the first line part's marker up to the next ")"; empty when
/// the text holds no marker. The digits are not validated.
QString lineNumberOf(const QString& text, const QString& lineWord);

/// The results row of a message: the comment is its line part and text, trimmed.
ResultRow resultsRow(const Message& message, const TextTable& texts);
/// The notes row of a message: the comment is its text without the line part, trimmed.
ResultRow notesRow(const Message& message, const TextTable& texts);
/// The row of the missing-header message: the line part and text as they stand, no line
/// number.
ResultRow headerRow(const Message& message, const TextTable& texts);

} // namespace kvr
