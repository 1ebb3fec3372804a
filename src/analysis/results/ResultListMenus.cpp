/*
 * Builds the menus of the two result lists for a selected row, picks the rows a hide or repair
 * action takes, and carries out repairs over a whole list. The menus and the repairs of all rows
 * share one mapping from a row's repair to a group, so both sort rows into the same groups.
 * Functions that hide rows return a flag per row, and those that repair return row indexes with
 * new rows; the rows passed in are not changed. Document edits run through editAllOrNone, so
 * results are handed back only for edits that were kept.
 */
#include "analysis/results/ResultListMenus.h"

#include "analysis/results/EditsAllOrNone.h"
#include "analysis/results/ResultRepairs.h"
#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"

#include <QStringList>

#include <stdexcept>
#include <string>

namespace kvr {

namespace {

// An entry with empty text matches nothing; without this test a row with an empty cell would equal
// it.
bool equals(QStringView text, const TextTable& texts, qsizetype entry) {
    const QString other = textAt(texts, entry);
    return !other.isEmpty() && EqualsNoCase(text, other);
}

ResultMenuItem item(ResultMenuAction action, const TextTable& texts, qsizetype entry) {
    return {action, textAt(texts, entry)};
}

/// The jump item of a row about a line; none for a row about no line.
void appendJumpItem(QList<ResultMenuItem>& items, const ResultRow& row, const TextTable& texts) {
    if (row.line > 0)
        items.append(
            {ResultMenuAction::Jump, textAt(texts, entry::kJumpToLine) + u' ' + Str(row.line)});
}

} // namespace

QStringView CommentWithoutLinePart(QStringView comment, const TextTable& texts) {
    const QString word = textAt(texts, entry::kLine);
    // The blank after the word keeps a longer word with the same beginning from matching, and an
    // empty word is refused because the prefix would shrink to a bracket and a blank.
    if (word.isEmpty() || !StartsWithNoCase(comment, QString(u'(' + word + u' ')))
        return comment;
    const qsizetype end = comment.indexOf(u") ");
    // Without a closing bracket and blank the comment is returned whole; the 2 skips just those
    // two characters.
    return end < 0 ? comment : comment.mid(end + 2);
}

QList<ResultMenuItem> NotesMenuItems(const ResultRow* selected, const TextTable& texts) {
    QList<ResultMenuItem> items;
    if (selected) {
        appendJumpItem(items, *selected, texts);
        if (equals((*selected)[ColumnCheck], texts, entry::kCustomTag))
            items.append({ResultMenuAction::HideTag,
                          Replace(textAt(texts, entry::kRemoveLinesWithTag), u"<VAR1>",
                                  IndividualTagOfRow(*selected, texts))});
    }
    items.append(item(ResultMenuAction::HideGedcomLTags, texts, entry::kHideGedcomLTags));
    items.append(item(ResultMenuAction::Copy, texts, entry::kCopyTableToClipboard));
    return items;
}

QList<ResultMenuItem> ResultsMenuItems(const ResultRow* selected, const TextTable& texts) {
    QList<ResultMenuItem> items;
    if (selected) {
        appendJumpItem(items, *selected, texts);
        // A corrected row is treated as having no repair, so its menu offers none a second time.
        switch (selected->corrected ? RowRepair::None : RepairOfRow(*selected)) {
        case RowRepair::Date:
            items.append(item(ResultMenuAction::RepairDate, texts, entry::kRepairDate));
            items.append(item(ResultMenuAction::RepairAllDates, texts, entry::kRepairAllDates));
            break;
        case RowRepair::Age:
            items.append(item(ResultMenuAction::RepairAge, texts, entry::kRepairAge));
            items.append(item(ResultMenuAction::RepairAllAges, texts, entry::kRepairAllAges));
            break;
        case RowRepair::TrailingBlanks:
            items.append(item(ResultMenuAction::RemoveBlanks, texts, entry::kRemoveBlanks));
            items.append(item(ResultMenuAction::RemoveBlanksEverywhere, texts,
                              entry::kRemoveBlanksEverywhere));
            break;
        case RowRepair::None:
            break;
        }
    }
    items.append(item(ResultMenuAction::Copy, texts, entry::kCopyTableToClipboard));
    return items;
}

QString IndividualTagOfRow(const ResultRow& row, const TextTable& texts) {
    if (!equals(row[ColumnCheck], texts, entry::kCustomTag))
        return QString();
    const qsizetype at = row.text.indexOf(u" _");
    if (at < 0)
        return QString();
    // For "1 _UID 5" the match is at 1 and the rest is "UID 5", which gives "_UID". When the tag
    // ends the line, indexOf returns -1 and left(-1) yields the whole rest.
    const QStringView rest = QStringView(row.text).mid(at + 2);
    return u'_' + rest.left(rest.indexOf(u' ')).toString();
}

QString SecondWordOfRow(const ResultRow& row) {
    // Trimming comes first because a leading blank would make an empty first field and shift the
    // count by one.
    return NthField(TrimView(row.text), u" ", 2);
}

bool IsMenuGedcomLTag(QStringView word) {
    // An empty word is refused before the search, so a row without a second word stays in the
    // list.
    return !word.isEmpty() && InStr(kMenuGedcomLTags, word) > 0;
}

std::vector<bool> RowsKeptWithoutTag(const std::vector<ResultRow>& rows, QStringView tag) {
    std::vector<bool> keep(rows.size(), true);
    // IndividualTagOfRow returns an empty tag when it finds none; comparing with that would hide
    // the rows that have no second word.
    if (tag.isEmpty())
        return keep;
    for (std::size_t i = 0; i < rows.size(); ++i)
        keep[i] = !EqualsNoCase(SecondWordOfRow(rows[i]), tag);
    return keep;
}

std::vector<bool> RowsKeptWithoutGedcomLTags(const std::vector<ResultRow>& rows) {
    std::vector<bool> keep(rows.size(), true);
    for (std::size_t i = 0; i < rows.size(); ++i)
        keep[i] = !IsMenuGedcomLTag(SecondWordOfRow(rows[i]));
    return keep;
}

RowRepair RepairOfRow(const ResultRow& row) {
    switch (row.repair) {
    case Repair::DateExact:
    case Repair::DatePeriod:
    case Repair::DateValue:
        return RowRepair::Date;
    case Repair::Age:
        return RowRepair::Age;
    case Repair::TrailingBlanks:
        return RowRepair::TrailingBlanks;
    case Repair::None:
        break;
    }
    return RowRepair::None;
}

bool TakesRepairOfAll(const ResultRow& row, RowRepair repair) {
    // None is ruled out first, since otherwise it would match the rows that have no repair at all.
    // The severity counts only here: RepairOfRow, and with it the menu, does not look at it.
    return repair != RowRepair::None && row.severity == Severity::Error && !row.corrected &&
           RepairOfRow(row) == repair;
}

namespace {
/// RemoveTrailingBlanksOfRows with its failures as they come.
BlankRemoval removeTrailingBlanksOfRows(Document& document, const std::vector<ResultRow>& rows,
                                        const TextTable& texts);
} // namespace

BlankRemoval RemoveTrailingBlanksOfRows(Document& document, const std::vector<ResultRow>& rows,
                                        const TextTable& texts) {
    try {
        return removeTrailingBlanksOfRows(document, rows, texts);
    } catch (...) {
        // Nothing is changed before the edits, and they are all or none.
        rethrowAsEditShortage();
    }
}

namespace {

BlankRemoval removeTrailingBlanksOfRows(Document& document, const std::vector<ResultRow>& rows,
                                        const TextTable& texts) {
    BlankRemoval removal;
    // Runs from the last row to the first. If rows 0, 3 and 7 qualify, corrected holds 7, 3, 0 and
    // lastLine ends as the line of row 0. The decrement inside the condition keeps the unsigned
    // index from wrapping, also for an empty list.
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (!TakesRepairOfAll(rows[i], RowRepair::TrailingBlanks))
            continue;
        const qint64 line = LineIndexOfRow(rows[i]);
        // Each line is checked before the first edit, so a row that names a line outside the
        // document throws while the document is still unchanged. The message counts rows and lines
        // from one.
        if (line < 0 || line >= document.lineCount())
            throw std::out_of_range("row " + std::to_string(i + 1) + " names line " +
                                    std::to_string(line + 1) + " outside the file");
        removal.corrected.emplace_back(int(i), CorrectedRow(rows[i], texts));
        removal.lastLine = line;
    }
    const bool kept = editAllOrNone(document, [&] {
        // The line index is read from the corrected copy, so CorrectedRow must keep the line of
        // the row it is given.
        for (const auto& [i, row] : removal.corrected)
            RemoveTrailingBlanks(document, LineIndexOfRow(row));
    });
    // The lines are back as they were, so the collected rows are dropped; returning them would
    // mark rows as corrected whose blanks are still there.
    if (!kept)
        return BlankRemoval{{}, -1, false};
    return removal;
}

} // namespace

