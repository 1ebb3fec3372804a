#include "analysis/ui/Analyse.h"

#include "analysis/results/ResultListMenus.h"
#include "analysis/results/ResultRepairs.h"
#include "analysis/results/ui/ResultRowsModel.h"
#include "app/MainWindowAccess.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "core/ui/PlainText.h"
#include "core/ui/QuestionBox.h"
#include "gedcom/Document.h"
#include "gedcom/FileLinesCheck.h"
#include "i18n/CountForms.h"
#include "i18n/CurrentText.h"
#include "i18n/LanguageTable.h"
#include "preferences/Settings.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <optional>
#include <utility>
#include <vector>

// The context menus of the two result lists: jumps to a line, hiding notes, copying a list,
// the DATE and AGE repairs and the removal of blanks at line ends.

namespace {

const QString kRepairButton = QStringLiteral("RepairButton");
const QString kCancelButton = QStringLiteral("CancelButton");

/// The list's selected row, or -1.
int selectedRow(const QTableView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

/// The caption as shown: an "&" of the text stays a character, not a mnemonic.
QString menuText(const QString& caption) {
    QString shown = caption;
    return shown.replace(u'&', QStringLiteral("&&"));
}

/// Whether action edits the lines: a repair or a removal of blanks.
bool editsLines(kvr::ResultMenuAction action) {
    switch (action) {
    case kvr::ResultMenuAction::RepairDate:
    case kvr::ResultMenuAction::RepairAllDates:
    case kvr::ResultMenuAction::RepairAge:
    case kvr::ResultMenuAction::RepairAllAges:
    case kvr::ResultMenuAction::RemoveBlanks:
    case kvr::ResultMenuAction::RemoveBlanksEverywhere:
        return true;
    default:
        return false;
    }
}

QString captionOf(const QAction* item) {
    return item ? item->text().replace(QStringLiteral("&&"), QStringLiteral("&")) : QString();
}

/// A menu of its own, not a child of the window, so a window closed while the menu shows does
/// not take the menu with it.
std::unique_ptr<QMenu> menuOf(const QList<kvr::ResultMenuItem>& items) {
    auto menu = std::make_unique<QMenu>();
    for (const kvr::ResultMenuItem& item : items) {
        QAction* action = menu->addAction(menuText(item.caption));
        action->setData(int(item.action));
    }
    return menu;
}

std::optional<kvr::ResultMenuAction> actionOf(const QAction* item) {
    bool ok = false;
    const int action = item ? item->data().toInt(&ok) : -1;
    if (!ok || action < int(kvr::ResultMenuAction::Jump) ||
        action > int(kvr::ResultMenuAction::RemoveBlanksEverywhere))
        return std::nullopt;
    return kvr::ResultMenuAction(action);
}

using MenuItemsOf = QList<kvr::ResultMenuItem> (*)(const kvr::ResultRow* selected,
                                                   const kvr::TextTable& texts);

/// The menu for the list's selected row; null after a failure, which is reported.
std::unique_ptr<QMenu> menuForSelection(const QTableView* list, const ResultRowsModel& rows,
                                        MenuItemsOf itemsOf) {
    std::unique_ptr<QMenu> menu;
    kvr::guarded(QStringLiteral("Analyse/") + list->objectName() +
                     QStringLiteral("/ConstructContextualMenu"),
                 [&] {
                     const int row = selectedRow(list);
                     const kvr::ResultRow* selected = row < 0 ? nullptr : &rows.row(row);
                     menu = menuOf(itemsOf(selected, kvr::languageTable().LanguageStrings()));
                 });
    return menu;
}

/// The failure label of a list's menu action, naming the chosen caption.
QString actionLabel(const QTableView* list, const QAction* item) {
    return QStringLiteral("Analyse/") + list->objectName() +
           QStringLiteral("/ContextualMenuAction; Hititem.Text='") + captionOf(item) + u'\'';
}

void copyToClipboard(const ResultRowsModel& rows, const kvr::TextTable& texts) {
    const QString table = kvr::ClipboardText(rows.allRows(), texts);
    QGuiApplication::clipboard()->setText(table);
}

void bringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

/// The main window's document, which the repairs edit.
kvr::Document& mainDocument() {
    return *kvr::mainWindowAccess().document();
}

/// Selects the main list's row of line index and brings the main window to the front.
void jumpToLine(qint64 index) {
    kvr::MainWindowAccess& main = kvr::mainWindowAccess();
    main.jumpToLine(kvr::Str(index));
    main.bringToFront();
}

void rebuildMainWindow() {
    kvr::mainWindowAccess().rebuild();
}

/// The lines the rows were found in: the run's; the main window's as they stand when no run made
/// the rows.
const kvr::LineStore& analysedLines(const Analyse& window) {
    if (const auto& run = window.currentRun())
        return run->GEDCOMzeilen;
    return mainDocument().lines();
}

kvr::CheckSettings settingsOf(const Analyse& window) {
    if (const auto& run = window.currentRun())
        return {run->GEDCOM551, run->GEDCOM_L_Release};
    return {kvr::settings().GEDCOM551, kvr::settings().GEDCOM_L_Release};
}

/// Puts a repaired row into the list; the repair's edit has marked the document.
void showRepaired(ResultRowsModel& rows, int row, std::optional<kvr::ResultRow> repaired) {
    if (repaired)
        rows.setRow(row, std::move(*repaired));
}

} // namespace

void Analyse::setUpContextMenus() {
    for (QTableView* list : {HinweiseListbox, AnalyseListbox}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& position) { openContextMenu(list, position); });
    }
}

