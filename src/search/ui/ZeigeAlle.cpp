/*
 * Shows the result of a search as a list of lines above the loaded text, with a count on top. A
 * search result enters through showHits, which fills the label, the model and the text view;
 * selecting row 0 there then scrolls the text through FundstellenListBox_Change. All placing goes
 * through layoutControls, which works from the window size, the height of the count and border_,
 * the one value a drag of the grip changes. The controls must exist before it runs.
 */
#include "search/ui/ZeigeAlle.h"

#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/CaptionFit.h"
#include "core/ui/CloseKeys.h"
#include "core/ui/RowHeaderRoom.h"
#include "core/ui/WindowRoom.h"
#include "core/WindowFlags.h"
#include "i18n/CountForms.h"
#include "i18n/CurrentText.h"
#include "preferences/ui/WindowGeometry.h"
#include "search/AllHits.h"
#include "search/ui/HitGrip.h"
#include "search/ui/HitListModel.h"
#include "search/ui/LoadedTextView.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int kTextSize = 13;
constexpr QSize kDesignSize(800, 560);
// The design places: the list from 43 to 243, the grip at 250, the text from 271 to 540.
constexpr int kListTop = 43;
constexpr int kListHeight = 200;
constexpr int kGripTop = 250;
constexpr int kTextTop = 271;
// 271 + 269 = 540 leaves 20 pixels below the text in a window 560 high; layoutControls keeps this
// gap at other heights.
constexpr int kTextHeight = 269;
constexpr int kMargin = 18;
// The count's design place; a longer count widens it up to the right margin, then wraps.
constexpr QRect kCountDesign(20, 11, 211, 20);
constexpr int kListMinimum = 150;
constexpr int kTextMinimum = 100;

void setPointSize(QWidget* control, int size) {
    QFont font = control->font();
    font.setPointSize(size);
    control->setFont(font);
}

// One pointer shared by instance() and openInstance(). QPointer turns null when the window is
// destroyed, so the next instance() call builds a new one.
QPointer<ZeigeAlle>& openWindow() {
    static QPointer<ZeigeAlle> window;
    return window;
}

} // namespace

ZeigeAlle* ZeigeAlle::instance() {
    QPointer<ZeigeAlle>& window = openWindow();
    if (!window) {
        kvr::ui::holdWindowRoom();
        window = new ZeigeAlle;
    }
    return window;
}

ZeigeAlle* ZeigeAlle::openInstance() {
    return openWindow();
}

ZeigeAlle::ZeigeAlle() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("ZeigeAlle"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kalvora - Fundstellen"));
    setMinimumSize(600, 250);
    setMaximumSize(32000, 32000);
    resize(kDesignSize);
    // The controls come first, because the count's text and the layout need them. The layout
    // follows FensterpositionSetzen so that it works from the size the window has by then.
    CreateControls();
    AnzahlFundstellen->setText(kvr::currentText(kvr::entry::kMatches));
    VariablenUndMethoden::FensterpositionSetzen(this, kvr::WindowSlot::HitList);
    layoutControls();
    kvr::windowFlags().ZeigeAlleOffen = true;
}

void ZeigeAlle::CreateControls() {
    Canvas1 = new HitGrip(this);
    Canvas1->pressed = [this](int y) { Canvas1_MouseDown(y); };
    Canvas1->dragged = [this](int y) { Canvas1_MouseDrag(y); };

    Fundstellen = new HitListModel(this);
    FundstellenListBox = new QListView(this);
    FundstellenListBox->setObjectName(QStringLiteral("FundstellenListBox"));
    FundstellenListBox->setModel(Fundstellen);
    FundstellenListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FundstellenListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FundstellenListBox->setUniformItemSizes(true);
    FundstellenListBox->setTextElideMode(Qt::ElideNone);
    setPointSize(FundstellenListBox, kTextSize);
    // Connected after setModel, which gives the view a new selection model; an earlier connection
    // would stay with the old one.
    connect(FundstellenListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ZeigeAlle::FundstellenListBox_Change);

    AnzahlFundstellen = new QLabel(this);
    AnzahlFundstellen->setObjectName(QStringLiteral("AnzahlFundstellen"));
    AnzahlFundstellen->setGeometry(kCountDesign);
    AnzahlFundstellen->setTextFormat(Qt::PlainText);
    AnzahlFundstellen->setEnabled(false);
    setPointSize(AnzahlFundstellen, kTextSize);

    TextArea1 = new LoadedTextView(this);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    setPointSize(TextArea1, kTextSize);

    setTabOrder(FundstellenListBox, TextArea1);
    // The pointer can enter a view through its frame or its viewport, so both are watched.
    for (QWidget* control :
         {static_cast<QWidget*>(FundstellenListBox), FundstellenListBox->viewport(),
          static_cast<QWidget*>(TextArea1), TextArea1->viewport()})
        control->installEventFilter(this);
    new kvr::ui::CloseKeys(this);
}

int ZeigeAlle::layoutCount() {
    QLabel* count = AnzahlFundstellen;
    const int room = std::max(kCountDesign.width(), width() - kCountDesign.left() - kMargin);
    // Wrapping is off while the one-line width is measured. In a window 800 wide the room is 800 -
    // 20 - 18 = 762 pixels; a wider count wraps there.
    count->setWordWrap(false);
    const int wanted = std::max(kCountDesign.width(), kvr::ui::captionWidth(count));
    if (wanted <= room) {
        count->setGeometry(kCountDesign.left(), kCountDesign.top(), wanted, kCountDesign.height());
        return 0;
    }
    count->setWordWrap(true);
    const int height = std::max(kCountDesign.height(), count->heightForWidth(room));
    count->setGeometry(kCountDesign.left(), kCountDesign.top(), room, height);
    // A wrapped count 40 high returns 20: the list then starts at 63 and is 20 lower in height, so
    // its bottom edge stays in place.
    return height - kCountDesign.height();
}

