/*
 * Shows an information text and a table of programs and opens web addresses from both. The
 * constructor builds and connects the controls, fills the table and then sets Info, the reference
 * copy that TextArea1_TextChange restores. Presses in the text come through eventFilter to
 * TextArea1_MouseDown, which measures the time between them and lets GetURL open the address at
 * the caret. Clicks in the table arrive at Listbox1_CellClick, where a single one is enough.
 */
#include "help/ui/HinweisGEDCOM_L.h"

#include "core/ErrorKinds.h"
#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/Ticks.h"
#include "core/ui/Anchors.h"
#include "core/ui/CloseKeys.h"
#include "core/ui/GridLinesDelegate.h"
#include "core/ui/HighlightUri.h"
#include "help/GedcomLPrograms.h"
#include "help/ui/WebAddressOpening.h"
#include "help/WebAddress.h"
#include "i18n/CurrentText.h"
#include "preferences/ui/WindowGeometry.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// The rectangles in CreateControls are meant for this size: the list ends at 780 by 580 and so
// leaves 20 at the right and at the bottom.
constexpr QSize kDesignSize(HinweisGEDCOM_L::kWidth, HinweisGEDCOM_L::kHeight);

/// entry::kGedcomLInfo with its "<CR>" markers as the text area's own line break, so that the
/// area's text equals it on every system.
QString informationText() {
    return kvr::ReplaceAll(kvr::currentText(kvr::entry::kGedcomLInfo), u"<CR>", u"\n");
}

// Without Qt::ItemIsEditable the cell cannot be edited, yet it can be selected and clicked. The
// table owns the item once setItem has taken it.
QTableWidgetItem* makeCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

HinweisGEDCOM_L::HinweisGEDCOM_L()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("HinweisGEDCOM_L"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kalvora"));
    setMinimumSize(650, 350);
    setMaximumSize(32000, 32000);
    resize(kDesignSize);
    CreateControls();
    TextArea1_Open();
    Listbox1_Open();
    new kvr::ui::CloseKeys(this);
    Event_Open();
    kvr::placeWindowWithoutSlot(this);
}

