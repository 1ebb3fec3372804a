/*
 * Shows the progress of a running analysis in a small tool window and lets the user stop single
 * rows or all of them. A timer drives it: each tick reads the run's atomic counters, updates the
 * bars and closes the window once the run has finished. Stop clicks go the other way, into the
 * same progress object, and change the button's look at once. At most one open window is tracked,
 * in a static pointer that both functions at the end go through. Rows are addressed by index
 * throughout, and the widget arrays must be filled before the start view touches them.
 */
#include "analysis/ui/AnalyseStatus.h"

#include "analysis/CheckRows.h"
#include "analysis/run/AnalysisRun.h"
#include "analysis/ui/Analyse.h"
#include "analysis/ui/AnalyseInfo.h"
#include "core/TimerTick.h"
#include "core/ui/BusyWheel.h"
#include "core/WindowFlags.h"
#include "preferences/ui/WindowGeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace {

/// The X11 window type "toolbar", as the platform plug-in reads it from the window's property.
constexpr int kX11ToolbarType = 0x8;

/// Where a row stands: on the page of rows, or on the window beyond its width (never seen).
struct RowPlace {
    bool onPage;
    int left;
    // The bar and both buttons of the row are placed relative to this.
    int labelTop;
};

bool onPage(const kvr::CheckRow& row) {
    return row.place == kvr::StatusPlace::Page;
}

// Needs a row that the check table knows, as the lookup is dereferenced unchecked. On the page the
// place depends on how many page rows have a smaller number: the first caption stands at 5, the
// second at 30, the third at 30 + 28 = 58, so a row added to the table moves those after it down.
RowPlace placeOf(int row) {
    if (onPage(*kvr::checkRowOf(row))) {
        const std::span<const kvr::CheckRow> rows = kvr::checkRows();
        // The page shows its rows in row order.
        const int position = int(std::count_if(rows.begin(), rows.end(), [row](const auto& other) {
            return onPage(other) && other.row < row;
        }));
        return {true, 20, position == 0 ? 5 : 30 + 28 * (position - 1)};
    }
    // Rows off the page have fixed places; a left edge of 385 puts them on the window itself
    // instead of the page.
    switch (row) {
    case kvr::kRowFAM:
        return {false, 385, 60};
    case kvr::kRowLOC:
        return {false, 385, 148};
    case kvr::kRowNOTE:
        return {false, 385, 205};
    case kvr::kRowOBJE:
        return {false, 385, 233};
    case kvr::kRowREPO:
        return {false, 385, 261};
    case kvr::kRowSOUR:
        return {false, 385, 95};
    case kvr::kRowSUBM:
        return {false, 385, 123};
    default:
        return {false, 385, 337};
    }
}

/// Shows value of maximum; a maximum of 0 gives an empty bar, never a busy one.
void showOnBar(QProgressBar* bar, qint64 value, qint64 maximum) {
    // QProgressBar takes a range of 0 to 0 as a busy indicator, hence the range of 0 to 1 here.
    if (maximum <= 0) {
        bar->setRange(0, 1);
        bar->setValue(0);
        return;
    }
    // The counters have 64 bits, the bar takes int. Nothing is scaled: with a maximum of
    // 3,000,000,000 the range ends at 2,147,483,647, and a value of 2,500,000,000 already shows as
    // full.
    const int top = int(std::min<qint64>(maximum, std::numeric_limits<int>::max()));
    bar->setRange(0, top);
    bar->setValue(int(std::clamp<qint64>(value, 0, top)));
}

