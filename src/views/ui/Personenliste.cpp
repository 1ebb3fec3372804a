/*
 * Shows the surnames of a document with their person counts beside a column of given names, and
 * moves through them by scroll bar, wheel, letter buttons and filter. The constructor makes the
 * controller and the controls, then Event_Open() lets the controller build the surname index. The
 * end of that build and the tick of Timer1 come in either order; the later one runs
 * completeBuild(). Changed() draws the rows in view into PL_NachnamenPicture, and Canvas1_Paint()
 * copies that picture to the screen, so new rows show after Changed() has run. NoChange holds back
 * the redraws that moves of ScrollBar1 would cause during a rebuild.
 */
#include "views/ui/Personenliste.h"

#include "app/MainWindowAccess.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/TimerTick.h"
#include "core/ui/Anchors.h"
#include "core/ui/BusyWheel.h"
#include "core/ui/CaptionFit.h"
#include "core/ui/CloseKeys.h"
#include "core/ui/KeyText.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowFrame.h"
#include "core/ui/WindowRoom.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"
#include "preferences/ui/WindowGeometry.h"
#include "views/ColumnSplitter.h"
#include "views/LetterButtons.h"
#include "views/PersonListState.h"
#include "views/SurnameIndexController.h"
#include "views/SurnameRows.h"
#include "views/ui/DateBox.h"
#include "views/ui/ListCanvas.h"
#include "views/ui/PersonenlisteLook.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using kvr::ui::LockBottom;
using kvr::ui::LockLeft;
using kvr::ui::LockRight;
using kvr::ui::LockTop;

constexpr unsigned kLeftTop = LockLeft | LockTop;

using personenliste::kBand;
using personenliste::kListBackground;
using personenliste::kText;
using personenliste::listFont;

/// A wheel step of one row.
constexpr int kWheelStep = 120;

/// The letter buttons in the order the window makes them, between Canvas1's wheel and
/// ScrollBar1; 15 and 20 come later, above the others.
constexpr std::array<int, 29> kEarlyLetters = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                               10, 11, 12, 13, 14, 16, 17, 18, 19, 21,
                                               22, 23, 29, 30, 24, 25, 26, 27, 28};

/// The design rectangle of letter button index: two rows of 16 columns, 19 px apart. "Sch"
/// (20) is twice as wide and takes two columns of the second row, so "St" and the letters after
/// it stand one column further right.
QRect letterRect(int index) {
    // Index 19 stands in column 3 at x = 57. Index 20 follows in column 4 at x = 76 and is 40 px
    // wide, so 21 takes column 6 at x = 114. Index 30 ends the row in column 15 at x = 285, right
    // below index 15.
    constexpr int kSch = 20;
    const int row = index < 16 ? 0 : 1;
    const int column = index < 16 ? index : index <= kSch ? index - 16 : index - 15;
    return QRect(19 * column, 19 * row, index == kSch ? 40 : 20, 20);
}

