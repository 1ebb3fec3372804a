/*
 * Builds and runs the analysis results window: a tab of errors, a tab of notes, and the options
 * that choose the GEDCOM release. Choosing an option stores the setting and ends in
 * StartNewAnalyse, which stops and joins the former run, makes a new one, does the short header
 * check here, opens the status window and only then starts the threads. While a run goes on,
 * ProgressWheel1 is shown and the options are disabled; running() reads nothing but the wheel.
 * Notices and questions let events through, so the code after them checks a QPointer and the
 * closed flag before it touches the window again. AnalyseInstance keeps one open window at a time.
 */
#include "analysis/ui/Analyse.h"

#include "analysis/CheckThreads.h"
#include "analysis/results/ResultsFooter.h"
#include "analysis/results/ui/ResultColumnWidths.h"
#include "analysis/results/ui/ResultListView.h"
#include "analysis/results/ui/ResultRowsModel.h"
#include "analysis/run/RunInputOf.h"
#include "analysis/ui/AnalyseStatus.h"
#include "app/MainWindowAccess.h"
#include "checks/GEDCOMStrukturen.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/ui/Anchors.h"
#include "core/ui/BusyWheel.h"
#include "core/ui/CaptionFit.h"
#include "core/ui/PlainText.h"
#include "core/ui/QuestionBox.h"
#include "core/WindowFlags.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/Document.h"
#include "help/ui/HinweisGEDCOM_L.h"
#include "i18n/CurrentText.h"
#include "i18n/LanguageTable.h"
#include "preferences/Settings.h"
#include "preferences/ui/WindowGeometry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <utility>

using namespace kvr::ui;

namespace {

// Object names of the two buttons of the close question. confirmStop compares the answer with
// them, so it does not depend on the language of the captions.
const QString kStopButton = QStringLiteral("StopButton");
const QString kKeepButton = QStringLiteral("KeepButton");
constexpr unsigned kAllEdges = LockLeft | LockTop | LockRight | LockBottom;

// When set, closeEvent passes it on and the window closes without asking, even during a run.
std::atomic<bool> quittingFlag = false;

// Replacements for making and starting a run. An empty member means the normal way: loadedFileRun
// for the factory, AnalysisRun::start with makeCheckThreads for the starter.
struct RunHooks {
    Analyse::RunFactory factory;
    Analyse::RunStarter starter;
};

RunHooks& runHooks() {
    static RunHooks hooks;
    return hooks;
}

// The one open window, or null. The QPointer clears itself when the window is deleted, but
// WA_DeleteOnClose deletes only some time after the close; the isClosed test drops such a window
// at once, so that AnalyseInstance makes a new one instead of returning the one about to go.
QPointer<Analyse>& openWindow() {
    static QPointer<Analyse> window;
    if (window && window->isClosed())
        window.clear();
    return window;
}

// Sizes the font in pixels, the unit of the design places, so that texts and places keep their
// proportion whatever the point size of the base font is.
QFont pixelFont(const QFont& base, int pixels, bool bold = false) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Makes a label that shows its text as it stands, so that "<" or "&lt;" in a translation is not
// read as markup. Vertical centring is added to whatever alignment is given; a label that is to
// start at the top has to set its alignment again afterwards, as Label7 does.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& initial,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(initial, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

void Analyse::setRunHooks(RunFactory factory, RunStarter starter) {
    runHooks() = RunHooks{std::move(factory), std::move(starter)};
}

// Joins two sources into one run: lines, decoding and dictionaries come from the document, while
// the release and the language strings come from settings. Other members of settings are ignored.
std::shared_ptr<kvr::AnalysisRun> Analyse::loadedFileRun(kvr::RunInput settings) {
    kvr::MainWindowAccess& main = kvr::mainWindowAccess();
    const std::shared_ptr<kvr::Document> document = main.document();
    kvr::RunInput snapshot;
    if (main.isOpen()) {
        snapshot = kvr::runInputOf(*document);
    } else {
        // Without an open main window only the lines count, as text left undecoded.
        snapshot.lines = document->lines();
        snapshot.decodedAsUtf8 = true;
    }
    // These follow the branch above because runInputOf replaces the whole snapshot; set earlier,
    // they would be lost.
    snapshot.GEDCOM551 = settings.GEDCOM551;
    snapshot.GEDCOM_L_Release = settings.GEDCOM_L_Release;
    snapshot.LanguageStrings = std::move(settings.LanguageStrings);
    return kvr::AnalysisRun::create(std::move(snapshot));
}

void Analyse::setApplicationQuitting(bool quitting) {
    quittingFlag.store(quitting);
}

bool Analyse::applicationQuitting() {
    return quittingFlag.load();
}

// The controls must exist before openControls gives them their texts. No run starts here: that
// happens when an option is first selected.
Analyse::Analyse()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Analyse"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kalvora - Analyse"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kMinimumHeight);
    setMaximumSize(32000, 32000);
    // True only for an answer other than the keep button. A question that ends without an answer
    // counts as keep, so the run goes on.
    confirmStop = [](QWidget* parent) {
        const std::optional<QString> answer = kvr::ui::askQuestion(makeCloseQuestion(parent));
        return answer && *answer != kKeepButton;
    };
    CreateControls();
    openControls();
}

