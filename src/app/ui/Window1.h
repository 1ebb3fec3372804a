#pragma once

#include "analysis/run/AnalysisLauncher.h"
#include "app/mainlist/TreeRows.h"
#include "app/MainWindowAccess.h"
#include "app/RecordJump.h"
#include "core/RoomHold.h"
#include "gedcom/Document.h"
#include "gedcom/RecordIndex.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class TreeListModel;
class TreeListView;

namespace kvr::ui {
class BusyWheel;
} // namespace kvr::ui

namespace kvr {
class AnalysisRun;
struct LineHit;
struct LoadedFile;
struct LoadProgress;
} // namespace kvr

/// The main window: the document's lines as a tree list, the toolbar, the record-type buttons
/// and the loading page. One instance at a time, reached through Window1Instance().
class Window1 : public QMainWindow {
    Q_OBJECT
public:
    Window1();
    ~Window1() override;

    // The file and its tables.
    /// The user broke off reading a file while its encoding was being settled.
    bool AbbruchEncoding = false;
    /// The latest analysis run.
    std::shared_ptr<kvr::AnalysisRun> athread;
    /// True while an expansion of the tree list is being filled.
    bool ExpandRowRuning = false;
    /// The line at which the next find-next starts.
    qint64 LetzteFundstelle = 0;
    /// The last hit of find-next was found while no search window was open.
    bool hitWithoutSearchWindow = false;
    /// The term of find-next: a text, or a pattern with the regular-expression option.
    QString LetzterSuchbegriff;
    /// Position of the conversion running while the loading page shows.
    std::atomic<qint64> ProgressBar1Value = 0;
    /// The search window's term and options, which find-next takes.
    kvr::FindNextOptions findNextOptions;
    /// Divisor of the loading progress; 0 until a file sets it.
    std::atomic<qint64> faktor = 0;
    /// The document shown, the application object's (programDocument()).
    kvr::Document& document() const { return *document_; }

    // Controls.
    QStackedWidget* PagePanel1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    /// The record-type buttons, by RecordType.
    QPushButton* RecordButton(int index) const { return recordButtons_.at(std::size_t(index)); }
    QButtonGroup* RecordButtons = nullptr;
    TreeListView* Listbox1 = nullptr;
    TreeListModel* Listbox1Rows = nullptr;
    QToolButton* BevelButton2 = nullptr;
    QToolButton* BevelButton3 = nullptr;
    QToolButton* BevelButton4 = nullptr;
    QToolButton* BevelButton5 = nullptr;
    QToolButton* BevelButton6 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    kvr::ui::BusyWheel* ProgressWheel1 = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Texts of the controls from the current text table.
    void StaticText1_Open();
    void StaticText2_Open();
    void StaticText3_Open();
    void StaticText4_Open();
    void StaticText5_Open();
    void StaticText6_Open();
    void RecordButton_Open(int index);
    /// Gives each toolbar button and its caption the width the caption needs (at least the
    /// design width) and moves the controls right of them along; the window's minimum width
    /// grows with them. Every caption's opening runs it.
    void layoutToolbar();
    void BevelButton2_Open();
    void BevelButton3_Open();
    void BevelButton4_Open();
    void BevelButton5_Open();
    void BevelButton6_Open();

    // Control handlers.
    /// Selects, opens and shows the next record of the button's type after the selected row.
    void RecordButton_Action(int index);
    /// Fills the opened row through ExpandRow, keeping the first shown row.
    void Listbox1_ExpandRow(int row);
    /// A context click on row: the jump to the record its line refers to. True when the click
    /// was used.
    bool Listbox1_CellClick_Context(int row, const QPoint& globalPos);
    /// An ordinary click on row: opens its editor, on a file's lines only.
    void Listbox1_CellClick(int row);
    /// Writes the edited text of row to its own line; true when the line holds the text (written,
    /// or unchanged). Lines that are no file (the welcome text) are left as they are.
    bool Listbox1_CellTextChange(int row, const QString& text);
    bool Listbox1_KeyDown(const QString& key);
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void BevelButton4_Action();
    void BevelButton5_Action();
    void BevelButton6_Action();
    /// One tick: the loading progress into the bar, then the queued error texts as notices. A
    /// tick that fails stops the timer before its one notice; the timer goes on once that notice
    /// is closed.
    void Timer1_Action();

    // Window events.
    /// True keeps the window open.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_DropObject(const QList<QUrl>& urls);
    /// True when the key was used.
    bool Event_KeyDown(const QKeyEvent& event);
    void Event_Open();

