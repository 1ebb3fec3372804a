#pragma once

#include "analysis/results/ResultRepairs.h"
#include "analysis/results/ResultRow.h"
#include "core/TextTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// What the context menus of the two result lists offer and what their items compute: the items
// a selected row gives, the rows a hide keeps, the rows a repair or blank removal of all rows
// takes, and the text of a list on the clipboard. Every text comes from the given table; an
// empty entry text is never found in a text and never equals one.
namespace kvr {

class Document;

/// What a menu item does; the item carries it, so no caption decides anything.
enum class ResultMenuAction {
    Jump,
    HideTag,
    HideGedcomLTags,
    Copy,
    RepairDate,
    RepairAllDates,
    RepairAge,
    RepairAllAges,
    RemoveBlanks,
    RemoveBlanksEverywhere,
};

struct ResultMenuItem {
    ResultMenuAction action;
    QString caption;

    friend bool operator==(const ResultMenuItem&, const ResultMenuItem&) = default;
};

/// The GEDCOM-L tags that the notes menu hides; a second word is looked for in it as a part.
inline constexpr QStringView kMenuGedcomLTags =
    u"_UID_RUFNAME_LOC_NAMC_FPOST_POST_GOV_FSTAE_FCTRY_MAIDENHEAD_DMGD_AIDN_GOVTYPE_NAME_GODP_"
    u"WITN_ASSO_STAT";

/// The notes menu for the selected row, or for no selection (null): jump, hide the row's tag,
/// hide the GEDCOM-L tags, copy.
QList<ResultMenuItem> NotesMenuItems(const ResultRow* selected, const TextTable& texts);
/// The results menu for the selected row, or for no selection (null): jump, the repair pair
/// the row's message offers (none on a corrected row), copy.
QList<ResultMenuItem> ResultsMenuItems(const ResultRow* selected, const TextTable& texts);

/// The tag a note of the individual-tag check is about: "_" and the word after the text's
/// first " _"; empty for a note of another check or a text without " _".
QString IndividualTagOfRow(const ResultRow& row, const TextTable& texts);
/// The second field of the row's trimmed text split at every single blank.
QString SecondWordOfRow(const ResultRow& row);
/// Whether a second word is part of the menu's GEDCOM-L tags; an empty word is not.
bool IsMenuGedcomLTag(QStringView word);

/// One flag per row: false for the rows whose second word equals tag. An empty tag hides
/// nothing.
std::vector<bool> RowsKeptWithoutTag(const std::vector<ResultRow>& rows, QStringView tag);
/// One flag per row: false for the rows whose second word is a menu GEDCOM-L tag.
std::vector<bool> RowsKeptWithoutGedcomLTags(const std::vector<ResultRow>& rows);

/// The repair pair of the results menu: date, AGE, trailing blanks.
enum class RowRepair { None, Date, Age, TrailingBlanks };
/// The repair pair a row's message offers.
RowRepair RepairOfRow(const ResultRow& row);
/// Whether a row takes part in a repair of all rows of that kind: an error row, not yet
/// corrected, whose message offers the repair.
bool TakesRepairOfAll(const ResultRow& row, RowRepair repair);

/// What the removal of blanks at line ends everywhere did.
struct BlankRemoval {
    /// The rows handled, each by its index in rows, as they now read (CorrectedRow).
    std::vector<std::pair<int, ResultRow>> corrected;
    /// The line of the last row handled (the first in list order); -1 when none qualified.
    qint64 lastLine = -1;
    /// False when a shortage was reported while it ran: then no line changed.
    bool done = true;
};
/// Takes the blanks off the ends of the lines that the error rows offering the blank removal
/// name, from the last row to the first, and gives these rows corrected. A qualifying row that
/// names no line of document throws std::out_of_range before any line changes. All or none
/// (editAllOrNone): a removal that fails part-way puts the lines back and throws (a shortage of
/// memory as EditShortage), or, when a step reported a shortage of memory, corrects no row and is
/// not done.
BlankRemoval RemoveTrailingBlanksOfRows(Document& document, const std::vector<ResultRow>& rows,
                                        const TextTable& texts);

/// What a repair of all rows did.
struct RowsRepaired {
    /// The rows repaired, each by its index in rows, as they now read.
    std::vector<std::pair<int, ResultRow>> rows;
    /// The rows passed over because their line was edited since the analysis.
    qsizetype edited = 0;
};
/// Repairs all rows that take the repair (TakesRepairOfAll); repairOne repairs one row's line in
/// document. All or none (editAllOrNone): when a repair fails part-way, the lines are put back
/// and nothing is returned (or the failure thrown, a shortage of memory as EditShortage).
std::optional<RowsRepaired>
RepairAllRows(Document& document, const std::vector<ResultRow>& rows, RowRepair repair,
              const std::function<LineRepair(const ResultRow&)>& repairOne);

/// The comment without the line part "(word n) " at its start: everything up to and including
/// the first ") " goes; a comment that does not begin with the line part stays whole.
QStringView CommentWithoutLinePart(QStringView comment, const TextTable& texts);

/// A list on the clipboard: per row in list order the result, a tab, the check, a tab and the
/// comment without a leading line part, joined by the platform's line end.
QString ClipboardText(const std::vector<ResultRow>& rows, const TextTable& texts);

} // namespace kvr