void Analyse::openContextMenu(QTableView* list, const QPoint& position) {
    const bool notes = list == HinweiseListbox;
    const std::unique_ptr<QMenu> menu = notes ? HinweiseListbox_ConstructContextualMenu()
                                              : AnalyseListbox_ConstructContextualMenu();
    if (!menu)
        return;
    const QPointer<Analyse> self(this);
    const QAction* chosen = menu->exec(list->viewport()->mapToGlobal(position));
    if (!self || !chosen)
        return;
    if (notes)
        HinweiseListbox_ContextualMenuAction(chosen);
    else
        AnalyseListbox_ContextualMenuAction(chosen);
}

std::unique_ptr<QMenu> Analyse::HinweiseListbox_ConstructContextualMenu() {
    return menuForSelection(HinweiseListbox, *HinweiseRows, kvr::NotesMenuItems);
}

void Analyse::HinweiseListbox_ContextualMenuAction(const QAction* item) {
    // A notice of the action may let the window go.
    const QPointer<Analyse> window(this);
    kvr::guarded(actionLabel(HinweiseListbox, item), [&] {
        const std::optional<kvr::ResultMenuAction> action = actionOf(item);
        if (!action)
            return;
        const kvr::TextTable texts = kvr::languageTable().LanguageStrings();
        const int row = selectedRow(HinweiseListbox);
        switch (*action) {
        case kvr::ResultMenuAction::Copy:
            copyToClipboard(*HinweiseRows, texts);
            break;
        case kvr::ResultMenuAction::Jump:
            if (row >= 0)
                jumpToLine(kvr::LineIndexOfRow(HinweiseRows->row(row)));
            break;
        case kvr::ResultMenuAction::HideTag:
            if (row >= 0) {
                const QString tag = kvr::IndividualTagOfRow(HinweiseRows->row(row), texts);
                HinweiseRows->keepRows(kvr::RowsKeptWithoutTag(HinweiseRows->allRows(), tag));
            }
            break;
        case kvr::ResultMenuAction::HideGedcomLTags:
            HinweiseRows->keepRows(kvr::RowsKeptWithoutGedcomLTags(HinweiseRows->allRows()));
            break;
        default:
            break;
        }
    });
    if (window)
        countRowsAfterChange();
}