// Covers a window that is deleted without having been closed. After a close, the flag is left
// alone: a new window may already have set it to true, and this late destructor would wrongly
// clear it.
Analyse::~Analyse() {
    if (run)
        run->stop();
    if (!closed)
        kvr::windowFlags().AnalyseFensterOffen = false;
}

// Makes one of the two result lists: single rows can be selected, nothing can be edited or
// dragged. The row height is fixed, so no row has to be measured however long the list grows.
QTableView* Analyse::makeList(QWidget* page, ResultRowsModel* rows, const QString& name) {
    auto* list = new ResultListView(page);
    list->setObjectName(name);
    list->setModel(rows);
    list->setFont(pixelFont(font(), 13));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setDragEnabled(false);
    list->setShowGrid(true);
    list->setWordWrap(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setMinimumSectionSize(kRowHeight);
    list->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView* header = list->horizontalHeader();
    header->setSectionsMovable(false);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Widths belong to the header's sections, which exist only once a model is set; setModel
    // therefore has to come first.
    applyColumnWidths(*header, kDesignColumnWidths);
    return list;
}

// Places are given in the coordinates of the whole window at its design size, also for controls on
// a tab page. The error list, for example, is placed at 40, 80 with 720 by 465, so it ends at 760,
// 545, inside the tab panel, which spans 20, 20 to 780, 578. That is why the Anchors of the pages
// are given the window as well.
void Analyse::CreateControls() {
    const QSize design(kWidth, kHeight);
    auto* anchors = new Anchors(this, design);
    anchors_ = anchors;

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &Analyse::Timer1_Action);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    // The pages have no parent yet; addTab hands them to the tab widget, which then owns them.
    auto* resultsPage = new QWidget;
    auto* notesPage = new QWidget;
    TabPanel1->addTab(resultsPage, QStringLiteral("Analysen"));
    TabPanel1->addTab(notesPage, QStringLiteral("Hinweise"));
    anchors->add(TabPanel1, {20, 20, 760, 558}, kAllEdges);
    auto* results = new Anchors(resultsPage, this, design);
    auto* notes = new Anchors(notesPage, this, design);
    resultsAnchors_ = results;
    notesAnchors_ = notes;

    HinweiseRows = new ResultRowsModel(this);
    HinweiseListbox = makeList(notesPage, HinweiseRows, QStringLiteral("HinweiseListbox"));
    notes->add(HinweiseListbox, {40, 90, 720, 450}, kAllEdges);

    const QFont thirteen = pixelFont(font(), 13);
    // The texts given to the labels here are first values; openControls replaces them with those
    // of the current language.
    Label1 = makeLabel(notesPage, QStringLiteral("Label1"),
                       QStringLiteral("Weitere Funktionen über die rechte Maustaste erreichbar."),
                       Qt::AlignRight);
    Label1->setFont(thirteen);
    notes->add(Label1, {335, 552, 425, 20}, LockRight | LockBottom);
    StaticText1 =
        makeLabel(notesPage, QStringLiteral("StaticText1"),
                  QStringLiteral("Analyse mit xxxx Hinweisen abgeschlossen."), Qt::AlignLeft);
    StaticText1->setFont(thirteen);
    notes->add(StaticText1, {40, 552, 290, 20}, LockLeft | LockBottom);
    Label5 = makeLabel(resultsPage, QStringLiteral("Label5"),
                       QStringLiteral("Weitere Funktionen über die rechte Maustaste erreichbar."),
                       Qt::AlignRight);
    Label5->setFont(thirteen);
    results->add(Label5, {335, 552, 425, 20}, LockRight | LockBottom);
    Label6 = makeLabel(resultsPage, QStringLiteral("Label6"),
                       QStringLiteral("Analyse mit xxxx Fehlern abgeschlossen."), Qt::AlignLeft);
    Label6->setFont(thirteen);
    results->add(Label6, {40, 552, 290, 20}, LockLeft | LockBottom);

    PushButton1 =
        new QPushButton(QStringLiteral("Hinweis zu individuellen Kennzeichen"), notesPage);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);
    notes->add(PushButton1, {40, 58, 300, 20}, LockLeft | LockTop);
    connect(PushButton1, &QPushButton::clicked, this, &Analyse::PushButton1_Action);
    PushButton2 =
        new QPushButton(QStringLiteral("Hinweis zu Erweiterungen nach GEDCOM-L"), notesPage);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setAutoDefault(false);
    notes->add(PushButton2, {410, 58, 350, 20}, LockLeft | LockTop);
    connect(PushButton2, &QPushButton::clicked, this, &Analyse::PushButton2_Action);

    RadioButton1 = new QRadioButton(QStringLiteral("GEDCOM 5.5"), resultsPage);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    results->add(RadioButton1, {40, 53, 120, 20}, LockLeft | LockTop);
    RadioButton2 = new QRadioButton(QStringLiteral("GEDCOM 5.5.1"), resultsPage);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    results->add(RadioButton2, {165, 53, 120, 20}, LockLeft | LockTop);
    // Exclusive, so selecting one release switches the other off. Neither is selected at first,
    // which makes the first selection a change that starts a run.
    VersionOptions = new QButtonGroup(this);
    VersionOptions->setExclusive(true);
    VersionOptions->addButton(RadioButton1, 0);
    VersionOptions->addButton(RadioButton2, 1);
    watchRepeatedSelection(RadioButton1, &Analyse::RadioButton1_Action);
    watchRepeatedSelection(RadioButton2, &Analyse::RadioButton2_Action);
    CheckBox1 = new QCheckBox(QStringLiteral("Addendum"), resultsPage);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    results->add(CheckBox1, {286, 53, 100, 20}, LockLeft | LockTop);
    // toggled also fires when code changes the box, so checkAddendum starts a run just as a click
    // does.
    connect(CheckBox1, &QCheckBox::toggled, this, &Analyse::CheckBox1_Action);

    AnalyseRows = new ResultRowsModel(this);
    AnalyseListbox = makeList(resultsPage, AnalyseRows, QStringLiteral("AnalyseListbox"));
    results->add(AnalyseListbox, {40, 80, 720, 465}, kAllEdges);

    PopupMenu1 = new QComboBox(resultsPage);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The row number matches the release number that CheckBox1_Action stores: row 2 gives 2 and
    // row 1 gives 1. The empty row 0 counts as 1 too while the box is ticked.
    PopupMenu1->addItems({QString(), QStringLiteral("R1"), QStringLiteral("R2")});
    PopupMenu1->setCurrentIndex(0);
    results->add(PopupMenu1, {403, 53, 65, 20}, LockLeft | LockTop);
    PopupMenu1->hide();

    Label3 = makeLabel(
        this, QStringLiteral("Label3"),
        QStringLiteral("Sortieren der Spalten über Mausklick in die Spaltentitel möglich"),
        Qt::AlignHCenter);
    Label3->setFont(pixelFont(font(), 10));
    // With a top of -103 and a height of 15 the label ends at -88, above the window's upper edge,
    // so it is not seen at this place. The same holds for Label4 (-50 to -30) and Label7 (-219 to
    // -131).
    anchors->add(Label3, {197, -103, 433, 15}, LockLeft | LockTop | LockRight);
    Label4 =
        makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Analyse läuft"), Qt::AlignRight);
    Label4->setFont(thirteen);
    anchors->add(Label4, {598, -50, 133, 20}, LockTop | LockRight);

    ProgressWheel1 = new BusyWheel(this);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    anchors->add(ProgressWheel1, {752, 7, 25, 25}, LockTop | LockRight);

    Label7 = makeLabel(this, QStringLiteral("Label7"), QString(), Qt::AlignLeft);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7->setWordWrap(true);
    anchors->add(Label7, {50, -219, 711, 88}, LockLeft | LockTop);

    Label8 = makeLabel(this, QStringLiteral("Label8"),
                       QStringLiteral("GEDCOM-Datei wurde nicht nach GEDCOM 5.5.1  erstellt!"),
                       Qt::AlignHCenter);
    Label8->setFont(pixelFont(font(), 12, true));
    QPalette red = Label8->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label8->setPalette(red);
    anchors->add(Label8, {152, 0, 495, 19}, LockLeft | LockTop | LockRight);
    Label8->hide();

    setUpContextMenus();
    TabPanel1->setCurrentIndex(0);
    // Runs from the opening on. endBusyState and Event_Close stop it, and StartNewAnalyse starts
    // it again.
    Timer1->start();
}