/// The program's own font at size pixels.
QFont systemFont(int size, bool bold = false) {
    QFont font = QApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// Brings a 64-bit row number into the range a scroll bar can hold: -1 becomes 0, and a number
// beyond the largest int becomes that int instead of wrapping round.
int toScrollValue(qint64 value) {
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

// The one window instance() hands out. The QPointer turns null by itself when the window is
// destroyed, so the next request makes a new one.
QPointer<Personenliste>& openWindow() {
    static QPointer<Personenliste> window;
    return window;
}

} // namespace

// The summaries version is read through document_, since the parameter has been moved from by
// then; document_ must therefore be declared before shownSummaries_ in the class.
Personenliste::Personenliste(std::shared_ptr<const kvr::Document> document)
    : QWidget(nullptr, Qt::Window), document_(std::move(document)),
      shownSummaries_(document_->summariesVersion()) {
    setObjectName(QStringLiteral("Personenliste"));
    kvr::ui::setSecondaryWindowFrame(this, QSize(kWidth, kMinimumHeight), QSize(kWidth, kHeight));
    setWindowTitle(QStringLiteral("Personenliste"));

    controller_ = new kvr::SurnameIndexController(*document_, *this, this);
    // Connected before Event_Open() starts the first build, so that its end is not missed.
    connect(controller_, &kvr::SurnameIndexController::buildEnded, this,
            &Personenliste::onBuildEnded);
    // The order counts: openHandlers() gives captions and fonts to controls that must exist, and
    // Event_Open() moves the same controls and starts the build.
    CreateControls();
    openHandlers();
    new kvr::ui::CloseKeys(this);
    kvr::guarded(QStringLiteral("Personenliste/Open"), [&] { Event_Open(); });
}

Personenliste::~Personenliste() = default;

// Makes the controls at their design rectangles. Siblings made later lie above earlier ones, so
// the order of creation is also the stacking order; moving a block can hide a control or take the
// pointer from it.
void Personenliste::CreateControls() {
    anchors_ = new kvr::ui::Anchors(this, QSize(kWidth, kHeight));

    Canvas1 = new ListCanvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    anchors_->add(Canvas1, {12, 58, 142, 437}, kLeftTop | LockBottom);
    Canvas1->paint = [this](QPainter& painter) { Canvas1_Paint(painter); };
    Canvas1->wheel = [this](QWheelEvent& event) { Canvas1_MouseWheel(event); };
    Canvas1->entered = [this] { takeFocusFromPointer(Canvas1); };
    Canvas1->released = [this](const QMouseEvent& event) { Canvas1_MouseUp(event); };

    // The splitter lies on the window, above Canvas1, so that its part beyond the surname
    // list stays visible and takes the pointer.
    Canvas3 = new ListCanvas(this);
    Canvas3->setObjectName(QStringLiteral("Canvas3"));
    anchors_->add(Canvas3, {152, 58, 5, 437}, kLeftTop);
    Canvas3->entered = [this] { Canvas3_MouseEnter(); };
    Canvas3->left = [this] { Canvas3_MouseExit(); };
    Canvas3->pressed = [this](const QMouseEvent& event) { Canvas3_MouseDown(event); };
    Canvas3->moved = [this](const QMouseEvent& event) { Canvas3_MouseDrag(event); };
    Canvas3->released = [this](const QMouseEvent& event) { Canvas3_MouseUp(event); };

    Separator1 = new QFrame(Canvas3);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::VLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    separatorAnchors_ = new kvr::ui::Anchors(Canvas3, this, QSize(kWidth, kHeight));
    separatorAnchors_->add(Separator1, {153, 58, 5, 437}, kLeftTop | LockBottom);

    ProgressWheel1 = new kvr::ui::BusyWheel(this);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    anchors_->add(ProgressWheel1, {70, 78, 20, 20}, kLeftTop);

    BuchstabenGroup = new QButtonGroup(this);
    for (int index : kEarlyLetters)
        createLetterButton(index);

    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    anchors_->add(ScrollBar1, {0, 58, 10, 437}, kLeftTop | LockBottom);

    Canvas2 = new ListCanvas(this);
    Canvas2->setObjectName(QStringLiteral("Canvas2"));
    anchors_->add(Canvas2, {152, 78, 145, 417}, kLeftTop | LockRight | LockBottom);
    // Without tracking, moves would come only while a button is held, and Canvas2_MouseMove()
    // could not follow a pointer that merely hovers.
    Canvas2->setMouseTracking(true);
    Canvas2->paint = [this](QPainter& painter) { Canvas2_Paint(painter); };
    Canvas2->wheel = [this](QWheelEvent& event) { Canvas2_MouseWheel(event); };
    Canvas2->entered = [this] { Canvas2_MouseEnter(); };
    Canvas2->left = [this] { Canvas2_MouseExit(); };
    Canvas2->pressed = [this](const QMouseEvent& event) { Canvas2_MouseDown(event); };
    Canvas2->moved = [this](const QMouseEvent& event) { Canvas2_MouseMove(event); };
    Canvas2->released = [this](const QMouseEvent& event) { Canvas2_MouseUp(event); };

    ScrollBar2 = new QScrollBar(Qt::Vertical, this);
    ScrollBar2->setObjectName(QStringLiteral("ScrollBar2"));
    anchors_->add(ScrollBar2, {294, 58, 10, 425}, LockTop | LockRight | LockBottom);
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        // With tracking on, valueChanged comes while the slider is still being dragged, so the
        // rows follow it before it is let go.
        bar->setTracking(true);
        bar->setFocusPolicy(Qt::StrongFocus);
    }

    StaticText1 = new QLabel(QStringLiteral("Nachname:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setFont(systemFont(13, true));
    StaticText1->setAutoFillBackground(true);
    StaticText1->setEnabled(false);
    anchors_->add(StaticText1, {160, 58, 138, 20}, kLeftTop | LockRight);

    alle = new QToolButton(this);
    alle->setObjectName(QStringLiteral("alle"));
    alle->setText(QStringLiteral("alle"));
    alle->setFocusPolicy(Qt::NoFocus);
    anchors_->add(alle, {0, 38, 40, 20}, kLeftTop);

    Box = new DateBox(this);
    Box->setObjectName(QStringLiteral("Box"));
    anchors_->add(Box, {50, 192, 160, 16}, kLeftTop);
    // The pointer passes through the box, so that showing it never takes the pointer off the
    // given-name list.
    Box->setAttribute(Qt::WA_TransparentForMouseEvents);
    Box->hide();

    Datum = new QLabel(QStringLiteral("88.88.8888 - 88.88.8888"), Box);
    Datum->setObjectName(QStringLiteral("Datum"));
    Datum->setTextFormat(Qt::PlainText);
    Datum->setFont(systemFont(10));
    Datum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Datum->setGeometry(5, 2, 150, 12);
    QPalette datumPalette = Datum->palette();
    datumPalette.setColor(QPalette::WindowText, kText);
    Datum->setPalette(datumPalette);

    // Made after the box and the other letters, so these two lie above them where they overlap:
    // the rectangles are 19 px apart but 20 px wide.
    createLetterButton(15);
    createLetterButton(20);

    Suchbutton = new QToolButton(this);
    Suchbutton->setObjectName(QStringLiteral("Suchbutton"));
    Suchbutton->setText(QStringLiteral("Vorname:"));
    Suchbutton->setFocusPolicy(Qt::NoFocus);
    Suchbutton->setPopupMode(QToolButton::InstantPopup);
    Suchbutton->setMenu(new QMenu(Suchbutton));
    anchors_->add(Suchbutton, {39, 38, 113, 20}, kLeftTop);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    // One tick for each start: Timer1_Action() either completes the build or leaves the rest to
    // onBuildEnded(), so no repeated polling is needed.
    Timer1->setSingleShot(true);

    resizeEnd_ = new QTimer(this);
    resizeEnd_->setObjectName(QStringLiteral("ResizeEndTimer"));
    resizeEnd_->setInterval(kResizeEndMs);
    resizeEnd_->setSingleShot(true);

    TextField1 = new QLineEdit(this);
    TextField1->setObjectName(QStringLiteral("TextField1"));
    anchors_->add(TextField1, {152, 38, 152, 20}, kLeftTop);

    // The tab chain runs through the two scroll bars to the filter field; the buttons and canvases
    // take no focus from Tab.
    setTabOrder(ScrollBar1, ScrollBar2);
    setTabOrder(ScrollBar2, TextField1);

    connect(BuchstabenGroup, &QButtonGroup::idClicked, this, &Personenliste::Buchstaben_Action);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &Personenliste::ScrollBar1_ValueChanged);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &Personenliste::ScrollBar2_ValueChanged);
    connect(resizeEnd_, &QTimer::timeout, this, &Personenliste::Event_Resized);
    connect(alle, &QToolButton::clicked, this, &Personenliste::alle_Action);
    connect(Suchbutton->menu(), &QMenu::triggered, this,
            [this](QAction* action) { Suchbutton->setText(action->text()); });
    connect(Timer1, &QTimer::timeout, this, &Personenliste::Timer1_Action);
    // Lets eventFilter() see the keys of the field before the field itself does.
    TextField1->installEventFilter(this);
}

