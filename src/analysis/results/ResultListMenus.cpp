#include "analysis/results/ResultListMenus.h"

#include "analysis/results/ResultRepairs.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"

#include <QStringList>

#include <limits>
#include <stdexcept>
#include <string>

namespace kvr {

namespace {

constexpr qsizetype kAgeText = 168;
constexpr qsizetype kTrailingBlankText = 567;

bool equals(QStringView text, const TextTable& texts, qsizetype entry) {
    const QString other = textAt(texts, entry);
    return !other.isEmpty() && EqualsNoCase(text, other);
}

/// Whether the comment holds the message text that the repair is offered for.
bool holdsRepairText(QStringView comment, CommentRepair repair, const TextTable& texts) {
    switch (repair) {
    case CommentRepair::Date:
        return DateCheckOfComment(comment, texts) != DateCheck::None;
    case CommentRepair::Age:
        return holdsText(comment, texts, kAgeText);
    case CommentRepair::TrailingBlanks:
        return holdsText(comment, texts, kTrailingBlankText);
    case CommentRepair::None:
        break;
    }
    return false;
}

/// The line number of a results comment's line part; empty without one.
QString commentLineNumber(const QString& comment, const TextTable& texts) {
    const QString word = textAt(texts, 67);
    return word.isEmpty() ? QString() : lineNumberOf(comment, word);
}

/// The index of a line number; an edited comment may hold the lowest number, which stays.
qint64 lineIndexOf(qint64 number) {
    return number == std::numeric_limits<qint64>::min() ? number : number - 1;
}

ResultMenuItem item(ResultMenuAction action, const TextTable& texts, qsizetype entry) {
    return {action, textAt(texts, entry)};
}

ResultMenuItem jumpItem(const QString& lineNumber, const TextTable& texts) {
    return {ResultMenuAction::Jump, textAt(texts, 73) + u' ' + lineNumber};
}

} // namespace

QStringView CommentWithoutLinePart(QStringView comment, const TextTable& texts) {
    const QString word = textAt(texts, 67);
    if (word.isEmpty() || !StartsWithNoCase(comment, QString(u'(' + word + u' ')))
        return comment;
    const qsizetype end = comment.indexOf(u") ");
    return end < 0 ? comment : comment.mid(end + 2);
}

QList<ResultMenuItem> NotesMenuItems(const ResultRow* selected, const TextTable& texts) {
    QList<ResultMenuItem> items;
    if (selected) {
        const QString& lineNumber = (*selected)[ColumnLine];
        if (!lineNumber.isEmpty())
            items.append(jumpItem(lineNumber, texts));
        if (equals((*selected)[ColumnCheck], texts, 288))
            items.append(
                {ResultMenuAction::HideTag,
                 Replace(textAt(texts, 501), u"<VAR1>", IndividualTagOfRow(*selected, texts))});
    }
    items.append(item(ResultMenuAction::HideGedcomLTags, texts, 500));
    items.append(item(ResultMenuAction::Copy, texts, 69));
    return items;
}

QList<ResultMenuItem> ResultsMenuItems(const ResultRow* selected, const TextTable& texts) {
    QList<ResultMenuItem> items;
    if (selected) {
        const QString& comment = (*selected)[ColumnComment];
        const QString lineNumber = commentLineNumber(comment, texts);
        if (!lineNumber.isEmpty())
            items.append(jumpItem(lineNumber, texts));
        const bool corrected = equals((*selected)[ColumnResult], texts, 68);
        switch (corrected ? CommentRepair::None : RepairOfComment(comment, texts)) {
        case CommentRepair::Date:
            items.append(item(ResultMenuAction::RepairDate, texts, 74));
            items.append(item(ResultMenuAction::RepairAllDates, texts, 75));
            break;
        case CommentRepair::Age:
            items.append(item(ResultMenuAction::RepairAge, texts, 502));
            items.append(item(ResultMenuAction::RepairAllAges, texts, 503));
            break;
        case CommentRepair::TrailingBlanks:
            items.append(item(ResultMenuAction::RemoveBlanks, texts, 571));
            items.append(item(ResultMenuAction::RemoveBlanksEverywhere, texts, 572));
            break;
        case CommentRepair::None:
            break;
        }
    }
    items.append(item(ResultMenuAction::Copy, texts, 69));
    return items;
}

QString IndividualTagOfRow(const ResultRow& row, const TextTable& texts) {
    if (!equals(row[ColumnCheck], texts, 288))
        return QString();
    const QString& comment = row[ColumnComment];
    const qsizetype at = comment.indexOf(u" _");
    if (at < 0)
        return QString();
    const QStringView rest = QStringView(comment).mid(at + 2);
    return u'_' + rest.left(rest.indexOf(u' ')).toString();
}

QString SecondWordOfRow(const ResultRow& row) {
    return NthField(TrimView(row[ColumnComment]), u" ", 2);
}

bool IsMenuGedcomLTag(QStringView word) {
    return !word.isEmpty() && InStr(kMenuGedcomLTags, word) > 0;
}

std::vector<bool> RowsKeptWithoutTag(const std::vector<ResultRow>& rows, QStringView tag) {
    std::vector<bool> keep(rows.size(), true);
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

CommentRepair RepairOfComment(QStringView comment, const TextTable& texts) {
    for (const CommentRepair repair :
         {CommentRepair::Date, CommentRepair::Age, CommentRepair::TrailingBlanks}) {
        if (holdsRepairText(comment, repair, texts))
            return repair;
    }
    return CommentRepair::None;
}

bool TakesRepairOfAll(const ResultRow& row, CommentRepair repair, const TextTable& texts) {
    return equals(row[ColumnResult], texts, 63) &&
           holdsRepairText(row[ColumnComment], repair, texts);
}

BlankRemoval RemoveTrailingBlanksOfRows(Document& document, const std::vector<ResultRow>& rows,
                                        const TextTable& texts) {
    BlankRemoval removal{std::vector<bool>(rows.size(), true), -1};
    const QString lineWord = textAt(texts, 67);
    std::vector<qint64> targets;
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (!TakesRepairOfAll(rows[i], CommentRepair::TrailingBlanks, texts))
            continue;
        const qint64 line = LineIndexFromComment(rows[i][ColumnComment], lineWord);
        if (line < 0 || line >= document.lineCount())
            throw std::out_of_range("row " + std::to_string(i + 1) + " names line " +
                                    std::to_string(line + 1) + " outside the file");
        targets.push_back(line);
        removal.keep[i] = false;
        removal.lastLine = line;
    }
    for (qint64 line : targets)
        RemoveTrailingBlanks(document, line);
    return removal;
}

qint64 NotesJumpIndex(const ResultRow& row) {
    return lineIndexOf(ValInt(row[ColumnLine]));
}

qint64 ResultsJumpIndex(const ResultRow& row, const TextTable& texts) {
    return lineIndexOf(ValInt(commentLineNumber(row[ColumnComment], texts)));
}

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