// Runs action once for each choice of the option. A click on the unselected option notes false at
// the press, then toggled runs the action and clicked does nothing. A click on the selected one
// notes true, toggled stays silent and clicked runs it. A selection by code or by the group comes
// through toggled alone.
void Analyse::watchRepeatedSelection(QRadioButton* button, void (Analyse::*action)()) {
    // A click on the option that is already selected changes nothing, so toggled() stays
    // silent; the click itself then runs the action again.
    auto wasSelected = std::make_shared<bool>(false);
    // The state has to be noted at the press: by the time clicked arrives, the button is checked
    // in both cases. The flag is shared because both handlers use it after this function has
    // returned.
    connect(button, &QRadioButton::pressed, this,
            [button, wasSelected] { *wasSelected = button->isChecked(); });
    connect(button, &QRadioButton::clicked, this, [this, action, wasSelected] {
        const bool repeated = *wasSelected;
        *wasSelected = false;
        if (repeated && !running())
            (this->*action)();
    });
    // The option being switched off reports here too, with on false; without the test, one change
    // would start two runs.
    connect(button, &QRadioButton::toggled, this, [this, action](bool on) {
        if (on)
            (this->*action)();
    });
}

// Each text is set in a guard of its own, so a failure with one leaves the others to be set.
// fitToTexts measures the captions and therefore has to follow them all.
void Analyse::openControls() {
    const auto setText = [](const QString& label, auto* control, qsizetype entry) {
        kvr::guarded(label, [&] { control->setText(kvr::currentText(entry)); });
    };
    kvr::guarded(QStringLiteral("Analyse/TabPanel/Open"), [&] {
        TabPanel1->setTabText(0, kvr::currentText(kvr::entry::kErrors));
        TabPanel1->setTabText(1, kvr::currentText(kvr::entry::kNotes));
    });
    HinweiseListbox_Open();
    setText(QStringLiteral("Analyse/Label1/Open"), Label1, kvr::entry::kRightClickHint);
    setText(QStringLiteral("Analyse/StaticText1/Open"), StaticText1, kvr::entry::kAnalysisRunning);
    setText(QStringLiteral("Analyse/Label5/Open"), Label5, kvr::entry::kRightClickHint);
    setText(QStringLiteral("Analyse/Label6/Open"), Label6, kvr::entry::kAnalysisRunning);
    setText(QStringLiteral("Analyse/PushButton1/Open"), PushButton1, kvr::entry::kCustomTagsNote);
    setText(QStringLiteral("Analyse/PushButton2/Open"), PushButton2, kvr::entry::kGedcomLNote);
    kvr::guarded(QStringLiteral("Analyse/RadioButton1/Open"), [&] {
        RadioButton1->setToolTip(plainToolTip(kvr::currentText(kvr::entry::kToolTipGedcom55)));
    });
    kvr::guarded(QStringLiteral("Analyse/RadioButton2/Open"), [&] {
        RadioButton2->setToolTip(plainToolTip(kvr::currentText(kvr::entry::kToolTipGedcom551)));
    });
    kvr::guarded(QStringLiteral("Analyse/CheckBox1/Open"), [&] {
        CheckBox1->setToolTip(plainToolTip(kvr::currentText(kvr::entry::kToolTipGedcomL)));
    });
    AnalyseListbox_Open();
    setText(QStringLiteral("Analyse/Label3/Open"), Label3, kvr::entry::kSortByColumnHint);
    setText(QStringLiteral("Analyse/Label4/Open"), Label4, kvr::entry::kAnalysisRunning);
    setText(QStringLiteral("Analyse/Label7/Open"), Label7, kvr::entry::kCustomTagsHint);
    setText(QStringLiteral("Analyse/Label8/Open"), Label8, kvr::entry::kFileNotGedcom551);
    fitToTexts();
    Event_Open();
}

