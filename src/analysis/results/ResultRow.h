#pragma once

#include "core/SharedTextBlocks.h"
#include "core/TextTable.h"
#include "findings/Message.h"

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace kvr {

enum ResultColumn : int { ColumnCheck = 0, ColumnResult = 1, ColumnLine = 2, ColumnComment = 3 };
inline constexpr std::size_t kResultColumns = 4;

/// A row of either result list: the check, the result, the line number and the comment as
/// shown, beside the typed facts of the message it was made from, which the menus, the repairs
/// and the jumps read.
struct ResultRow {
    std::array<QString, kResultColumns> cells;
    /// The line number the row is about; -1 for none.
    qint64 line = -1;
    /// The comment as made, without its line part.
    QString text;
    Severity severity = Severity::None;
    Repair repair = Repair::None;
    /// Whether a repair has changed the row's line.
    bool corrected = false;

    QString& operator[](std::size_t column) { return cells[column]; }
    const QString& operator[](std::size_t column) const { return cells[column]; }
    /// The cell of column; a column outside the row throws std::out_of_range.
    const QString& at(std::size_t column) const { return cells.at(column); }

    friend bool operator==(const ResultRow&, const ResultRow&) = default;
};

/// The line index a row is about, where its jump goes: its line number minus 1; -1 for none.
qint64 LineIndexOfRow(const ResultRow& row);

/// The error rows of a results list that a repair has corrected: errors no longer.
qint64 CorrectedErrorRows(const std::vector<ResultRow>& rows);

/// The row once a repair has changed its line: corrected, its result entry::kCorrected of
/// texts; its comment stays.
ResultRow CorrectedRow(ResultRow row, const TextTable& texts);

// The rows of messages: the texts a row makes (its line number and comment) are kept in
// blocks, so a row costs no heap block of its own.

/// The results row of a message: the comment is its line part and text, trimmed.
ResultRow resultsRow(const Message& message, const TextTable& texts, SharedTextBlocks& blocks);
/// The notes row of a message: the comment is its text without the line part, trimmed.
ResultRow notesRow(const Message& message, const TextTable& texts, SharedTextBlocks& blocks);
/// The row of the missing-header message: the line part and text as they stand, no line
/// number.
ResultRow headerRow(const Message& message, const TextTable& texts, SharedTextBlocks& blocks);
/// A row of the list's own: the closing line of a run without findings. It is about no line.
ResultRow plainRow(const QString& result, const QString& comment);

} // namespace kvr
