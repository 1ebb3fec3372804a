/*
 * Shows the help on regular expressions on three tabs: a table of characters, a note and examples.
 * CreateControls makes the pages first, since the controls on them are created as their children;
 * after that the tab is chosen, the window is placed and the timer started. The timer repaints the
 * logo of the opening page once. Closing stores the position and deletes the window.
 */
#include "help/ui/RegExHinweise.h"

#include "core/ui/Anchors.h"
#include "core/ui/GridLinesDelegate.h"
#include "help/RegExHelpTexts.h"
#include "help/ui/LogoCanvas.h"
#include "preferences/ui/WindowGeometry.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>

namespace {

constexpr int kTextPixels = 13;
constexpr QSize kDesignSize(RegExHinweise::kWidth, RegExHinweise::kHeight);

// Changes only the size and keeps the rest of the font. Set on the window, it passes to child
// widgets that have no font of their own.
void setTextPixels(QWidget* control) {
    QFont font = control->font();
    font.setPixelSize(kTextPixels);
    control->setFont(font);
}

QLabel* makeLabel(QWidget* page, const char* name, const QString& text) {
    auto* label = new QLabel(page);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps a character such as < from being read as markup; line feeds in the text
    // still break the line.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
    return label;
}

} // namespace

RegExHinweise* RegExHinweise::instance() {
    // Follows the window's life: null before the first call and again after closing has deleted
    // the window.
    static QPointer<RegExHinweise> window;
    if (!window)
        window = new RegExHinweise;
    return window;
}

QWidget* RegExHinweiseInstance() {
    return RegExHinweise::instance();
}

RegExHinweise::RegExHinweise()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("RegExHinweise"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setWindowTitle(QStringLiteral("Kalvora - Reguläre Ausdrücke"));
    setTextPixels(this);
    CreateControls();
    TabPanel1_Open();
    Event_Open();
}

void RegExHinweise::CreateControls() {
    using kvr::ui::Anchors;
    using kvr::ui::LockLeft;
    using kvr::ui::LockTop;
    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(30, 17, 691, 410);
    // The pages start without a parent; addTab hands them to the tab panel, which then owns them.
    auto* characters = new QWidget;
    auto* note = new QWidget;
    auto* examples = new QWidget;
    TabPanel1->addTab(characters, QStringLiteral("Zeichenerklärung"));
    TabPanel1->addTab(note, QStringLiteral("Hinweise"));
    TabPanel1->addTab(examples, QStringLiteral("Beispiele"));

    const auto& rows = kvr::help::kRegExCharacters;
    ListBox1 = new QTableWidget(int(rows.size()), 2, characters);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setHorizontalHeaderLabels({QStringLiteral("Zeichen"), QStringLiteral("Bedeutung")});
    ListBox1->verticalHeader()->hide();
    ListBox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The second column takes what the first leaves: 635 - 90 = 545, less the scroll bar and the
    // frame.
    ListBox1->horizontalHeader()->setStretchLastSection(true);
    ListBox1->setColumnWidth(0, 90);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox1->setShowGrid(false);
    ListBox1->setItemDelegate(new kvr::ui::GridLinesDelegate(Qt::DotLine, Qt::NoPen, ListBox1));
    for (int row = 0; row < ListBox1->rowCount(); ++row) {
        const kvr::help::RegExCharacter& character = rows[std::size_t(row)];
        for (int column = 0; column < 2; ++column) {
            // toString copies the view into a string of the item's own, and setItem below passes
            // the item to the table.
            auto* item = new QTableWidgetItem(column == 0 ? character.element.toString()
                                                          : character.meaning.toString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            ListBox1->setItem(row, column, item);
        }
    }

    StaticText1 = makeLabel(note, "StaticText1", kvr::help::regExNote());
    StaticText2 = makeLabel(examples, "StaticText2", kvr::help::regExExamples());
    // Created after StaticText2, so it lies on top where the two overlap: the label covers x 58 to
    // 693 and y 51 to 421, and the logo begins at 640, 345. The same order holds for Canvas1 and
    // StaticText1.
    Canvas2 = new kvr::help::LogoCanvas(Qt::IgnoreAspectRatio, examples);
    Canvas2->setObjectName(QStringLiteral("Canvas2"));
    Canvas1 = new kvr::help::LogoCanvas(Qt::IgnoreAspectRatio, note);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));

    // The pages take their place in the tab panel only when it is laid out; the controls keep
    // their window coordinates through each page's position.
    auto* onCharacters = new Anchors(characters, this, kDesignSize);
    // These rectangles count from the window's corner, not the page's. They have to stay inside
    // the tab panel, which ends at 30 + 691 = 721 and 17 + 410 = 427; the lowest of them,
    // StaticText2, ends at 421.
    onCharacters->add(ListBox1, QRect(58, 53, 635, 346), LockLeft | LockTop);
    auto* onNote = new Anchors(note, this, kDesignSize);
    onNote->add(StaticText1, QRect(58, 80, 635, 300), LockLeft | LockTop);
    onNote->add(Canvas1, QRect(640, 345, 64, 64), LockLeft | LockTop);
    auto* onExamples = new Anchors(examples, this, kDesignSize);
    onExamples->add(StaticText2, QRect(58, 51, 635, 370), LockLeft | LockTop);
    onExamples->add(Canvas2, QRect(640, 345, 64, 64), LockLeft | LockTop);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // Fires once for each start, and only when the event loop runs, so not while the constructor
    // is still at work.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &RegExHinweise::Timer1_Action);
}

void RegExHinweise::TabPanel1_Open() {
    // Tabs count from 0, so the window opens on the note, the page that holds Canvas1.
    TabPanel1->setCurrentIndex(1);
}

void RegExHinweise::Event_Open() {
    VariablenUndMethoden::FensterpositionSetzen(this, kFensternummer);
    Timer1->start();
}

void RegExHinweise::Timer1_Action() {
    // Only asks for a repaint; the paint event that follows fetches the logo again. Canvas2 is on
    // a page not shown at opening and paints when its tab is chosen.
    Canvas1->update();
}

void RegExHinweise::closeEvent(QCloseEvent* event) {
    // Uses the same slot as Event_Open, so both calls have to change together.
    kvr::storeWindowPosition(*this, kFensternummer);
    event->accept();
}
