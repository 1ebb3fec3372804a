/*
 * Builds the main window and puts its texts in place. A stacked widget holds the list page
 * (toolbar, record buttons, tree list) and the loading page (progress bar, wheel, cancel hint).
 * CreateControls() makes the widgets with first captions and connects them; openControls() then
 * sets the texts of the language in force, and each toolbar caption it changes leads to
 * layoutToolbar(), which fits the columns to the new widths. Window1Instance() runs these steps in
 * order and keeps track of the one open window.
 */
#include "app/ui/Window1.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/ui/App.h"
#include "core/TextEntries.h"
#include "core/ui/Anchors.h"
#include "core/ui/BusyWheel.h"
#include "core/ui/PlainText.h"
#include "i18n/CurrentText.h"
#include "i18n/LanguageTable.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <utility>

using kvr::ui::Anchors;
using kvr::ui::LockBottom;
using kvr::ui::LockLeft;
using kvr::ui::LockRight;
using kvr::ui::LockTop;

namespace {

// The page size that the rectangles given to the anchors refer to: the list at (20, 90), 616 by
// 412, leaves 20 pixels free at the right (656 - 636) and at the bottom (522 - 502). It is also
// the least width of the window while no toolbar column is widened.
constexpr QSize kDesignSize(656, 522);
constexpr unsigned kLockLeftTopRight = LockLeft | LockTop | LockRight;

QLabel* makeLabel(QWidget* page, const char* name, int pointSize, bool multiLine) {
    auto* label = new QLabel(page);
    label->setObjectName(QLatin1String(name));
    // Left to itself, a QLabel treats text that looks like markup as rich text; captions are to
    // appear letter for letter.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(multiLine);
    label->setAutoFillBackground(true);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    return label;
}

// The toolbar: five columns of a button over its caption from the left edge, then the help
// button and the record buttons.
constexpr int kToolbarLeft = 20;
constexpr int kToolbarGap = 10;
constexpr int kToolColumnWidth = 44;
constexpr int kToolButtonTop = 13;
constexpr int kToolButtonHeight = 44;
constexpr int kCaptionTop = 63;
constexpr int kCaptionHeight = 15;
/// Room beside a caption's text so that no letter touches the column's edge.
constexpr int kCaptionPadding = 4;
/// Where the help button and the record buttons stand when every column has its design width.
constexpr int kHelpButtonLeft = 291;
// The help button is 25 wide and ends at 316, which leaves 10 pixels before the record buttons.
constexpr int kRecordButtonsLeft = 326;
// 20 + 5 * 44 + 4 * 10 = 280, the right edge of the fifth column at design widths. layoutToolbar()
// measures from here how far wider columns push the rest.
constexpr int kDesignToolbarRight = kToolbarLeft + 5 * kToolColumnWidth + 4 * kToolbarGap;
/// The record buttons, three to a row of 22 pixels, by RecordType; they are made in two groups,
/// before and after the list, which sets their stacking and the order of the page's children.
constexpr int kRecordButtonsPerRow = 3;
constexpr std::array kRecordButtonsBeforeList{kvr::RecordType::LOC,  kvr::RecordType::SUBN,
                                              kvr::RecordType::SUBM, kvr::RecordType::SOUR,
                                              kvr::RecordType::NOTE, kvr::RecordType::REPO};
constexpr std::array kRecordButtonsAfterList{kvr::RecordType::OBJE, kvr::RecordType::FAM,
                                             kvr::RecordType::INDI};
static_assert(kvr::eachRecordTypeOnce(kRecordButtonsBeforeList, kRecordButtonsAfterList),
              "every record type needs its button in one of the two groups, once");
/// The tooltip entry of each record button.
constexpr auto kRecordButtonTips = kvr::byRecordType<qsizetype>({
    {kvr::RecordType::FAM, kvr::entry::kToolTipFamilyRecord},
    {kvr::RecordType::INDI, kvr::entry::kToolTipIndividualRecord},
    {kvr::RecordType::OBJE, kvr::entry::kToolTipMultimediaRecord},
    {kvr::RecordType::NOTE, kvr::entry::kToolTipNoteRecord},
    {kvr::RecordType::REPO, kvr::entry::kToolTipRepositoryRecord},
    {kvr::RecordType::SOUR, kvr::entry::kToolTipSourceRecord},
    {kvr::RecordType::SUBM, kvr::entry::kToolTipSubmitterRecord},
    {kvr::RecordType::SUBN, kvr::entry::kToolTipSubmissionRecord},
    {kvr::RecordType::LOC, kvr::entry::kToolTipLocationRecord},
});

QToolButton* makeToolButton(QWidget* page, const char* name) {
    auto* button = new QToolButton(page);
    button->setObjectName(QLatin1String(name));
    // A click on the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(32, 32));
    return button;
}

/// The width of a toolbar column: its caption's text in the caption's font, the button's icon
/// and margins as its style sizes them, and never less than the design width.
int toolColumnWidth(const QToolButton* button, const QLabel* caption) {
    const QMargins margins = caption->contentsMargins();
    const int captionWidth = QFontMetrics(caption->font()).horizontalAdvance(caption->text()) +
                             margins.left() + margins.right() + 2 * caption->margin() +
                             kCaptionPadding;
    // With zero margins, a caption 60 pixels wide asks for 60 + 4 = 64 and gets it if the button
    // needs no more; a caption of 30 asks for 34 and the column stays at 44.
    return std::max({kToolColumnWidth, captionWidth, button->sizeHint().width()});
}

} // namespace