// The index serves as place, caption, group id and array slot alike. The group passes the id to
// Buchstaben_Action(), so the four must stay the same number. The button stays disabled until the
// index shows which letters have surnames.
void Personenliste::createLetterButton(int index) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("Buchstaben%1").arg(index));
    button->setText(kvr::letterCaption(index));
    button->setFont(systemFont(13));
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(false);
    anchors_->add(button, letterRect(index), kLeftTop);
    BuchstabenGroup->addButton(button, index);
    buchstaben_[std::size_t(index)] = button;
}

void Personenliste::openHandlers() {
    StaticText1->clear();
    alle->setFont(systemFont(9));
    alle->setText(kvr::currentText(kvr::entry::kAll));
    const QString givenNames = kvr::currentText(kvr::entry::kGivenNames);
    Suchbutton->menu()->addAction(givenNames);
    Suchbutton->setFont(systemFont(9));
    Suchbutton->setText(givenNames);
    // After both captions and fonts are set, because the widths are measured from them.
    fitFilterRow();
    Datum->setText(QStringLiteral("-"));
    // Gives the right scroll bar the height of the left one: by the design rectangles 425 becomes
    // 437.
    const QRect namesBar = ScrollBar2->geometry();
    anchors_->relocate(ScrollBar2,
                       QRect(namesBar.x(), namesBar.y(), namesBar.width(), ScrollBar1->height()));
    TextField1->setFocus();
    TextField1->clear();
    TextField1->setFont(systemFont(9));
}