void setBold(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

QPushButton* makeButton(const QString& caption, QWidget* parent, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

/// Whether the window the user works in is the results window or the main window, which stand
/// above the status window whenever they are active. A window opened after the status window
/// is the active one, or was put behind by the user.
bool resultsOrMainWindowActive() {
    // Null while another program is active, so the status window is not raised over it.
    const QWidget* active = QApplication::activeWindow();
    return active && (qobject_cast<const Analyse*>(active) || active->inherits("QMainWindow"));
}

// Closing deletes the window only later, from the event loop, so the pointer can still be set for
// a window on its way out. Clearing it here makes the callers create a new one; it deletes
// nothing.
QPointer<AnalyseStatus>& openWindow() {
    static QPointer<AnalyseStatus> window;
    if (window && window->isClosing())
        window.clear();
    return window;
}

} // namespace

AnalyseStatus::AnalyseStatus(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AnalyseStatus"));
    // The window owns itself: closing deletes it, and holders keep a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The ticks call show() again and again, which must not take the keyboard from the window the
    // user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Analyse Status"));
    setFixedSize(kWidth, kHeight);
    // The flags ask for no minimise, maximise or close button; a window manager that draws
    // its buttons on every tool window still leaves minimise and maximise off a toolbar.
    setAttribute(Qt::WA_NativeWindow);
    // The native attribute creates the window handle before the first show, so the type is already
    // set when the window appears.
    if (QWindow* window = windowHandle())
        window->setProperty("_q_xcb_wm_window_type", kX11ToolbarType);

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    PagePanel1->setGeometry(0, 0, kWidth, kHeight);
    auto* overallPage = new QWidget(PagePanel1);
    rowPage = new QWidget(PagePanel1);
    PagePanel1->addWidget(overallPage);
    PagePanel1->addWidget(rowPage);

    ProgressBar1 = new QProgressBar(overallPage);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 20, 300, 10);
    ProgressBar1->setTextVisible(false);

    ProgressWheel1 = new kvr::ui::BusyWheel(overallPage);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    ProgressWheel1->setGeometry(134, 45, 42, 46);

    for (int row = 0; row < kRows; ++row)
        buildRow(row);

    PushButtonStopAll = makeButton(QStringLiteral("Stop all"), rowPage, {196, 401, 94, 18});
    PushButtonStopAll->setObjectName(QStringLiteral("PushButtonStopAll"));
    connect(PushButtonStopAll, &QPushButton::clicked, this,
            &AnalyseStatus::PushButtonStopAll_Action);

    // Tab walks the Stop buttons of the page in row order and ends at "Stop all"; buttons off the
    // page are left out.
    QWidget* previous = nullptr;
    for (int row = 0; row < kRows; ++row) {
        if (!placeOf(row).onPage)
            continue;
        if (previous)
            setTabOrder(previous, stopButtons[row]);
        previous = stopButtons[row];
    }
    setTabOrder(previous, PushButtonStopAll);

    startView();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMilliseconds);
    // A tick that fails closes the window, its timer stopped before the one notice.
    connect(Timer1, &QTimer::timeout, this, [this] {
        kvr::guardedTick(
            *Timer1, QStringLiteral("AnalyseStatus/Timer1/Action"), [this] { Timer1_Action(); },
            [this] { closeFromTick(); });
    });
    Timer1->start();
}

AnalyseStatus::~AnalyseStatus() = default;