// Widens the right-aligned labels whose translated text is longer than their design width. They
// grow to the left only: a text of 500 in Label5, 425 wide and starting at 335, moves the left
// edge by 75 to 260 and leaves the right edge at 760.
void Analyse::fitToTexts() {
    const std::array<std::pair<Anchors*, QLabel*>, 3> rightAligned = {
        {{anchors_, Label4}, {resultsAnchors_, Label5}, {notesAnchors_, Label1}}};
    for (const auto& [places, label] : rightAligned) {
        const int grown = kvr::ui::captionWidth(label) - label->width();
        if (grown <= 0)
            continue;
        // mapTo turns the place on the tab page into window coordinates, the ones in which the
        // places are given.
        const QRect shown(label->mapTo(this, QPoint(0, 0)), label->size());
        places->relocate(label, shown.adjusted(-grown, 0, 0, 0));
    }
}

namespace {

/// The width label takes to show text on one line.
int widthShowing(const QLabel* label, const QString& text) {
    const QMargins margins = label->contentsMargins();
    return label->fontMetrics().size(0, text).width() + margins.left() + margins.right() +
           2 * label->margin();
}

/// The room for a footer: from its left edge up to the text of the hint beside it, as the
/// hint stands in the narrowest window.
int footerRoom(const QLabel* hint) {
    constexpr int kDesignLeft = 40;
    constexpr int kHintRight = 760;
    constexpr int kGap = 10;
    return kHintRight - kvr::ui::captionWidth(hint) - kGap - kDesignLeft;
}

} // namespace