void ZeigeAlle::layoutControls() {
    // Taller or shorter changes the list alone; the grip and the text keep their distance to
    // the bottom edge, and every control but the grip and the count follows the width. A count
    // of more lines moves the list's top down.
    const int lower = layoutCount();
    // Positive when the window is taller than its design. At height 660 with border_ 30, the list
    // is 330 high, the grip sits at 380, and the text runs from 401 to 640.
    const int shorter = height() - kDesignSize.height();
    const int width = std::max(0, this->width() - 2 * kMargin);
    FundstellenListBox->setGeometry(kMargin, kListTop + lower, width,
                                    std::max(0, kListHeight + shorter + border_ - lower));
    Canvas1->setGeometry(359, kGripTop + shorter + border_, 80, 13);
    TextArea1->setGeometry(kMargin, kTextTop + shorter + border_, width,
                           std::max(0, kTextHeight - border_));
}

void ZeigeAlle::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize event may come before the controls exist. TextArea1 is the last one made that
    // layoutControls places, so it stands for all of them.
    if (TextArea1)
        layoutControls();
}

void ZeigeAlle::clearHits() {
    Fundstellen->clear();
    AnzahlFundstellen->clear();
    layoutControls();
}

void ZeigeAlle::showHits(const kvr::LineStore& lines, const kvr::LoadedText& text,
                         const kvr::PatternHits& hits) {
    // The list lays its rows out at once, in the room held for it while nothing has changed.
    kvr::RoomHold room =
        hits.lines.isEmpty() ? kvr::RoomHold() : kvr::ui::listLayoutRoom(hits.lines.size());
    QString count =
        hits.lines.isEmpty()
            ? kvr::currentText(kvr::entry::kNoMatches)
            : kvr::Str(hits.lines.size()) + u' ' +
                  kvr::currentText(kvr::countEntry(kvr::entry::kMatches, hits.lines.size()));
    const auto add = [&count](qsizetype entry, qint64 value) {
        count += QStringLiteral(", ") +
                 kvr::FillVars(kvr::currentText(kvr::countEntry(entry, value)), kvr::Str(value));
    };
    if (hits.undecided.any())
        add(kvr::entry::kLinesNotSearched, hits.undecided.count);
    if (hits.partial())
        add(kvr::entry::kPartialUpToLine, hits.stoppedAt);
    AnzahlFundstellen->setText(count);
    layoutControls();
    if (hits.lines.isEmpty()) {
        Fundstellen->setNoHits(kvr::currentText(kvr::entry::kNoMatches));
        return;
    }
    Fundstellen->setHits(lines, text, hits.lines);
    // The room is given back just before the layout that is meant to use it.
    room.release();
    try {
        FundstellenListBox->doItemsLayout();
    } catch (...) {
        // A layout that ran short goes with the rows it was made for.
        Fundstellen->clear();
        AnzahlFundstellen->clear();
        throw;
    }
    // The text goes in before row 0 is selected, because that selection scrolls TextArea1 to the
    // line of the hit.
    TextArea1->setText(text);
    FundstellenListBox->setCurrentIndex(Fundstellen->index(0));
}

void ZeigeAlle::FundstellenListBox_Change() {
    const QItemSelectionModel* selection = FundstellenListBox->selectionModel();
    if (!selection->hasSelection())
        return;
    // The current row may be unselected, for instance after a Ctrl click that took it out of the
    // selection; the first selected row then stands in.
    QModelIndex row = FundstellenListBox->currentIndex();
    if (!row.isValid() || !selection->isSelected(row))
        row = selection->selectedIndexes().value(0);
    const qint64 line = row.data(HitListModel::TextLineRole).toLongLong();
    TextArea1->setFirstShownLine(std::max<qint64>(0, line));
}

void ZeigeAlle::hoeheanpassen(qint64 d) {
    kvr::guarded(QStringLiteral("ZeigeAlle/hoeheanpassen"), [&] {
        if (FundstellenListBox->height() + d <= kListMinimum ||
            TextArea1->height() - d <= kTextMinimum)
            return;
        // After the two checks d lies between 150 minus the list's height and the text's height
        // minus 100, so it fits an int.
        border_ += int(d);
        layoutControls();
    });
}

void ZeigeAlle::Canvas1_MouseDown(int y) {
    alty = y;
}

// alty stays as it was pressed, since y counts from the grip's top edge and the grip moves with
// the border. Pressed at 5 and dragged to 9, the border moves by 4 and the same pointer position
// reads 5 again.
void ZeigeAlle::Canvas1_MouseDrag(int y) {
    if (y != alty)
        hoeheanpassen(y - alty);
}

// The keyboard focus follows the mouse between list and text. The event is passed on, so the views
// still handle it themselves.
bool ZeigeAlle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        if (watched == FundstellenListBox || watched == FundstellenListBox->viewport())
            FundstellenListBox->setFocus();
        else
            TextArea1->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

// Stores the position while the window still exists; WA_DeleteOnClose destroys it after the close
// is accepted.
void ZeigeAlle::closeEvent(QCloseEvent* event) {
    kvr::windowFlags().ZeigeAlleOffen = false;
    kvr::storeWindowPosition(*this, kvr::WindowSlot::HitList);
    event->accept();
}