void Personenliste::fitFilterRow() {
    // A caption wider than "alle" widens it; the given-name button moves past it, giving up the
    // room its own caption does not need, and the field beside it gives up the rest.
    QRect all = alle->geometry();
    // By the design rectangles, an "alle" caption needing 52 px gives grown = 12, and the button
    // covers x = 0 to 51. The given-name button then starts at 51 instead of 39 and shrinks from
    // 113 to 101 px. If its caption needs 110 px it ends at 160, and the field starts at 161
    // instead of 152.
    const int grown = std::max(0, kvr::ui::captionWidth(alle) - all.width());
    all.setWidth(all.width() + grown);
    anchors_->relocate(alle, all);
    QRect filter = Suchbutton->geometry();
    // setLeft() keeps the right edge and so narrows the button; the next line widens it again as
    // far as its caption needs. The field below is narrowed the same way, its right edge staying
    // in place.
    filter.setLeft(filter.left() + grown);
    filter.setWidth(std::max(filter.width(), kvr::ui::captionWidth(Suchbutton)));
    anchors_->relocate(Suchbutton, filter);
    QRect field = TextField1->geometry();
    field.setLeft(std::max(field.left(), filter.right() + 1));
    anchors_->relocate(TextField1, field);
}

// Brings the window to its stored splitter position and starts the first build. The row height,
// the geometry and the page step are settled here in that order, since the later ones are computed
// from the earlier ones.
void Personenliste::Event_Open() {
    kvr::PersonListState& state = kvr::personListState();
    kvr::windowFlags().PersonenlisteOffen = true;
    Local = VariablenUndMethoden::MyNewPicture(1, 1);
    if (!Local.isNull())
        LocalFont = listFont(state.ListenSchriftgroesse);
    // From here rowHeight() gives 13 + 5 = 18. It has to stand before the build and the page step,
    // which count in rows.
    state.ListenSchriftgroesse = 13;

    // A stored splitter position outside 0 to 32000 is pulled to the nearer end, which also keeps
    // the sums below within int.
    const int p = int(std::clamp<qint64>(state.ListenTrennerPosition, 0, 32000));
    // Comes before the controls are placed: a minimum above the present width widens the window at
    // once, and the width of Canvas2 is taken from width() below. The minimum is capped so that it
    // cannot exceed the maximum width.
    setMinimumWidth(int(std::min<qint64>(kvr::personListMinimumWidth(p), maximumWidth())));
    anchors_->relocate(Canvas3, QRect(p, Canvas3->y(), Canvas3->width(), Canvas3->height()));
    separatorAnchors_->relocate(Separator1,
                                QRect(p, Canvas3->y(), Separator1->width(), Separator1->height()));
    const QRect label = StaticText1->geometry();
    anchors_->relocate(StaticText1, QRect(p + 5, label.y(), label.width(), label.height()));
    // The given names begin where the 5 px splitter ends. With p = 152 the splitter covers 152 to
    // 156 and Canvas2 starts at 157, reaching to the left edge of ScrollBar2's width at the
    // window's right.
    const int namesLeft = p + 5;
    anchors_->relocate(Canvas2,
                       QRect(namesLeft, Canvas2->y(), width() - namesLeft - ScrollBar2->width(),
                             Canvas2->height()));
    // The surname canvas runs 4 px under the splitter. With p = 152 and a 10 px scroll bar it is
    // 144 px wide, and from x = 12 it reaches 155, so no gap opens between the two.
    anchors_->relocate(
        Canvas1, QRect(Canvas1->x(), Canvas1->y(), p - ScrollBar1->width() + 2, Canvas1->height()));

    setWindowTitle(kvr::currentText(kvr::entry::kPersonList));
    controller_->AufbauUmlaut();
    // A page is the number of whole rows that fit: a bar of 437 px with rows of 18 px gives 24.
    ScrollBar1->setPageStep(int(std::trunc(ScrollBar1->height() / rowHeight())));
    Changed(0);
    setFocus();
    // Never placed by the user, the list leaves the main window's buttons in sight.
    kvr::placeBesideWhileUnsaved(this, kFensternummer, kvr::mainWindowAccess().frameRect());
}

// True when nothing is left to do. The controller's build alone is not enough: the completion may
// still wait for the tick of Timer1, or for the build's end after that tick.
bool Personenliste::AufbauBeendet() const {
    return controller_->AufbauBeendet() && !completionWaiting_ && !Timer1->isActive();
}