// The document is the one programDocument() hands out, not a fresh one, so the settings of the
// last file are reset here. document_ has to be set before CreateControls(), which builds the
// list's model on it.
Window1::Window1() : document_(programDocument()) {
    // A new window starts without a file of its own; the lines stay until its opening.
    document_->setKodierung(QString());
    document_->setSaveTarget(QString());
    document_->setContentsChanged(false);
    // Closing also deletes the window, so a plain pointer to it must not be kept beyond that;
    // Window1Instance() notices the deletion through its QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Kalvora"));
    // With CustomizeWindowHint the title bar gets just the parts named here, which leaves out the
    // maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The width is a first value; layoutToolbar() raises it when captions need wider columns.
    setMinimumSize(656, 64);
    setMaximumSize(32000, 32000);
    resize(kDesignSize);
    // Asks the window system for the keys held at this moment, whereas keyboardModifiers() would
    // report the state as of the last event handled. Being a member, the function can be replaced.
    heldModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    CreateControls();
    prepareCommands();
    // After the edit that changed them, once the edit's own steps have ended.
    connect(document_.get(), &kvr::Document::indexChanged, this, &Window1::followIndex,
            Qt::QueuedConnection);
}

// The widgets get Qt parents, which delete them, so the members are plain pointers. The order of
// creation matters: siblings made later lie above earlier ones.
void Window1::CreateControls() {
    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    setCentralWidget(PagePanel1);
    auto* listPage = new QWidget(PagePanel1);
    auto* loadingPage = new QWidget(PagePanel1);
    PagePanel1->addWidget(listPage);
    PagePanel1->addWidget(loadingPage);
    PagePanel1->setCurrentIndex(0);
    auto* anchors = new Anchors(PagePanel1, kDesignSize);

    StaticText5 = makeLabel(listPage, "StaticText5", 10, false);
    StaticText4 = makeLabel(listPage, "StaticText4", 10, false);
    StaticText3 = makeLabel(listPage, "StaticText3", 10, false);
    StaticText2 = makeLabel(listPage, "StaticText2", 10, false);
    StaticText1 = makeLabel(listPage, "StaticText1", 10, false);
    // These captions give the first layoutToolbar() something to measure; openControls() replaces
    // them.
    StaticText1->setText(QStringLiteral("Header"));
    StaticText2->setText(QStringLiteral("Analyse"));
    StaticText3->setText(QStringLiteral("Convert"));
    StaticText4->setText(QStringLiteral("Personen"));
    StaticText5->setText(QStringLiteral("Suchen"));

    RecordButtons = new QButtonGroup(this);
    RecordButtons->setObjectName(QStringLiteral("RecordButton"));
    // index is the RecordType's number and serves as the group id, the end of the object name and
    // the place in recordButtons_. The caption is the record type's name and stays the same in
    // each language; the tooltip is what gets translated.
    const auto makeRecordButton = [&](int index) {
        auto* button = new QPushButton(listPage);
        button->setObjectName(QStringLiteral("RecordButton") + QString::number(index));
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(kvr::recordTypeName(kvr::RecordType(index)));
        RecordButtons->addButton(button, index);
        recordButtons_[std::size_t(index)] = button;
    };
    for (kvr::RecordType type : kRecordButtonsBeforeList)
        makeRecordButton(int(type));

    Listbox1 = new TreeListView(listPage);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1Rows = new TreeListModel(*document_, Listbox1);
    Listbox1->setModel(Listbox1Rows);
    // Needs the model in place, since a view without one has no column to hide. The column remains
    // in the model.
    Listbox1->setColumnHidden(1, true);
    anchors->add(Listbox1, QRect(20, 90, 616, 412), LockLeft | LockTop | LockRight | LockBottom);

    BevelButton6 = makeToolButton(listPage, "BevelButton6");
    BevelButton5 = makeToolButton(listPage, "BevelButton5");
    BevelButton4 = makeToolButton(listPage, "BevelButton4");

    for (kvr::RecordType type : kRecordButtonsAfterList)
        makeRecordButton(int(type));

    BevelButton3 = makeToolButton(listPage, "BevelButton3");
    BevelButton2 = makeToolButton(listPage, "BevelButton2");

    ProgressBar1 = new QProgressBar(loadingPage);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    anchors->add(ProgressBar1, QRect(50, 20, 556, 20), kLockLeftTopRight);
    ProgressWheel1 = new kvr::ui::BusyWheel(loadingPage);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    anchors->add(ProgressWheel1, QRect(320, 52, 20, 20), kLockLeftTopRight);
    StaticText6 = makeLabel(loadingPage, "StaticText6", 13, true);
    StaticText6->setText(QStringLiteral("Zum Abbrechen ESC-Taste drücken"));
    // An explicitly hidden child stays hidden when its page appears, and StaticText6_Open()
    // changes just the text, so the hint needs a show() of its own.
    StaticText6->hide();
    anchors->add(StaticText6, QRect(50, 94, 556, 36), kLockLeftTopRight);

    BevelButton1 = new QPushButton(QStringLiteral("?"), listPage);
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    // Unlike the tool and record buttons, this one can take the keyboard focus; the tab order
    // below places it after the list.
    BevelButton1->setFocusPolicy(Qt::StrongFocus);
    QFont helpFont = BevelButton1->font();
    helpFont.setBold(true);
    helpFont.setPointSize(14);
    BevelButton1->setFont(helpFont);
    QPalette helpPalette = BevelButton1->palette();
    helpPalette.setColor(QPalette::Button, QColor(255, 254, 10));
    BevelButton1->setPalette(helpPalette);
    BevelButton1->setAutoFillBackground(true);
    setTabOrder(Listbox1, BevelButton1);
    // Comes after the last toolbar widget is made, as it positions the five columns, the help
    // button and the record buttons together.
    layoutToolbar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires twice a second, repeatedly, from the end of this method on.
    Timer1->setInterval(500);
    Timer1->setSingleShot(false);

    // The group reports the id given in makeRecordButton, so the slot receives the RecordType's
    // number.
    connect(RecordButtons, &QButtonGroup::idClicked, this, &Window1::RecordButton_Action);
    connect(BevelButton1, &QPushButton::clicked, this, &Window1::BevelButton1_Action);
    connect(BevelButton2, &QToolButton::clicked, this, &Window1::BevelButton2_Action);
    connect(BevelButton3, &QToolButton::clicked, this, &Window1::BevelButton3_Action);
    connect(BevelButton4, &QToolButton::clicked, this, &Window1::BevelButton4_Action);
    connect(BevelButton5, &QToolButton::clicked, this, &Window1::BevelButton5_Action);
    connect(BevelButton6, &QToolButton::clicked, this, &Window1::BevelButton6_Action);
    Listbox1Rows->setEditHandler(
        [this](int row, const QString& edited) { return Listbox1_CellTextChange(row, edited); });
    Listbox1->setKeyHandler([this](const QString& key) { return Listbox1_KeyDown(key); });
    Listbox1->setContextHandler([this](int row, const QPoint& globalPos) {
        return Listbox1_CellClick_Context(row, globalPos);
    });
    Listbox1->setCellClickHandler([this](int row) { Listbox1_CellClick(row); });
    // The view reports just the row; the new state is the opposite of what the model holds for it,
    // so row must be a current row of the model.
    Listbox1->setToggleHandler(
        [this](int row) { setRowExpanded(row, !Listbox1Rows->rows().at(row).expanded); });
    connect(Timer1, &QTimer::timeout, this, &Window1::Timer1_Action);
    Timer1->start();
}