// Expects a row from 0 to kRows - 1 and fills that row's slot in all four widget arrays. For a
// caption at 30 the bar usually spans 43 to 53, Stop starts at 38 and the info button at 35.
void AnalyseStatus::buildRow(int row) {
    const RowPlace place = placeOf(row);
    QWidget* parent = place.onPage ? rowPage : this;
    const int left = place.left;
    const int top = place.labelTop;
    const QVariant index = row;

    auto* label = new QLabel(QString::fromLatin1(kvr::checkRowOf(row)->caption), parent);
    label->setObjectName(QStringLiteral("LabelAnalyse"));
    label->setProperty("index", index);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, 200, 16);
    labels[row] = label;

    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("ProgressBarAnalyse"));
    bar->setProperty("index", index);
    bar->setTextVisible(false);
    // Row 15's bar is taller and starts higher, so that it ends with the others.
    if (row == 15)
        bar->setGeometry(left, top + 7, 200, 16);
    else
        bar->setGeometry(left, top + 13, 200, 10);
    bars[row] = bar;
    // The bar reaches into the caption's lower edge: the caption lies above it.
    label->raise();

    QPushButton* stop = makeButton(QStringLiteral("Stop"), parent, {left + 220, top + 8, 50, 18});
    stop->setObjectName(QStringLiteral("PushButtonAnalyse"));
    stop->setProperty("index", index);
    // Otherwise Tab could land on a button nobody can see.
    if (!place.onPage)
        stop->setFocusPolicy(Qt::NoFocus);
    connect(stop, &QPushButton::clicked, this, [this, row] { PushButtonAnalyse_Action(row); });
    stopButtons[row] = stop;

    auto* info = new QToolButton(parent);
    info->setObjectName(QStringLiteral("InfoButton"));
    info->setProperty("index", index);
    info->setText(QStringLiteral("?"));
    info->setGeometry(left + 280, top + 5, 20, 20);
    info->setFocusPolicy(Qt::NoFocus);
    info->setStyleSheet(QStringLiteral("QToolButton { background-color: rgb(254, 251, 0); border: "
                                       "1px solid rgb(128, 128, 128); }"));
    connect(info, &QToolButton::clicked, this, [this, row] { InfoButton_Action(row); });
    infoButtons[row] = info;
}

// Also resets what an earlier run left behind, such as stopped rows. The bar values are
// placeholders until a tick reads the run's counters.
void AnalyseStatus::startView() {
    PagePanel1->setCurrentIndex(0);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(50);
    for (int row = 0; row < kRows; ++row) {
        bars[row]->setRange(0, 100);
        bars[row]->setValue(1);
        running[row] = true;
        setBold(stopButtons[row], true);
    }
    setStopAllRunning(true);
}

// The same run handed in again keeps the current view; another one starts from the first page.
void AnalyseStatus::showRun(std::shared_ptr<kvr::AnalysisRun> next) {
    if (next == run)
        return;
    run = std::move(next);
    startView();
}

// Prefers the left side: a results window at 500 gives 190. At 200 the result would be -110, so
// with a width of 800 the status window goes to 1000, the right edge.
QPoint AnalyseStatus::placement(const QRect& resultsWindow) {
    int left = resultsWindow.left() - 310;
    if (left < 0)
        left = resultsWindow.left() + resultsWindow.width();
    return {left, resultsWindow.top() + 50};
}

void AnalyseStatus::placeBeside(const QRect& resultsWindow) {
    kvr::keepWindowOnScreens(this, QRect(placement(resultsWindow), QSize(kWidth, kHeight)));
}

// Like the three lookups below, gives null for a row out of range.
QPushButton* AnalyseStatus::PushButtonAnalyse(qint64 row) const {
    return row >= 0 && row < kRows ? stopButtons[row] : nullptr;
}

QProgressBar* AnalyseStatus::ProgressBarAnalyse(qint64 row) const {
    return row >= 0 && row < kRows ? bars[row] : nullptr;
}

QLabel* AnalyseStatus::LabelAnalyse(qint64 row) const {
    return row >= 0 && row < kRows ? labels[row] : nullptr;
}

QToolButton* AnalyseStatus::InfoButton(qint64 row) const {
    return row >= 0 && row < kRows ? infoButtons[row] : nullptr;
}

bool AnalyseStatus::rowRunning(qint64 row) const {
    return row >= 0 && row < kRows && running[row];
}

// Called for each row on each tick, so an unchanged state returns before the font is touched. The
// row is not checked here; callers must pass a valid one.
void AnalyseStatus::setRowRunning(int row, bool on) {
    if (running[row] == on)
        return;
    running[row] = on;
    setBold(stopButtons[row], on);
}

void AnalyseStatus::setStopAllRunning(bool on) {
    stopAllEmphasis = on;
    setBold(PushButtonStopAll, on);
}

