#pragma once

#include "analysis/run/ThreadRows.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace kvr {
class AnalysisRun;
namespace ui {
class BusyWheel;
}
} // namespace kvr

/// The progress window of an analysis run: an overall bar while the driver prepares the run,
/// then one row per check thread with a caption, a bar, a "Stop" button and a "?" button that
/// opens the check catalogue. Its timer pulls the run's progress state into the controls; no
/// other thread touches the window. Only the timer closes it: when the results window is gone
/// or the run it shows has ended.
class AnalyseStatus : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 340;
    static constexpr int kHeight = 430;
    static constexpr int kRows = kvr::kThreadRowCount;
    static constexpr int kTickMilliseconds = 100;

    explicit AnalyseStatus(QWidget* parent = nullptr);
    ~AnalyseStatus() override;

    /// Shows run. A run other than the one shown starts from scratch: page 0, every row
    /// running, the bars at 1.
    void showRun(std::shared_ptr<kvr::AnalysisRun> run);
    const std::shared_ptr<kvr::AnalysisRun>& shownRun() const { return run; }

    /// Top-left corner beside the results window's rectangle: 50 below its top and 310 left of
    /// its left edge, or at its right edge when that would be left of 0.
    static QPoint placement(const QRect& resultsWindow);
    /// Moves the window to its placement beside the results window's rectangle, kept on a
    /// screen as every window is (over the results window where the screen has no room beside
    /// it).
    void placeBeside(const QRect& resultsWindow);

    /// The members of the row sets by row (0 to kRows - 1); null for another row.
    QPushButton* PushButtonAnalyse(qint64 row) const;
    QProgressBar* ProgressBarAnalyse(qint64 row) const;
    QLabel* LabelAnalyse(qint64 row) const;
    QToolButton* InfoButton(qint64 row) const;
    /// Whether a row shows as running (its "Stop" caption in bold).
    bool rowRunning(qint64 row) const;
    /// Whether "Stop all" shows as not yet pressed (its caption in bold).
    bool stopAllRunning() const { return stopAllEmphasis; }
    /// The timer has closed the window; it goes away with the next event loop pass.
    bool isClosing() const { return closingFromTick; }

    QStackedWidget* PagePanel1;
    QProgressBar* ProgressBar1;
    kvr::ui::BusyWheel* ProgressWheel1;
    QPushButton* PushButtonStopAll;
    QTimer* Timer1;

    /// One tick: closes the window when the run is over, else shows the page, the bars and the
    /// rows' running state of the run's progress. Unless a modal dialog is open, it shows the
    /// window (out of its minimised state too) and brings it in front of the results window
    /// and the main window when one of them is active; other windows keep their place above it.
    void Timer1_Action();
    /// Stops one row: its go-on flag and its running look go off.
    void PushButtonAnalyse_Action(qint64 row);
    /// Stops every row, the rows off the window included.
    void PushButtonStopAll_Action();
    /// Shows the check catalogue and fills it with the row's entries.
    void InfoButton_Action(qint64 row);

protected:
    /// Close requests from the window system are ignored; the timer closes the window.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRow(int row);
    void setRowRunning(int row, bool running);
    void setStopAllRunning(bool running);
    void startView();
    void closeFromTick();

    std::shared_ptr<kvr::AnalysisRun> run;
    QWidget* rowPage;
    std::array<QLabel*, kRows> labels{};
    std::array<QProgressBar*, kRows> bars{};
    std::array<QPushButton*, kRows> stopButtons{};
    std::array<QToolButton*, kRows> infoButtons{};
    std::array<bool, kRows> running{};
    bool stopAllEmphasis = true;
    bool closingFromTick = false;
};

/// The open status window, or a new one (shown at once, showing no run). GUI thread only.
AnalyseStatus* AnalyseStatusInstance();

/// Shows run in the status window. A window that was not open is placed beside the results
/// window's rectangle (its geometry()); an open one keeps its place. GUI thread only.
AnalyseStatus* showAnalyseStatus(std::shared_ptr<kvr::AnalysisRun> run, const QRect& resultsWindow);