// Sets the texts anew from the language in force and can be repeated. The toolbar is laid out
// after each of the five captions, which does no harm because layoutToolbar() starts from the
// constants each time.
void Window1::openControls() {
    StaticText5_Open();
    StaticText4_Open();
    StaticText3_Open();
    StaticText2_Open();
    StaticText1_Open();
    for (int index = 0; index < kvr::kRecordTypeCount; ++index)
        RecordButton_Open(index);
    BevelButton6_Open();
    BevelButton5_Open();
    BevelButton4_Open();
    BevelButton3_Open();
    BevelButton2_Open();
    StaticText6_Open();
}

// The new text may be wider or narrower than the old one, so the columns are measured again; the
// other four captions do the same.
void Window1::StaticText1_Open() {
    StaticText1->setText(kvr::currentText(kvr::entry::kHeader));
    layoutToolbar();
}

void Window1::StaticText2_Open() {
    StaticText2->setText(kvr::currentText(kvr::entry::kAnalysis));
    layoutToolbar();
}

void Window1::StaticText3_Open() {
    StaticText3->setText(kvr::currentText(kvr::entry::kConvert));
    layoutToolbar();
}

void Window1::StaticText4_Open() {
    StaticText4->setText(kvr::currentText(kvr::entry::kPersons));
    layoutToolbar();
}