    // Own methods.
    /// Marks row expanded and inserts the rows of its block below it; returns the last line of
    /// the block, 0 after a failure.
    qint64 ExpandRow(qint64 row);
    /// Sets the expanded state of row as code; opening a closed folder fills it.
    void setRowExpanded(int row, bool expanded);
    /// Opens file (asks with the open dialog when it is empty): the tests of the file on this
    /// thread, then the reading, decoding and indexing on a worker (on this thread where the
    /// system starts no further one); the result is installed when the worker has finished.
    /// Refused with a beep while a file loads.
    void Oeffnen(const QString& file);
    /// A file is being loaded.
    bool Loading() const;
    /// Saves the lines as UTF-8: to the document's Datei when name is empty, else to the file the
    /// save dialog gives for the proposed name (also for an empty name while the document's
    /// Save asks for a name, then proposing its Dateiname). True when the file was written.
    bool Sichern(const QString& name);
    /// Starts an analysis of the loaded lines in the results window.
    void StartAnalyse();
    /// The text typed into the list's editor and not yet taken in goes into its line, as the
    /// typing gate takes it before an input (MainWindowAccess::takeInTyping): false when the line
    /// refused it, and the command that asked does not run. Once the program's end has begun
    /// nothing is taken in, as at the gate.
    bool typingTakenIn();
    /// Rebuilds everything derived from the lines: closes the person list and the person
    /// details, then applies a new index of the document's lines.
    void TabelleBelegen();
    /// The view of the lines of index, made now; the step it gives closes the person list and
    /// the person details and shows the view, once the document holds those lines and that
    /// index (MainWindowAccess::prepareIndexed).
    std::function<void()> prepareIndexed(const kvr::RecordIndex& index);
    /// Shows the document's index: rows, buttons, bar, jumps.
    void applyIndex();
    /// Follows an edit that changed what the document's index reads: the record buttons and
    /// their jumps, the list's top rows where they changed (the place shown kept as a reload
    /// keeps it), the person list and the person details show the index as the lines now stand.
    void followIndex();

    /// What the list and the record buttons show of an index, made before any of it is shown.
    using RecordJumps = std::array<kvr::RecordJump, kvr::kRecordTypeCount>;
    struct IndexView {
        kvr::TreeRows rows;
        RecordJumps jumps;
        /// The room the list's view takes for the rows, held until the list shows them.
        kvr::RoomHold room;
    };
    /// The rows and jumps of index, read from its outline (no rows without one). Throws
    /// PassStopped once stop is raised while the rows are built.
    static IndexView viewOf(const kvr::RecordIndex& index, const kvr::StopFlags& stop = {});
    /// The jumps of the record buttons to the records of index.
    static RecordJumps jumpsOf(const kvr::RecordIndex& index);

    // The search.
    /// The row of a line index, or the last row before it, or row 0; the list stays as it is.
    /// 0 for a list of fewer than two rows.
    qint64 Find1(qint64 target);
    /// Selects the row Find1 gives and makes it the first visible row; a list of fewer than two
    /// rows stays as it is.
    void Find(qint64 target);
    /// Selects the row of a line index, or a row next to where the line would stand, and makes
    /// it the first visible row; a list of fewer than two rows stays as it is.
    void FindZeile(qint64 target);
    /// The jump to a line: line is a line index in decimal. Selects the line's row, opening the
    /// closed rows on the way to it; a negative index ends on the first row. Nothing happens
    /// without lines or rows.
    void WeitersuchenZeile(const QString& line);
    /// Find-next: the next line from LetzteFundstelle on that holds LetzterSuchbegriff (as a
    /// pattern when findNextOptions says so), shown in the list with the term selected in its
    /// editor; without one a beep, and the next search starts at line 0. An open search
    /// window's button tells which.
    void Weitersuchen();
    /// Find-next with pattern as a regular expression; case counts unless findNextOptions
    /// ignores it.
    void SucheMitRegEx(const QString& pattern);
    /// Selects the first shown row that holds text (a pattern with the pattern option).
    void suchen(const QString& text);
    /// The find-next keys (Return, Enter, G with Ctrl or the command key); true when key was
    /// one. Takes a changed term of the open search window first.
    bool TasteWeiter(const QString& key);
    /// The notice that the engine refuses a search pattern.
    static std::unique_ptr<QMessageBox> makeBadPatternDialog(QWidget* parent);
    /// Shows that notice (tests put their own in place).
    std::function<void()> showBadPattern;

