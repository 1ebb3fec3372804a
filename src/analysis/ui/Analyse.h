#pragma once

#include "analysis/results/GEDCOMDateConverter.h"
#include "analysis/results/ResultListLook.h"
#include "analysis/results/ResultRepairs.h"
#include "analysis/results/ResultRow.h"
#include "analysis/results/ui/ResultListPaintFailures.h"
#include "analysis/run/AnalysisLauncher.h"
#include "analysis/run/AnalysisRun.h"
#include "checks/VersionWarning.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CommentColumnWidening;
namespace kvr::ui {
class Anchors;
} // namespace kvr::ui
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMessageBox;
class QModelIndex;
class QPainter;
class QPushButton;
class QRadioButton;
class QStyleOptionViewItem;
class QTabWidget;
class QTableView;
class QTimer;
class ResultRowsModel;

namespace kvr::ui {
class Anchors;
class BusyWheel;
} // namespace kvr::ui

/// The analysis results window: the version options that start a run, and the run's messages
/// in two lists (errors and notes) filled by its timer. While it is open runs may go on;
/// closing it stops the current run. One instance at a time, reached through AnalyseInstance().
class Analyse : public QWidget, public kvr::VersionWarning, public kvr::ResultsWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 598;
    static constexpr int kMinimumHeight = 400;
    static constexpr int kTickMilliseconds = 6;
    static constexpr int kRowHeight = 18;

    /// Makes a new run with the given settings (grammar and release filled in).
    using RunFactory = std::function<std::shared_ptr<kvr::AnalysisRun>(kvr::RunInput settings)>;
    /// Starts a run that StartNewAnalyse has installed.
    using RunStarter = std::function<void(kvr::AnalysisRun& run)>;
    /// Replaces how runs are made and started; empty functions restore the standard ones
    /// (the loaded lines and the main window's dictionaries, the standard checks, a start with
    /// the check rows' threads).
    static void setRunHooks(RunFactory factory, RunStarter starter);
    /// The standard run: the snapshot of the main window's document.
    static std::shared_ptr<kvr::AnalysisRun> loadedFileRun(kvr::RunInput settings);
    /// Set by the application before it closes its windows to quit: no question is asked.
    static void setApplicationQuitting(bool quitting);
    static bool applicationQuitting();

    Analyse();
    ~Analyse() override;

    // State of the window (the run owns its messages, flags and per-record state).
    /// The run shown; null before the first.
    const std::shared_ptr<kvr::AnalysisRun>& currentRun() const { return run; }
    /// Index of the last message moved into a list; -1 when none.
    qint64 LastAddedMeldung = -1;
    /// Whether Label8 is to be shown; applied by every tick.
    bool Label8Visible = false;
    /// The error count of the last run that ended; -1 until then.
    qint64 AnalyseReady = -1;

    // Controls.
    QTimer* Timer1 = nullptr;
    QTabWidget* TabPanel1 = nullptr;
    QTableView* HinweiseListbox = nullptr;
    ResultRowsModel* HinweiseRows = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QButtonGroup* VersionOptions = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QTableView* AnalyseListbox = nullptr;
    ResultRowsModel* AnalyseRows = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    kvr::ui::BusyWheel* ProgressWheel1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;

    // What the analysis launcher does to the window.
    /// A run is in progress (the busy wheel shows).
    bool running() const override;
    /// Shows the window and brings it to the front.
    void show() override;
    /// Closes the window; during a run only after the close question.
    void close() override;
    void setTitle(const QString& title) override;
    bool gedcom55Selected() const override;
    bool gedcom551Selected() const override;
    /// Selects an option as a click does: its action runs when the selection changes.
    void selectGedcom55() override;
    void selectGedcom551() override;
    /// Chooses a row of the release popup (0 empty, 1 "R1", 2 "R2"); starts nothing.
    void selectReleaseRow(int row) override;
    /// Ticks "Addendum"; its action runs when the box changes.
    void checkAddendum() override;

    /// Empties the lists, stops the previous run, installs a new one with the chosen settings,
    /// shows the busy state, starts the timer, runs the quick header check, shows the status
    /// window and starts the run.
    void StartNewAnalyse();

    // Handlers.
    void RadioButton1_Action();
    void RadioButton2_Action();
    void CheckBox1_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    /// One tick of the message pump: moves the new messages of the run into the lists. A tick
    /// that fails stops the pump and the run, which ends as broken off, before its one notice.
    void Timer1_Action();

    // The result lists: painting, order and the jump to a line.
    /// Column 3 editable, column 2 right-aligned, the headings; the painting, the sorting by a
    /// heading click and the jump on a change of the current row.
    void HinweiseListbox_Open();
    void AnalyseListbox_Open();
    // A failing paint handler is reported by the list's delegate, once per handler until the
    // next run.
    /// Fills a cell with the colour of its result and row parity; always false (the list draws
    /// the item and the selection on top).
    bool HinweiseListbox_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    bool AnalyseListbox_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    /// Sets the font of a cell's text to that of AnalyseListbox; true when the text was drawn
    /// here (the results comment: widened column, no line part, black or white).
    bool HinweiseListbox_CellTextPaint(QPainter& g, QStyleOptionViewItem& cell, int row,
                                       int column);
    bool AnalyseListbox_CellTextPaint(QPainter& g, QStyleOptionViewItem& cell, int row, int column);
    /// The order of the rows sorted by a column; empty after a failure (the rows then stay).
    std::vector<int> HinweiseListbox_CompareRows(const std::vector<kvr::ResultRow>& rows,
                                                 int column, Qt::SortOrder order);
    std::vector<int> AnalyseListbox_CompareRows(const std::vector<kvr::ResultRow>& rows, int column,
                                                Qt::SortOrder order);
    /// The selection changed to a row (a cell of it): its line is shown in the main window.
    void HinweiseListbox_Change(const QModelIndex& selected);
    void AnalyseListbox_Change(const QModelIndex& selected);
    /// Shows a line index (decimal, -1 for none) in the main window while it is open, raised
    /// where this window lies over it.
    void jumpInMainWindow(const QString& lineIndex);
    /// Where a change of the current row jumps to; jumpInMainWindow unless replaced.
    std::function<void(const QString& lineIndex)> lineJump = [this](const QString& lineIndex) {
        jumpInMainWindow(lineIndex);
    };
    /// Widen each list's comment column as wider comments are painted.
    CommentColumnWidening* AnalyseCommentWidening = nullptr;
    CommentColumnWidening* HinweiseCommentWidening = nullptr;
    /// The paint failures of both lists reported since the last run started.
    const std::shared_ptr<ResultListPaintFailures> PaintFailures =
        std::make_shared<ResultListPaintFailures>();

    /// Shows the footers of a run that has ended with errors and notes rows, stopped or not
    /// as progress tells.
    void showRunFooters(qint64 errors, qint64 notes, const kvr::RunProgress& progress);

    /// Sets Label8Visible and Label8 together (the quick header check calls it).
    void setLabel8Visible(bool visible) override;

    /// The question before a running analysis is broken off; its action button stops the run.
    static std::unique_ptr<QMessageBox> makeCloseQuestion(QWidget* parent);
    /// Asks the close question; true when the user chose to break off the run.
    std::function<bool(QWidget* parent)> confirmStop;

    // Window events.
    /// True keeps the window open.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_Open();
    /// Whether the window is closing or closed (it is then no longer the open window).
    bool isClosed() const { return closed; }

    // The context menus of the result lists.
    /// The converter of the date repair; its table is built again at every opening.
    GEDCOMDateConverter DateConverter;
    /// Lets a right click on either list open its menu.
    void setUpContextMenus();
    /// Builds list's menu from its selected row, shows it at position and runs the item chosen.
    void openContextMenu(QTableView* list, const QPoint& position);
    /// The menu of the notes list for its selected row; null after a failure.
    std::unique_ptr<QMenu> HinweiseListbox_ConstructContextualMenu();
    /// Runs the item of the notes list's menu by the action it carries.
    void HinweiseListbox_ContextualMenuAction(const QAction* item);
    /// The menu of the results list for its selected row; null after a failure.
    std::unique_ptr<QMenu> AnalyseListbox_ConstructContextualMenu();
    /// Runs the item of the results list's menu by the action it carries.
    void AnalyseListbox_ContextualMenuAction(const QAction* item);
    /// Repairs the DATE value of the line that results row `row` names. Only when the line is
    /// rewritten does the row show the new line and read "korrigiert", and the main window
    /// count as changed. Nothing is rebuilt. A line edited since the analysis, which no longer
    /// holds the date found there, is told in a notice and changes nothing: false then.
    bool RepareDate(int row);
    /// The same for the AGE value of the row's line.
    bool RepareAGE(int row);
    /// After the repair of a row naming line index `line`: the main window rebuilt, and the
    /// line selected and shown as a jump from a finding shows it.
    void showRepair(qint64 line);
    /// The question before every date (entry::kRepairAllDatesWarning and its
    /// explanation) or AGE value (entry::kRepairAllAgesWarning and its explanation) of the list is
    /// repaired: "Abbruch" is the default and the escape button, "Korrigieren" repairs.
    static std::unique_ptr<QMessageBox> makeRepairAllQuestion(QWidget* parent, qsizetype message,
                                                              qsizetype explanation);
    /// Brings the window to the front and asks the question; true for "Korrigieren".
    static bool askRepairAll(QWidget* parent, qsizetype message, qsizetype explanation);
    /// Asks before a repair of all rows; true to repair.
    std::function<bool(QWidget* parent, qsizetype message, qsizetype explanation)>
        confirmRepairAll = &Analyse::askRepairAll;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void openControls();
    QTableView* makeList(QWidget* page, ResultRowsModel* rows, const QString& name);
    void setOptionsEnabled(bool enabled);
    void endBusyState();
    /// The end of a run: counts, captions, the busy state cleared, the timer stopped.
    void closingSteps(qsizetype notesRows);
    /// The tab captions and footers of the ended run: its errors less those a repair has
    /// corrected since, and notes notes.
    void showCounts(qsizetype notes);
    /// After a menu's item may have changed the rows: the captions and footers of an ended run
    /// count what the lists now show.
    void countRowsAfterChange();
    /// The end of a run that failed or was broken off by a failed tick: both lists say that the
    /// analysis was broken off, the busy state cleared, the timer stopped.
    void showRunCancelled();
    /// Sets the caption of tab to entry caption followed by count in brackets.
    void setCountedTabText(int tab, qsizetype caption, qsizetype count);
    void watchRepeatedSelection(QRadioButton* button, void (Analyse::*action)());
    /// Widens the labels tied to the right edge to their texts, to the left.
    void fitToTexts();
    /// Repairs the line of results row `row` by repair, its failures reported under label. A
    /// line edited since the analysis is told by the notice of entry editedNotice, which names
    /// it, and changes nothing: false then.
    bool repairShownRow(int row, const QString& label, qsizetype editedNotice,
                        const std::function<kvr::LineRepair(const kvr::ResultRow&)>& repair);
    /// A list's footer, the hint beside it and the places of the list's page.
    struct FooterPlace {
        QLabel* footer;
        const QLabel* hint;
        kvr::ui::Anchors* places;
    };
    FooterPlace footerPlace(kvr::ResultList list) const;
    /// Shows text at the foot of a list, the label widened to the right to hold it as far as
    /// the hint beside it leaves room; a longer text is cut there. The label's tip shows the
    /// whole text when the label shows less of it.
    void showFooter(kvr::ResultList list, const QString& text, const QString& whole);

    /// The places of the window's controls and of the controls on its two pages.
    kvr::ui::Anchors* anchors_ = nullptr;
    kvr::ui::Anchors* resultsAnchors_ = nullptr;
    kvr::ui::Anchors* notesAnchors_ = nullptr;
    std::shared_ptr<kvr::AnalysisRun> run;
    /// The captions and footers show the counts of the ended run.
    bool countsShown_ = false;
    bool closed = false;
};

/// The open results window, or a new one that is opened. GUI thread only; threads never call it.
Analyse* AnalyseInstance();
/// The open results window, or null when none is open.
Analyse* openAnalyse();