void HinweisGEDCOM_L::CreateControls() {
    using namespace kvr::ui;
    auto* anchors = new Anchors(this, kDesignSize);

    TextArea1 = new QTextEdit(this);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    anchors->add(TextArea1, QRect(20, 20, 760, 228), LockLeft | LockTop | LockRight);
    TextArea1->setReadOnly(true);
    // setReadOnly sets the interaction flags itself, so selection by keyboard has to be added
    // after it.
    TextArea1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TextArea1->setAcceptRichText(false);
    TextArea1->setTabChangesFocus(true);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = TextArea1->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    TextArea1->setPalette(palette);
    // Mouse events of a scroll area go to its viewport, so a filter on TextArea1 itself would miss
    // the presses.
    TextArea1->viewport()->installEventFilter(this);

    Listbox1 = new QTableWidget(0, 3, this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    anchors->add(Listbox1, QRect(20, 260, 760, 320), LockLeft | LockTop | LockRight | LockBottom);
    Listbox1->setHorizontalHeaderLabels({QStringLiteral("Program name"),
                                         QStringLiteral("Author / Contact"),
                                         QStringLiteral("Link")});
    Listbox1->verticalHeader()->hide();
    Listbox1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Listbox1->verticalHeader()->setDefaultSectionSize(20);
    Listbox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The link column takes what the two set widths leave: 760 - 210 - 160 = 390, less the scroll
    // bar and the frame.
    Listbox1->horizontalHeader()->setStretchLastSection(true);
    Listbox1->horizontalHeader()->setSectionsMovable(false);
    Listbox1->setColumnWidth(0, 210);
    Listbox1->setColumnWidth(1, 160);
    Listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listbox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setDragEnabled(false);
    Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Listbox1->setShowGrid(false);
    Listbox1->setItemDelegate(new kvr::ui::GridLinesDelegate(Qt::SolidLine, Qt::DotLine, Listbox1));
    setTabOrder(TextArea1, Listbox1);

    connect(TextArea1, &QTextEdit::textChanged, this, &HinweisGEDCOM_L::TextArea1_TextChange);
    connect(Listbox1, &QTableWidget::cellClicked, this, &HinweisGEDCOM_L::Listbox1_CellClick);
}

void HinweisGEDCOM_L::TextArea1_Open() {
    TextArea1->setPlainText(informationText());
}

void HinweisGEDCOM_L::Listbox1_Open() {
    // Old spans and rows go first, so a further call fills the table afresh instead of adding to
    // it.
    Listbox1->clearSpans();
    Listbox1->setRowCount(0);
    for (const kvr::help::ProgramRow& program : kvr::help::gedcomLPrograms()) {
        const int row = Listbox1->rowCount();
        Listbox1->insertRow(row);
        Listbox1->setItem(row, 0, makeCell(program.name));
        Listbox1->setItem(row, 1, makeCell(program.author));
        Listbox1->setItem(row, 2, makeCell(program.link));
        // A heading is wider than the first column: its cell spans the row.
        if (program.isSectionHeading())
            Listbox1->setSpan(row, 0, 1, Listbox1->columnCount());
    }
}

void HinweisGEDCOM_L::Event_Open() {
    // Info is filled before the text is set, because TextArea1_TextChange puts back whatever Info
    // holds. It is read once, so an open window keeps the language it was opened in.
    Info = informationText();
    {
        const QSignalBlocker quiet(TextArea1);
        TextArea1->setPlainText(Info);
    }
    VariablenUndMethoden::HighlightURI(TextArea1);
}

void HinweisGEDCOM_L::showEvent(QShowEvent* event) {
    // A window gets this event again when it is shown after being hidden; shownOnce_ limits the
    // step to the front to the first time.
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    // The window comes to the front of the program when it opens.
    shownOnce_ = true;
    raise();
    activateWindow();
}

void HinweisGEDCOM_L::TextArea1_TextChange() {
    kvr::guarded(QStringLiteral("HinweisGEDCOM_L/TextArea1/Textchange"), [&] {
        // Ends the cycle: if marking the addresses reports a change, the text still equals Info
        // and nothing is set again. The blocker below keeps the restoring itself from calling this
        // method.
        if (TextArea1->toPlainText().compare(Info, Qt::CaseInsensitive) == 0)
            return;
        {
            const QSignalBlocker quiet(TextArea1);
            TextArea1->setPlainText(Info);
        }
        // setPlainText drops the formatting, so the marks have to be made again after it.
        VariablenUndMethoden::HighlightURI(TextArea1);
    });
}

void HinweisGEDCOM_L::TextArea1_MouseDown() {
    kvr::guarded(QStringLiteral("HinweisGEDCOM_L/TextArea1/Mousedown"), [&] {
        // An interval of 400 ms gives 400 * 60 / 1000 = 24 ticks: after a single press at tick
        // 100, one at 124 is a double click and one at 125 is not.
        const qint64 interval = kvr::help::DoubleClickTicks::ticksOfMilliseconds(
            QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (clicks.press(kvr::Ticks(), interval))
            GetURL(TextArea1);
    });
}

bool HinweisGEDCOM_L::GetURL(QTextEdit* area) {
    bool opened = false;
    kvr::guarded(QStringLiteral("GetURL"), [&] {
        if (!area)
            throw kvr::NilObjectException(QStringLiteral("No text area"));
        // The temporary text lives until this statement ends, and the QUrl does not refer to it.
        // With a selection in the area, its start counts as the caret.
        const std::optional<QUrl> url =
            kvr::help::addressAtCaret(area->toPlainText(), area->textCursor().selectionStart());
        opened = url && QDesktopServices::openUrl(*url);
    });
    return opened;
}

void HinweisGEDCOM_L::Listbox1_CellClick(int row, int column) {
    // A heading's cell spans the whole row, so a click on it arrives as column 0 and opens
    // nothing.
    if (column != 2)
        return;
    if (const QTableWidgetItem* cell = Listbox1->item(row, column))
        kvr::help::openWebAddress(kvr::help::linkCellAddress(cell->text()));
}

// Runs before the text area handles the press, so the second press of a double click finds the
// caret where the first one put it.
bool HinweisGEDCOM_L::eventFilter(QObject* watched, QEvent* event) {
    // Qt delivers the second press of a double click as its own event type; both are presses.
    if (watched == TextArea1->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        TextArea1_MouseDown();
    // The base class returns false, so the text area still gets the press and can move the caret
    // or select.
    return QWidget::eventFilter(watched, event);
}

QWidget* HinweisGEDCOM_LInstance() {
    // Becomes null when the window is deleted on closing, so the next call builds a new one.
    static QPointer<HinweisGEDCOM_L> window;
    if (!window)
        window = new HinweisGEDCOM_L;
    return window;
}