    /// What unsaved changes would be dropped for.
    enum class DropReason { Closing, Replacing };
    /// The question before unsaved changes are dropped: cancel (the default and escape button,
    /// after which the user can save) and the discard button, entry::kQuit at closing and
    /// entry::kDontSave before other lines take their place.
    static std::unique_ptr<QMessageBox> makeCloseQuestion(QWidget* parent, DropReason reason);
    /// Before the lines are dropped: while they hold unsaved changes, asks the close question.
    /// True when the caller may go on: nothing unsaved, or the discard button. False after
    /// cancel, and when the window was deleted while the question showed: the caller then
    /// leaves it alone.
    bool mayDropChanges(DropReason reason);

    /// The keys held at this moment; the walk asks it for every folder it inserts.
    std::function<Qt::KeyboardModifiers()> heldModifiers;

    /// The warning before a save changes the file's encoding to UTF-8.
    static std::unique_ptr<QMessageBox> makeSaveWarning(QWidget* parent);

    // The dialogs of opening and saving (tests put their own in place).
    /// The open dialog; an empty path when cancelled.
    std::function<QString()> openFileDialog;
    /// The save dialog with a proposed path; an empty path when cancelled.
    std::function<QString(const QString& proposed)> saveFileDialog;
    /// The warning before a save changes the encoding; true to save.
    std::function<bool()> confirmEncodingChange;
    /// The encoding question for a header that settles nothing, shown against the window's
    /// rectangle; called from the load's worker.
    std::function<void(const QRect& window)> askEncoding;
    /// The results window of the analysis.
    kvr::ResultsWindows resultsWindows;

Q_SIGNALS:
    /// A load started by Oeffnen has ended, in whatever way.
    void LoadFinished();

protected:
    /// Takes the find-next shortcut from the menu, so that it reaches the key handler.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// Closes the person list and the person details, which show the index that goes.
    static void closePersonWindows();
    class Load;

    void CreateControls();
    void prepareCommands();
    void setToolbarIcons();
    void startLoad(const QString& path);
    /// On the load's worker, after a file loaded: the view of its index, or the outcome Stopped
    /// when the load is stopped meanwhile.
    static void makeView(Load& load);
    void finishLoad();
    /// Puts the loaded file and its view in place after its notices; false, with nothing
    /// changed, when the program's end began while one was open.
    bool installLoaded(kvr::LoadedFile& loaded, IndexView view, const QString& path);
    /// The notice of a load that failed, naming the file and the reason.
    void loadFailed(const QString& path, const QString& reason);
    void endLoad();
    /// After an orderly load: a reload of the file shown shows the place it showed (the rows of
    /// the first and the selected line it showed, or of the lines before them), any other load
    /// its first row.
    void showPlaceAfterLoad(const Load& load);
    /// Shows the rows of firstLine at the top and selects the row of selectedLine (each the row
    /// of the line or of the last line before it; -1: none).
    void showPlace(qint64 firstLine, qint64 selectedLine);
    /// The record buttons' captions and states of index.
    void showRecordButtons(const kvr::RecordIndex& index);
    /// Shows view, made of the document's lines and index.
    void showIndex(IndexView view);
    void closingSteps();
    void showLoadProgress();
    void openControls();
    int selectedRow() const;
    void selectAndShow(int row, bool atTop);
    /// The end of a find-next. A hit: the next search starts after its line; the walk opens
    /// the rows on the way to the line, whose row shows as the fifth, selected, with the hit's
    /// characters selected in its editor; the search button reads "Weiter". No hit: a beep,
    /// the next search starts at line 0 and the button reads "Suchen". A line that could not
    /// be decided is shown like a hit without the editor, and a notice names it.
    void showFindResult(const kvr::LineHit& hit);
    void showTool(QWidget* window);

    std::shared_ptr<kvr::Document> document_;
    RecordJumps jumps_;
    /// The top rows of the index the list was built from.
    QList<kvr::TopRow> shownTopRows_;
    std::array<QPushButton*, kvr::kRecordTypeCount> recordButtons_{};
    /// A tick is showing notices.
    bool noticesShowing_ = false;
    /// The load in progress, if any.
    std::shared_ptr<Load> load_;

    friend Window1* Window1Instance();
};

/// The open main window, or a new one that is opened.
Window1* Window1Instance();