void AnalyseStatus::Timer1_Action() {
    // A window that was never given a run closes on its first tick.
    if (!run || !kvr::windowFlags().AnalyseFensterOffen.load() || run->finished()) {
        closeFromTick();
        return;
    }
    // Each counter is read on its own, without ordering between them. A value may therefore be
    // newer than its maximum; showOnBar clamps it.
    constexpr auto relaxed = std::memory_order_relaxed;
    const kvr::RunProgress& progress = run->progress();
    const bool rowsShown = progress.PPIndex.load(relaxed) != 0;
    PagePanel1->setCurrentIndex(rowsShown ? 1 : 0);
    if (!rowsShown) {
        showOnBar(ProgressBar1, progress.Value1.load(relaxed), progress.Maximum1.load(relaxed));
    } else {
        for (int row = 0; row < kRows; ++row) {
            const qint64 maximum = progress.Maximum[row].load(relaxed);
            // The running look of the last tick decides: the bar follows the flag a tick late.
            const qint64 value = running[row] ? progress.Value[row].load(relaxed) : maximum;
            showOnBar(bars[row], value, maximum);
            // Comes after the bar on purpose: a row whose flag has just dropped shows its last
            // value now and a full bar on the next tick.
            setRowRunning(row, progress.PB[row].load(relaxed));
        }
    }
    // A modal dialog stays in front: the window comes back once it is closed.
    if (QGuiApplication::modalWindow())
        return;
    if (isMinimized())
        showNormal();
    show();
    // Raising on every tick regardless would cover windows the user opened later.
    if (resultsOrMainWindowActive())
        raise();
}

void AnalyseStatus::PushButtonAnalyse_Action(qint64 row) {
    if (row < 0 || row >= kRows)
        return;
    if (run)
        run->progress().stopRowByUser(int(row));
    // The button loses its bold at once instead of on the next tick, even without a run.
    setRowRunning(int(row), false);
}

void AnalyseStatus::PushButtonStopAll_Action() {
    setStopAllRunning(false);
    if (run)
        run->progress().stopAllByUser();
    // Each click runs PushButtonAnalyse_Action, which also updates the row's look. Since click()
    // does nothing on a disabled button, the run is told directly as well.
    for (int row = 0; row < kRows; ++row) {
        stopButtons[row]->click();
        if (run)
            run->progress().stopRowByUser(row);
    }
}

void AnalyseStatus::InfoButton_Action(qint64 row) {
    AnalyseInfo* info = AnalyseInfoInstance();
    info->show();
    info->raise();
    info->activateWindow();
    AnalyseInfoInstance()->BuildListBox(row);
}

void AnalyseStatus::closeEvent(QCloseEvent* event) {
    // It closes with its run, or with the program.
    if (!closingFromTick && !Analyse::applicationQuitting()) {
        // An ignored close also keeps the object alive, as deletion on close follows only an
        // accepted one.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// The timer stops first so that no tick arrives between closing and the deferred deletion. The
// flag must be set before close(), because closeEvent refuses without it.
void AnalyseStatus::closeFromTick() {
    Timer1->stop();
    closingFromTick = true;
    close();
}

// A window created here has neither a run nor a place beside the results window.
AnalyseStatus* AnalyseStatusInstance() {
    QPointer<AnalyseStatus>& window = openWindow();
    if (!window) {
        window = new AnalyseStatus;
        window->show();
    }
    return window;
}

// Only a new window is placed; one that is still open stays where the user moved it and just
// changes over to the given run.
AnalyseStatus* showAnalyseStatus(std::shared_ptr<kvr::AnalysisRun> run,
                                 const QRect& resultsWindow) {
    QPointer<AnalyseStatus>& window = openWindow();
    if (!window) {
        window = new AnalyseStatus;
        window->placeBeside(resultsWindow);
    }
    window->showRun(std::move(run));
    window->show();
    window->raise();
    return window;
}