// The tick of startCompletionTimer(). If the build has already ended it is completed here;
// otherwise the flag hands the completion to onBuildEnded().
void Personenliste::Timer1_Action() {
    completionTick([this] {
        ProgressWheel1->show();
        if (controller_->AufbauBeendet())
            completeBuild();
        else
            completionWaiting_ = true;
    });
}

// Runs one step of the completion, from the timer or from onBuildEnded(), with the same clean-up
// on failure. The caller must stop on false, as the lists were then not completed.
bool Personenliste::completionTick(const std::function<void()>& step) {
    // A completion that fails ends the wait: the timer stops and the wheel with it, before the
    // one notice.
    return kvr::guardedTick(*Timer1, QStringLiteral("Personenliste/Timer1/Action"), step, [this] {
        completionWaiting_ = false;
        ProgressWheel1->hide();
    });
}

// The other half of the meeting with Timer1. If the build ends before the tick, completionWaiting_
// is still false and a successful build is left to the tick. The "alle" part comes second, so that
// NoChange is lifted after the scroll bar has been set for the new index.
void Personenliste::onBuildEnded() {
    // A failed build shows at once the empty list it left.
    if (completionWaiting_ || controller_->buildFailed()) {
        completionWaiting_ = false;
        if (!completionTick([this] { completeBuild(); }))
            return;
    }
    if (alleWaiting_) {
        alleWaiting_ = false;
        NoChange = false;
        Changed(0);
    }
}

// Turns the finished index into what the window shows. The steps depend on each other: the picture
// is needed to measure the count column, the font before the measuring, and the column width
// before Changed() draws.
void Personenliste::completeBuild() {
    // Stopped before any notice below: no tick comes while one is shown.
    Timer1->stop();
    const kvr::SurnameIndex& index = controller_->index();
    // The range is set before the value. A smaller range can itself move the value and so call
    // Changed() through valueChanged, unless NoChange is set.
    ScrollBar1->setRange(0, toScrollValue(kvr::surnameScrollRange(
                                index.size(), surnameCanvasHeight(), rowHeight())));
    // A build during which a shortage was told has failed with that one notice: it makes no
    // picture, which could only run short again.
    if (!controller_->shortageToldInBuild() && Canvas1->width() >= 1 && Canvas1->height() >= 1)
        PL_NachnamenPicture =
            VariablenUndMethoden::MyNewPicture(2 * Canvas1->width(), 2 * Canvas1->height());
    ScrollBar1->setValue(0);
    maxlaenge = 0;
    if (!PL_NachnamenPicture.isNull()) {
        // measureCountColumn() and Changed() both use NachnamenFont, so it must be set before
        // them.
        setSurnamePictureFont();
        measureCountColumn();
    } else if (!controller_->shortageToldInBuild()) {
        // One notice: a picture that found no memory has told its shortage.
        showNotice(kvr::currentText(kvr::entry::kDescendantsPictureFailed));
    }
    ScrollBar1->setValue(0);
    StaticText1->clear();
    // Replaces the state of every letter button, so none keeps its state from an earlier index.
    for (int button = 0; button < kvr::kLetterButtons; ++button)
        Buchstaben(button)->setEnabled(index.BS_Enabled[std::size_t(button)]);
    Changed(0);
    ProgressWheel1->hide();
}

// Sets maxlaenge, the right edge of the counts, from the sample text for the counts of the present
// index. A sample 20.6 px wide gives 23; Changed() then starts the surnames 3 px further right, at
// 26. Needs the picture, on whose resolution the text is measured, and must run again when the
// index or the font changes.
void Personenliste::measureCountColumn() {
    const QFontMetricsF metrics(NachnamenFont, &PL_NachnamenPicture);
    const double width =
        metrics.horizontalAdvance(kvr::countColumnSample(controller_->index().Personenzahl));
    maxlaenge = qint64(std::trunc(width + 3));
}