Analyse::FooterPlace Analyse::footerPlace(kvr::ResultList list) const {
    if (list == kvr::ResultList::Notes)
        return {StaticText1, Label1, notesAnchors_};
    return {Label6, Label5, resultsAnchors_};
}

// Sets both footers. resultsFooter gets a test of whether a text fits beside the hint, and returns
// the form to show together with the whole text, which showFooter needs for the tool tip.
void Analyse::showRunFooters(qint64 errors, qint64 notes, const kvr::RunProgress& progress) {
    for (const auto& [list, count] :
         {std::pair{kvr::ResultList::Results, errors}, std::pair{kvr::ResultList::Notes, notes}}) {
        const FooterPlace place = footerPlace(list);
        const int room = footerRoom(place.hint);
        const kvr::Footer footer =
            kvr::resultsFooter(list, count, progress, [&](const QString& text) {
                return widthShowing(place.footer, text) <= room;
            });
        showFooter(list, footer.shown, footer.whole);
    }
}

// Shows text in the footer of list, cut with an ellipsis when it is wider than the room beside the
// hint. whole is the full wording, offered as tool tip whenever the label shows anything else.
void Analyse::showFooter(kvr::ResultList list, const QString& text, const QString& whole) {
    const auto [label, hint, places] = footerPlace(list);
    const int room = footerRoom(hint);
    const int wanted = widthShowing(label, text);
    const QString shown =
        wanted > room ? label->fontMetrics().elidedText(text, Qt::ElideRight,
                                                        room - widthShowing(label, QString()))
                      : text;
    label->setText(shown);
    // An empty tool tip is set when everything is shown, so that the one of an earlier, longer
    // footer does not stay.
    label->setToolTip(shown != whole ? plainToolTip(whole) : QString());
    // The label only ever grows. With a room of 320, a text of 310 widens the 290 of the design to
    // 310; a shorter text later leaves it at 310. With a room of 285 the text is cut and the width
    // stays.
    const int width = std::min(wanted, room);
    if (width > label->width())
        places->setDesignWidth(label, width);
}