std::unique_ptr<QMenu> Analyse::AnalyseListbox_ConstructContextualMenu() {
    return menuForSelection(AnalyseListbox, *AnalyseRows, kvr::ResultsMenuItems);
}

void Analyse::AnalyseListbox_ContextualMenuAction(const QAction* item) {
    // A notice of the action may let the window go.
    const QPointer<Analyse> window(this);
    kvr::guarded(actionLabel(AnalyseListbox, item), [&] {
        const std::optional<kvr::ResultMenuAction> action = actionOf(item);
        if (!action)
            return;
        if (editsLines(*action)) {
            if (!kvr::mainWindowAccess().takeInTyping())
                return;
            // The rows may name lines of a file the welcome text has taken the place of.
            if (!kvr::linesAreFileOrNotice(mainDocument()))
                return;
        }
        const kvr::TextTable texts = kvr::languageTable().LanguageStrings();
        const int row = selectedRow(AnalyseListbox);
        const auto repairAll = [&](kvr::RowRepair repair, const auto& repairOne, qsizetype message,
                                   qsizetype explanation) {
            const QPointer<Analyse> self(this);
            if (!confirmRepairAll(this, message, explanation) || !self)
                return;
            // All or none: the rows show the repairs once every line has taken its own.
            auto repaired =
                kvr::RepairAllRows(mainDocument(), AnalyseRows->allRows(), repair, repairOne);
            if (!repaired)
                return;
            for (auto& [i, row] : repaired->rows)
                AnalyseRows->setRow(i, std::move(row));
            rebuildMainWindow();
            // Rows whose lines were edited since stay as they are; the notice, whose loop may
            // let the window go, comes last.
            if (const qsizetype edited = repaired->edited; edited > 0)
                VariablenUndMethoden::Hinweis(kvr::FillVars(
                    kvr::currentText(kvr::countEntry(kvr::entry::kEditedLinesNotCorrected, edited)),
                    kvr::Str(edited)));
        };
        const auto repairedDate = [&](const kvr::ResultRow& row) {
            return kvr::RepareDate(mainDocument(), analysedLines(*this), row, DateConverter,
                                   settingsOf(*this));
        };
        const auto repairedAge = [&](const kvr::ResultRow& row) {
            return kvr::RepareAGE(mainDocument(), analysedLines(*this), row, settingsOf(*this));
        };
        switch (*action) {
        case kvr::ResultMenuAction::Copy:
            copyToClipboard(*AnalyseRows, texts);
            break;
        case kvr::ResultMenuAction::Jump:
            if (row >= 0)
                jumpToLine(kvr::LineIndexOfRow(AnalyseRows->row(row)));
            break;
        case kvr::ResultMenuAction::RepairDate:
            if (row >= 0) {
                const qint64 line = kvr::LineIndexOfRow(AnalyseRows->row(row));
                if (RepareDate(row))
                    showRepair(line);
            }
            break;
        case kvr::ResultMenuAction::RepairAllDates:
            repairAll(kvr::RowRepair::Date, repairedDate, kvr::entry::kRepairAllDatesWarning,
                      kvr::entry::kRepairAllDatesExplanation);
            break;
        case kvr::ResultMenuAction::RepairAge:
            if (row >= 0) {
                const qint64 line = kvr::LineIndexOfRow(AnalyseRows->row(row));
                if (RepareAGE(row))
                    showRepair(line);
            }
            break;
        case kvr::ResultMenuAction::RepairAllAges:
            repairAll(kvr::RowRepair::Age, repairedAge, kvr::entry::kRepairAllAgesWarning,
                      kvr::entry::kRepairAllAgesExplanation);
            break;
        case kvr::ResultMenuAction::RemoveBlanks:
            if (row >= 0) {
                const qint64 line = kvr::LineIndexOfRow(AnalyseRows->row(row));
                kvr::Document& document = mainDocument();
                kvr::RemoveTrailingBlanks(document, line);
                AnalyseRows->setRow(row, kvr::CorrectedRow(AnalyseRows->row(row), texts));
                // The removal marks the lines changed even when the line held no blanks.
                document.setContentsChanged(true);
                jumpInMainWindow(kvr::Str(line));
            }
            break;
        case kvr::ResultMenuAction::RemoveBlanksEverywhere: {
            kvr::MainWindowAccess& main = kvr::mainWindowAccess();
            kvr::Document& document = mainDocument();
            const kvr::BlankRemoval removal =
                kvr::RemoveTrailingBlanksOfRows(document, AnalyseRows->allRows(), texts);
            if (!removal.done)
                return;
            for (const auto& [i, corrected] : removal.corrected)
                AnalyseRows->setRow(i, corrected);
            // The removal marks the lines changed even when no row qualified.
            document.setContentsChanged(true);
            main.rebuild();
            if (removal.lastLine >= 0)
                jumpInMainWindow(kvr::Str(removal.lastLine));
            break;
        }
        case kvr::ResultMenuAction::HideTag:
        case kvr::ResultMenuAction::HideGedcomLTags:
            break;
        }
    });
    if (window)
        countRowsAfterChange();
}