// Redraws the surname picture with row first at the top; first is a row number, not a pixel
// position. Does nothing while there is no picture. It redraws the rows in view from scratch, so
// callers need not know what was shown before.
void Personenliste::Changed(qint64 first) {
    kvr::guarded(QStringLiteral("Personenliste/Changed"), [&] {
        const kvr::SurnameIndex& index = controller_->index();
        // An empty index is drawn too: no row of an earlier one stays.
        if (PL_NachnamenPicture.isNull())
            return;
        const double row = rowHeight();
        QPainter painter(&PL_NachnamenPicture);
        painter.fillRect(PL_NachnamenPicture.rect(), kListBackground);
        painter.setFont(NachnamenFont);
        painter.setPen(kText);
        const QFontMetricsF metrics(NachnamenFont, &PL_NachnamenPicture);
        const double pictureWidth = PL_NachnamenPicture.width();
        // A surname is cut at as many characters as the picture has pixels: more never show.
        const qsizetype visibleCharacters = PL_NachnamenPicture.width();
        // Both ends are included. The range is worked out from the canvas height, not from the
        // picture, which may be twice as high.
        const kvr::RowRange rows = kvr::rowsInView(first, surnameCanvasHeight(), row, index.size());
        for (qsizetype i = rows.from; i <= rows.to; ++i) {
            // Rows are placed relative to the first one shown, but banded by their number in the
            // index, so a band moves along with its surname when scrolling. With from = 10 and
            // rows of 18 px, row 12 has its top at 36, is banded, and has its baseline at 36 +
            // 14.4 = 50.4.
            const double top = double(i - rows.from) * row;
            if (i % 2 == 0)
                painter.fillRect(QRectF(0, top, pictureWidth, row), kBand);
            const double baseline = top + 4 * row / 5;
            const qsizetype persons = index.Personenzahl.at(i);
            // Right-aligns the count at maxlaenge. The width taken off is that of
            // countPlacement(), while the text drawn is countText(); a change to one has to be
            // checked against the other.
            const double countLeft =
                double(maxlaenge) - metrics.horizontalAdvance(kvr::countPlacement(persons));
            painter.drawText(QPointF(countLeft, baseline), kvr::countText(persons));
            painter.drawText(QPointF(double(maxlaenge + 3), baseline),
                             index.PL_Nachnamenliste.at(i).left(visibleCharacters));
        }
        painter.end();
        Canvas1->update();
    });
}

// Copies the picture prepared by Changed() and lays the surname box over it. Without a picture the
// canvas shows the window colour; with one smaller than the canvas, the rest keeps the list's
// background.
void Personenliste::Canvas1_Paint(QPainter& painter) {
    kvr::guarded(QStringLiteral("Personenliste/Canvas1/Paint"), [&] {
        const QRect area = Canvas1->rect();
        if (PL_NachnamenPicture.isNull()) {
            painter.fillRect(area, palette().window());
        } else {
            painter.fillRect(area, kListBackground);
            painter.drawImage(QPoint(0, 0), PL_NachnamenPicture,
                              area.intersected(PL_NachnamenPicture.rect()));
        }
        if (!NachnamenBox.isNull()) {
            // NachnamenBoxPos is a row of the index, so the box scrolls with its surname: row 12
            // with the bar at 10 lies 2 rows down, at 36 px for rows of 18 px. A box above the
            // first row gets a negative top and is cut off.
            const double top =
                double(NachnamenBoxPos - std::max(0, ScrollBar1->value())) * rowHeight();
            painter.drawImage(QPointF(0, top), NachnamenBox);
        }
    });
}

void Personenliste::Canvas1_MouseWheel(QWheelEvent& event) {
    // Steps smaller than a row add up until they make one. A delta of -180 gives 180, which moves
    // one row down and keeps 60; a further -60 completes the next row. Division and remainder both
    // round towards zero, so upward turns work the same with negative numbers.
    wheelRemainder_ -= event.angleDelta().y();
    const int rows = wheelRemainder_ / kWheelStep;
    wheelRemainder_ %= kWheelStep;
    if (rows == 0)
        return;
    // A list that about fits does not move by wheel. With a canvas of 437 px and rows of 18 px,
    // fitting is 25.3, so 26 surnames stay still and 27 scroll.
    const double fitting = surnameCanvasHeight() / rowHeight() + 1;
    if (double(controller_->index().size() - 1) <= fitting)
        return;
    // Added in 64 bits, so that the sum cannot overflow before it is limited to the range of the
    // bar.
    const qint64 wanted = qint64(ScrollBar1->value()) + rows;
    const qint64 value =
        rows > 0 ? std::min<qint64>(wanted, ScrollBar1->maximum()) : std::max<qint64>(wanted, 0);
    ScrollBar1->setValue(toScrollValue(value));
}

// Called by the bar itself and by code that sets its value. While NoChange is set the value moves
// without a redraw, and whoever clears the flag has to call Changed().
void Personenliste::ScrollBar1_ValueChanged(int value) {
    if (!NoChange)
        Changed(value);
}

// Moves the scroll bar and leaves the drawing to its valueChanged. Button 0 goes to the top
// without a search; for the others the bar limits the row to its maximum, so a surname near the
// end may appear below the top row.
void Personenliste::Buchstaben_Action(int button) {
    kvr::guarded(QStringLiteral("Personenliste/Buchstaben/Action"), [&] {
        if (button == 0) {
            ScrollBar1->setValue(0);
            return;
        }
        const qsizetype found = kvr::firstSurnameWith(controller_->index().PL_Nachnamenliste,
                                                      kvr::letterCaption(button));
        ScrollBar1->setValue(toScrollValue(found));
    });
}