std::optional<RowsRepaired>
RepairAllRows(Document& document, const std::vector<ResultRow>& rows, RowRepair repair,
              const std::function<LineRepair(const ResultRow&)>& repairOne) {
    RowsRepaired repaired;
    bool kept = false;
    try {
        // The callback runs inside the batch, so edits it makes to this document are kept or
        // withdrawn together, and an exception from it ends the loop and undoes the earlier rows'
        // edits.
        kept = editAllOrNone(document, [&] {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (!TakesRepairOfAll(rows[i], repair))
                    continue;
                LineRepair one = repairOne(rows[i]);
                // A replacement row takes precedence: edited counts only the lines changed without
                // one, so the two results do not overlap.
                if (one.row)
                    repaired.rows.emplace_back(int(i), std::move(*one.row));
                else if (one.lineEdited)
                    ++repaired.edited;
            }
        });
    } catch (...) {
        // Nothing changes before the edits, which are all or none; the edits' function itself
        // is made here, outside editAllOrNone.
        rethrowAsEditShortage();
    }
    // Rows gathered before the edits were withdrawn no longer fit the document, hence no value
    // instead of a partial result.
    if (!kept)
        return std::nullopt;
    return repaired;
}

// Copies result, check and comment, separated by tabs, and leaves out the line column. The line
// end stands between rows only, so the last row has none and an empty list gives an empty text.
QString ClipboardText(const std::vector<ResultRow>& rows, const TextTable& texts) {
    QStringList lines;
    lines.reserve(qsizetype(rows.size()));
    for (const ResultRow& row : rows) {
        QString line = row[ColumnResult];
        line += u'\t';
        line += row[ColumnCheck];
        line += u'\t';
        line += CommentWithoutLinePart(row[ColumnComment], texts);
        lines.append(std::move(line));
    }
    return lines.join(EndOfLine());
}

} // namespace kvr