void Window1::StaticText5_Open() {
    StaticText5->setText(kvr::currentText(kvr::entry::kSearch));
    layoutToolbar();
}

// Places the toolbar from the left edge, each column as wide as its caption or button needs.
// Positions come from the constants and not from the present geometry, so repeated calls do not
// drift. The numbers of a pair differ by one: BevelButton2 stands over StaticText1.
void Window1::layoutToolbar() {
    const std::array<std::pair<QToolButton*, QLabel*>, 5> columns = {{{BevelButton2, StaticText1},
                                                                      {BevelButton3, StaticText2},
                                                                      {BevelButton4, StaticText3},
                                                                      {BevelButton5, StaticText4},
                                                                      {BevelButton6, StaticText5}}};
    int left = kToolbarLeft;
    for (const auto& [button, caption] : columns) {
        const int width = toolColumnWidth(button, caption);
        button->setGeometry(left, kToolButtonTop, width, kToolButtonHeight);
        caption->setGeometry(left, kCaptionTop, width, kCaptionHeight);
        left += width + kToolbarGap;
    }
    // left has one gap too many after the loop. At design widths it is 20 + 5 * 54 = 290, so the
    // shift is 290 - 10 - 280 = 0; one column of 64 instead of 44 gives 20 and moves the help
    // button to 311. It cannot be negative, as no column is narrower than 44.
    const int shift = left - kToolbarGap - kDesignToolbarRight;
    BevelButton1->setGeometry(kHelpButtonLeft + shift, kToolButtonTop, 25, 67);
    // Index 4 is column 1 of row 1: x = 326 + 105 = 431 and y = 13 + 22 = 35, without a shift. The
    // third column ends at 326 + 210 + 100 = 636, level with the list's right edge at the design
    // size.
    for (int index = 0; index < kvr::kRecordTypeCount; ++index)
        RecordButton(index)->setGeometry(
            kRecordButtonsLeft + shift + 105 * (index % kRecordButtonsPerRow),
            kToolButtonTop + 22 * (index / kRecordButtonsPerRow), 100, 22);
    // Growing with the shift, the minimum keeps the last record button inside the window. Qt
    // widens a window that is narrower than a new minimum, but a smaller minimum later does not
    // shrink it again.
    setMinimumWidth(kDesignSize.width() + shift);
}

void Window1::StaticText6_Open() {
    StaticText6->setText(kvr::currentText(kvr::entry::kPressEscToCancel));
}

// index is a RecordType's number, from 0 to below kRecordTypeCount. The table holds entry numbers,
// not texts, so each call fetches the text of the language in force.
void Window1::RecordButton_Open(int index) {
    RecordButton(index)->setToolTip(
        kvr::ui::plainToolTip(kvr::currentText(kRecordButtonTips.at(std::size_t(index)))));
}

// A tooltip takes no room in the toolbar, so this and the other tooltip methods need no new
// layout.
void Window1::BevelButton2_Open() {
    BevelButton2->setToolTip(
        kvr::ui::plainToolTip(kvr::currentText(kvr::entry::kToolTipFileInformation)));
}

void Window1::BevelButton3_Open() {
    BevelButton3->setToolTip(kvr::ui::plainToolTip(kvr::currentText(kvr::entry::kToolTipAnalysis)));
}

void Window1::BevelButton4_Open() {
    BevelButton4->setToolTip(
        kvr::ui::plainToolTip(kvr::currentText(kvr::entry::kToolTipConversion)));
}

void Window1::BevelButton5_Open() {
    BevelButton5->setToolTip(
        kvr::ui::plainToolTip(kvr::currentText(kvr::entry::kToolTipPersonList)));
}

void Window1::BevelButton6_Open() {
    BevelButton6->setToolTip(kvr::ui::plainToolTip(kvr::currentText(kvr::entry::kToolTipSearch)));
}

// Returns the open window or makes, fills and shows a new one. The QPointer turns null when the
// window is deleted after closing, which happens in the event loop and not within close() itself.
Window1* Window1Instance() {
    static QPointer<Window1> instance;
    if (!instance) {
        // The pointer is set once the constructor has returned: calls of Window1Instance() from
        // openControls() or Event_Open() get this window, but one from within the constructor
        // would start a second.
        instance = new Window1;
        // Texts and widths are settled before show(), so the window does not appear with its first
        // captions.
        instance->openControls();
        instance->Event_Open();
        instance->show();
    }
    return instance;
}