void Analyse::Event_Open() {
    kvr::guarded(QStringLiteral("Analyse/Open"), [&] {
        kvr::windowFlags().AnalyseFensterOffen = true;
        setWindowTitle(kvr::currentText(kvr::entry::kProgramName) + QStringLiteral(" - ") +
                       kvr::currentText(kvr::entry::kAnalysis));
        // Beside the main window where the screen has room, so that a jump's line is seen.
        kvr::placeBesideWhileUnsaved(this, kvr::WindowSlot::AnalysisResults,
                                     kvr::mainWindowAccess().frameRect());
        AnalyseReady = -1;
        LastAddedMeldung = -1;
        DateConverter.SetGEDCOMDateTranslations();
    });
}

// Marks the window as closed, stores its place and tells the run to stop, without waiting for the
// threads, so that closing does not hang on them.
void Analyse::Event_Close() {
    kvr::guarded(QStringLiteral("Analyse/Close"), [&] {
        closed = true;
        Timer1->stop();
        kvr::storeWindowPosition(*this, kvr::WindowSlot::AnalysisResults);
        kvr::windowFlags().AnalyseFensterOffen = false;
        if (run)
            run->stop();
    });
    // Repeated outside the guard: if a step above throws, for instance storing the place, the
    // window must still count as closed. The run is then stopped by the destructor, since closing
    // deletes the window.
    closed = true;
    kvr::windowFlags().AnalyseFensterOffen = false;
}

// Return stops the run, as the default button does, while Escape or closing the box keeps it
// going.
std::unique_ptr<QMessageBox> Analyse::makeCloseQuestion(QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Question);
    kvr::ui::setPlainTexts(*box, kvr::currentText(kvr::entry::kAnalysisNotFinished));
    QPushButton* stop =
        box->addButton(kvr::currentText(kvr::entry::kCancelAnalysis), QMessageBox::AcceptRole);
    QPushButton* keep =
        box->addButton(kvr::currentText(kvr::entry::kContinueAnalysis), QMessageBox::RejectRole);
    stop->setObjectName(kStopButton);
    keep->setObjectName(kKeepButton);
    box->setDefaultButton(stop);
    box->setEscapeButton(keep);
    return box;
}

// Returns true when the window is to stay open. It asks only during a run, and not while the
// application is quitting. keepOpen starts as false, so if asking fails with an exception the
// window closes rather than becoming impossible to close.
bool Analyse::Event_CancelClose(bool appQuitting) {
    bool keepOpen = false;
    kvr::guarded(QStringLiteral("Analyse/CancelClose"), [&] {
        if (appQuitting || ProgressWheel1->isHidden())
            return;
        const QPointer<Analyse> self(this);
        // A window deleted while the question showed is left alone.
        keepOpen = !confirmStop(this) || !self;
    });
    return keepOpen;
}