// Builds the whole index again. Both flags are set before the call, because the build may end
// within it: onBuildEnded() then clears alleWaiting_ and has already redrawn. The check afterwards
// covers a build that is done without that having happened, and otherwise onBuildEnded() finishes
// later.
void Personenliste::alle_Action() {
    kvr::guarded(QStringLiteral("Personenliste/alle/Action"), [&] {
        NoChange = true;
        alleWaiting_ = true;
        controller_->AufbauUmlaut();
        if (alleWaiting_ && controller_->AufbauBeendet()) {
            alleWaiting_ = false;
            NoChange = false;
            Changed(0);
        }
    });
}

void Personenliste::followIndex() {
    kvr::guarded(QStringLiteral("Personenliste/followIndex"), [&] {
        // The same limit as in instance(): with fewer than two entries the list neither opens nor
        // stays open.
        if (document_->Personendaten().size() < 2) {
            close();
            return;
        }
        // An edit that changed no summary (a place, a date's line, a level written wrong)
        // leaves what the list shows as it is.
        if (document_->summariesVersion() == shownSummaries_)
            return;
        // Noted before the rebuild, so that a further call with the same version returns above
        // instead of building again.
        shownSummaries_ = document_->summariesVersion();
        // The rows of the chosen surname name persons by their numbers before the edit.
        liste.clear();
        AngezeigtePerson = 0;
        alle_Action();
    });
}

// Runs the filter and then makes up for a completion it cancelled. stopCompletionTimer() records
// such a cancellation in completionDropped_; without the part after the search the wheel would go
// on turning and the counts would keep an old column width.
void Personenliste::filter() {
    {
        // The filter runs at once on this thread: the busy cursor shows until it is done.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on leaving the inner block, also when the search throws, and before
        // the redraw below.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        controller_->suchen();
    }
    if (!completionDropped_)
        return;
    // The filter stopped the build the timer waited for: the count column is measured on the
    // filter's index instead, and the wheel stops.
    completionDropped_ = false;
    if (!PL_NachnamenPicture.isNull())
        measureCountColumn();
    ProgressWheel1->hide();
    Changed(ScrollBar1->value());
}

// Starts the filter on the key codes below and returns true, which keeps the key from the field.
// Other keys, and those without text, return false and reach the field as usual.
bool Personenliste::TextField1_KeyDown(const QKeyEvent& event) {
    const QString key = kvr::ui::keyText(event);
    if (key.isEmpty())
        return false;
    const char16_t code = key.front().unicode();
    if (code == 10 || code == 13 || code == 3) {
        filter();
        return true;
    }
    return false;
}

bool Personenliste::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TextField1 && event->type() == QEvent::KeyPress)
        return TextField1_KeyDown(*static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void Personenliste::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // Enabled first, because a disabled field cannot take the focus.
    TextField1->setEnabled(true);
    if (filterHadFocus_)
        TextField1->setFocus();
    filterHadFocus_ = false;
}

void Personenliste::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Disabling the field takes its focus; the pointer's return gives it back.
    filterHadFocus_ = TextField1->hasFocus();
    TextField1->setEnabled(false);
}

void Personenliste::takeFocusFromPointer(QWidget* canvas) {
    // Text being typed into the filter field keeps its focus.
    if (!TextField1->hasFocus())
        canvas->setFocus();
}

// Runs the closing steps once: closing_ is set by Event_Close(), so a second close event is merely
// accepted. The build and the timers stop before the position is stored.
void Personenliste::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        Event_CancelClose();
        Event_Close();
    }
    event->accept();
}

// Stops whatever could still call back into the window. Both waiting flags are cleared too, so
// that a late end of the build neither completes nor redraws a list being closed.
void Personenliste::Event_CancelClose() {
    controller_->stopBuild();
    Timer1->stop();
    resizeEnd_->stop();
    completionWaiting_ = false;
    alleWaiting_ = false;
}

void Personenliste::Event_Close() {
    // From here instance() no longer hands out this window, even if it still exists, and makes a
    // new one instead.
    closing_ = true;
    kvr::storeWindowPosition(*this, kFensternummer);
    kvr::windowFlags().PersonenlisteOffen = false;
}