bool Analyse::RepareDate(int row) {
    return repairShownRow(row, QStringLiteral("Analyse/RepareDate"),
                          kvr::entry::kDateNoLongerInLine, [&](const kvr::ResultRow& shown) {
                              return kvr::RepareDate(mainDocument(), analysedLines(*this), shown,
                                                     DateConverter, settingsOf(*this));
                          });
}

bool Analyse::RepareAGE(int row) {
    return repairShownRow(row, QStringLiteral("Analyse/RepareAGE"), kvr::entry::kAgeNoLongerInLine,
                          [&](const kvr::ResultRow& shown) {
                              return kvr::RepareAGE(mainDocument(), analysedLines(*this), shown,
                                                    settingsOf(*this));
                          });
}

bool Analyse::repairShownRow(int row, const QString& label, qsizetype editedNotice,
                             const std::function<kvr::LineRepair(const kvr::ResultRow&)>& repair) {
    qint64 editedLine = -1;
    kvr::guarded(label, [&] {
        const kvr::ResultRow& shown = AnalyseRows->row(row);
        kvr::LineRepair repaired = repair(shown);
        if (repaired.lineEdited)
            editedLine = shown.line;
        showRepaired(*AnalyseRows, row, std::move(repaired.row));
    });
    if (editedLine < 0)
        return true;
    VariablenUndMethoden::Hinweis(
        kvr::FillVars(kvr::currentText(editedNotice), kvr::Str(editedLine)));
    return false;
}

void Analyse::showRepair(qint64 line) {
    // The rebuild may show a notice, in which this window may go.
    const QPointer<Analyse> self(this);
    rebuildMainWindow();
    if (self)
        jumpInMainWindow(kvr::Str(line));
}

std::unique_ptr<QMessageBox> Analyse::makeRepairAllQuestion(QWidget* parent, qsizetype message,
                                                            qsizetype explanation) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Warning);
    kvr::ui::setPlainTexts(*box, kvr::currentText(message), kvr::currentText(explanation));
    QPushButton* cancel =
        box->addButton(kvr::currentText(kvr::entry::kAbort), QMessageBox::RejectRole);
    QPushButton* repair =
        box->addButton(kvr::currentText(kvr::entry::kCorrect), QMessageBox::AcceptRole);
    cancel->setObjectName(kCancelButton);
    repair->setObjectName(kRepairButton);
    // Enter, Escape and the close box all leave the lines as they are.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    return box;
}

bool Analyse::askRepairAll(QWidget* parent, qsizetype message, qsizetype explanation) {
    if (parent)
        bringToFront(parent->window());
    return kvr::ui::askQuestion(makeRepairAllQuestion(parent, message, explanation)) ==
           kRepairButton;
}