void Analyse::closeEvent(QCloseEvent* event) {
    // A window deleted during the question gives true here as well, so the function returns
    // without touching a member. A window already closed is not asked about again.
    if (!closed && Event_CancelClose(quittingFlag.load())) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

void Analyse::keyPressEvent(QKeyEvent* event) {
    bool used = false;
    kvr::guarded(QStringLiteral("Analyse/KeyDown"), [&] {
        // Ctrl+W is tested by itself so that it works even where the platform's close shortcut is
        // a different one.
        const bool closeKey =
            event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close) ||
            (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier));
        if (!closeKey)
            return;
        used = true;
        // Repeats of a held key are taken but do nothing; otherwise holding Escape could answer
        // the close question and at once ask it again.
        if (!event->isAutoRepeat())
            close();
    });
    if (used)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// isHidden rather than isVisible: the wheel also counts as invisible while the window itself is
// not shown, and a run would then look finished.
bool Analyse::running() const {
    return !ProgressWheel1->isHidden();
}

void Analyse::show() {
    QWidget::show();
    raise();
    activateWindow();
}

void Analyse::close() {
    QWidget::close();
}

void Analyse::setTitle(const QString& title) {
    setWindowTitle(title);
}

bool Analyse::gedcom55Selected() const {
    return RadioButton1->isChecked();
}

bool Analyse::gedcom551Selected() const {
    return RadioButton2->isChecked();
}

// Starts a run through toggled when this changes the selection; if the option is already selected,
// nothing happens.
void Analyse::selectGedcom55() {
    RadioButton1->setChecked(true);
}

void Analyse::selectGedcom551() {
    RadioButton2->setChecked(true);
}

// Call it before checkAddendum: the row is read at the moment the box is ticked, and choosing a
// row here starts no run.
void Analyse::selectReleaseRow(int row) {
    PopupMenu1->setCurrentIndex(row);
}

void Analyse::checkAddendum() {
    CheckBox1->setChecked(true);
}

// Disabled options keep the user from changing the release in the middle of a run.
void Analyse::setOptionsEnabled(bool enabled) {
    RadioButton1->setEnabled(enabled);
    RadioButton2->setEnabled(enabled);
    CheckBox1->setEnabled(enabled);
    PopupMenu1->setEnabled(enabled);
}

void Analyse::endBusyState() {
    ProgressWheel1->hide();
    setOptionsEnabled(true);
    Timer1->stop();
}

void Analyse::setLabel8Visible(bool visible) {
    // Kept apart from the label because isVisible would also be false while the window or its
    // parent is not shown.
    Label8Visible = visible;
    Label8->setVisible(visible);
}

// Replaces the shown run by a new one with the stored settings. Pending typing is taken in first,
// so that the run sees it; if that is refused, the old results stay as they are.
void Analyse::StartNewAnalyse() {
    if (!kvr::mainWindowAccess().takeInTyping())
        return;
    kvr::guarded(QStringLiteral("Analyse/StartNewAnalyse"), [&] {
        AnalyseRows->clear();
        HinweiseRows->clear();
        countsShown_ = false;
        PaintFailures->rearm();
        // stop only asks the threads to end; join waits until they have, so the former run no
        // longer works beside the new one.
        if (run) {
            run->stop();
            run->join();
        }
        kvr::RunInput settings;
        settings.GEDCOM551 = kvr::settings().GEDCOM551;
        settings.GEDCOM_L_Release = kvr::settings().GEDCOM_L_Release;
        const RunFactory& factory = runHooks().factory;
        try {
            run = factory ? factory(std::move(settings)) : loadedFileRun(std::move(settings));
        } catch (...) {
            // A run that could not be made (its copy of the lines short of memory) is broken
            // off before the notice.
            showRunCancelled();
            throw;
        }
        if (kvr::MainWindowAccess& main = kvr::mainWindowAccess(); main.isOpen())
            main.setLatestRun(run);
        ProgressWheel1->show();
        setOptionsEnabled(false);
        LastAddedMeldung = -1;
        Timer1->start();

        // A copy of its own keeps the run alive through the steps below, even if a notice lets the
        // window, and its member run, be deleted.
        const std::shared_ptr<kvr::AnalysisRun> started = run;
        const QPointer<Analyse> self(this);
        try {
            {
                // The block ends the checker's life before the threads start. Making it has
                // already built the run's line table, which the later checkers reuse.
                const std::unique_ptr<GEDCOMStrukturen> checker =
                    kvr::RunChecks::checkerFor(*started);
                checker->setVersionWarning(this);
                checker->CheckHeaderKurz();
            }
            // A notice may have let the user close the window: then nothing starts.
            if (!self || self->closed)
                return;
            // Comes before the start, so that a failure to open the status window finds no check
            // thread of this run started yet.
            showAnalyseStatus(started, geometry());
            if (const RunStarter& starter = runHooks().starter)
                starter(*started);
            else
                started->start(kvr::makeCheckThreads);
        } catch (...) {
            // A run that could not start (short of memory for the window's checks or the status
            // window) ends as failed before the notice: it is no longer running, here nor in the
            // status window, which closes with it.
            if (!started->finished()) {
                // Skipped for a run that has already finished, which must not have its result
                // overwritten with a failure.
                started->stop();
                started->markFinished(true);
            }
            if (self && !self->closed)
                showRunCancelled();
            // Passed on so that the surrounding guard still learns of the error after the state
            // has been put right.
            throw;
        }
    });
}