// Pixels per row in the surname list, 5 more than the font size: 18 for size 13. Drawing, scroll
// range, page step and wheel share it, so they stay in step when the size changes.
double Personenliste::rowHeight() {
    return double(kvr::personListState().ListenSchriftgroesse + 5);
}

// Empties the given-name column. With repaint false the old picture stays on the screen until the
// caller, for instance through repaintLists(), has the canvas painted again.
void Personenliste::dropGivenNamePicture(bool repaint) {
    PL_VornamenPicture = QImage();
    // The emptied column lists nobody: hover and clicks find no person of the old rows.
    liste.clear();
    if (repaint)
        Canvas2->update();
}

void Personenliste::dropSurnameBox() {
    NachnamenBox = QImage();
}

void Personenliste::clearCaption() {
    StaticText1->clear();
}

void Personenliste::setSurnameScrollPosition(qint64 position) {
    ScrollBar1->setValue(toScrollValue(position));
}

// Lowering the maximum below the present value pulls the value down with it: at 40, a maximum of
// 30 moves the bar to 30 and redraws through valueChanged unless NoChange is set.
void Personenliste::setSurnameScrollMaximum(qint64 maximum) {
    ScrollBar1->setRange(0, toScrollValue(maximum));
}

void Personenliste::setGivenNameScrollPosition(qint64 position) {
    ScrollBar2->setValue(toScrollValue(position));
}

// Width of text in LocalFont, measured for the picture Local. If Event_Open() got no picture, the
// measuring goes on without a device, so callers still receive a width.
double Personenliste::widthOnLocal(const QString& text) {
    if (Local.isNull())
        return QFontMetricsF(LocalFont).horizontalAdvance(text);
    return QFontMetricsF(LocalFont, &Local).horizontalAdvance(text);
}

void Personenliste::setPosIndexnummer(qint64 width) {
    PosIndexnummer = width;
}

// Numbers that name no letter button are ignored, which keeps the access to the buttons within
// range.
void Personenliste::setLetterButtonEnabled(int button, bool enabled) {
    if (kvr::isLetterButton(button))
        Buchstaben(button)->setEnabled(enabled);
}

QString Personenliste::filterText() {
    return TextField1->text();
}

void Personenliste::setNoChange(bool noChange) {
    NoChange = noChange;
}

double Personenliste::surnameCanvasHeight() {
    return double(Canvas1->height());
}

// Makes the picture at the exact size of the canvas, unlike completeBuild(), which doubles it. The
// former picture is replaced even on failure; on false there is none, and Changed() draws nothing.
bool Personenliste::newSurnamePicture() {
    PL_NachnamenPicture = VariablenUndMethoden::MyNewPicture(Canvas1->width(), Canvas1->height());
    return !PL_NachnamenPicture.isNull();
}

void Personenliste::setSurnamePictureFont() {
    NachnamenFont = listFont(kvr::personListState().ListenSchriftgroesse);
}

void Personenliste::repaintLists() {
    Canvas1->update();
    Canvas2->update();
}

void Personenliste::showNotice(const QString& text) {
    VariablenUndMethoden::Hinweis(text);
}

// The tick comes from the event loop, after the caller has returned. Starting again while a tick
// is pending replaces it, so one tick follows.
void Personenliste::startCompletionTimer() {
    Timer1->start();
}

// Cancels a pending completion. Whether there was one is noted before the timer and flag are
// reset, and an earlier note is kept, so that two calls in a row do not lose it; filter() reads
// and clears it.
void Personenliste::stopCompletionTimer() {
    completionDropped_ = completionDropped_ || completionWaiting_ || Timer1->isActive();
    Timer1->stop();
    completionWaiting_ = false;
    alleWaiting_ = false;
}

// Gives the open window or a new hidden one, and null when typing could not be taken in or the
// document has too few persons. The typing is taken in before the document is fetched, so the
// order must stay. A window that is closing does not count as open.
Personenliste* Personenliste::instance() {
    QPointer<Personenliste>& window = openWindow();
    if (window && !window->closing_)
        return window;
    if (!kvr::mainWindowAccess().takeInTyping())
        return nullptr;
    std::shared_ptr<kvr::Document> document = kvr::mainWindowAccess().document();
    if (!document || document->Personendaten().size() < 2)
        return nullptr;
    kvr::ui::holdWindowRoom();
    window = new Personenliste(std::move(document));
    return window;
}

// Like instance(), but a window whose last build failed builds again, so asking for the list once
// more serves as a retry. A build still running is left alone.
Personenliste* Personenliste::requested() {
    Personenliste* window = instance();
    if (window && window->controller_->AufbauBeendet() && window->controller_->buildFailed())
        window->alle_Action();
    return window;
}