void Analyse::RadioButton1_Action() {
    kvr::guarded(QStringLiteral("Analyse/RadioButton1/Action"), [&] {
        const QPointer<Analyse> self(this);
        // The notice comes before the setting is changed: a user who closes the window while it
        // shows keeps the former release and starts no run.
        VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kToolTipGedcom55));
        if (!self || self->closed)
            return;
        kvr::editSettings([](kvr::Settings& state) { state.GEDCOM551 = false; });
        StartNewAnalyse();
    });
}

void Analyse::RadioButton2_Action() {
    kvr::guarded(QStringLiteral("Analyse/RadioButton2/Action"), [&] {
        kvr::editSettings([](kvr::Settings& state) { state.GEDCOM551 = true; });
        StartNewAnalyse();
    });
}

void Analyse::CheckBox1_Action() {
    kvr::guarded(QStringLiteral("Analyse/CheckBox1/Action"), [&] {
        const bool ticked = CheckBox1->isChecked();
        // Unticked gives 0; ticked gives 2 for row 2 and 1 for any other row, the empty one
        // included. It is stored before the steps below because StartNewAnalyse reads it from the
        // settings.
        const qint64 release = !ticked ? 0 : PopupMenu1->currentIndex() == 2 ? 2 : 1;
        kvr::editSettings([&](kvr::Settings& state) { state.GEDCOM_L_Release = release; });
        const QPointer<Analyse> self(this);
        // Either change of the box leads to GEDCOM 5.5.1 and to one new run. If that option is
        // already selected, setChecked would emit nothing, so the action is called directly;
        // otherwise the change of selection calls it.
        if (RadioButton2->isChecked())
            RadioButton2_Action();
        else
            RadioButton2->setChecked(true);
        // The start above can show notices, during which the window may be closed or deleted.
        if (!self || self->closed)
            return;
        PopupMenu1->setVisible(ticked);
    });
}

void Analyse::PushButton1_Action() {
    kvr::guarded(QStringLiteral("Analyse/PushButton1/Action"), [&] {
        VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kCustomTagsHint));
    });
}

void Analyse::PushButton2_Action() {
    kvr::guarded(QStringLiteral("Analyse/PushButton2/Action"), [&] {
        if (QWidget* window = HinweisGEDCOM_LInstance()) {
            window->show();
            window->raise();
            window->activateWindow();
        }
    });
}

// The open window or null; unlike AnalyseInstance it makes none.
Analyse* openAnalyse() {
    return openWindow();
}

Analyse* AnalyseInstance() {
    // A reference, so that the assignment below reaches the stored pointer and later calls find
    // the same window.
    QPointer<Analyse>& window = openWindow();
    if (!window) {
        window = new Analyse;
        window->show();
    }
    return window;
}
