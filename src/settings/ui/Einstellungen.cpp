/*
 * Builds the settings window and writes each change straight into the settings through
 * editSettings. The constructor creates the controls, lets the _Open methods fill in texts and
 * current values, fits sizes to those texts and finally places the window. The checkboxes, the
 * preset buttons and clicks in the colour list lead to the action methods. The colour list holds
 * just type names: ColourListDelegate reads the shades from the settings while painting, so after
 * a colour change a repaint of the list is enough.
 */
#include "settings/ui/Einstellungen.h"

#include "core/TextEntries.h"
#include "core/ui/CaptionFit.h"
#include "core/ui/CloseKeys.h"
#include "core/ui/Colour.h"
#include "core/ui/PlainText.h"
#include "i18n/CurrentText.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"
#include "preferences/ui/WindowGeometry.h"
#include "settings/ColourPresets.h"
#include "settings/ui/ColourListDelegate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {

namespace entry = kvr::entry;

/// The origin of the group box in the window; its controls are placed in window coordinates.
constexpr QPoint kGroupOrigin(20, 58);
constexpr QSize kGroupSize(229, 281);
/// Squares a row of the colour list shows in column 1, one per level.
constexpr int kShades = 6;

/// Text of entry as a caption: an "&" in it is a character, not a mnemonic.
QString captionText(qsizetype textEntry) {
    return kvr::currentText(textEntry).replace(u'&', QStringLiteral("&&"));
}

QString toolTipText(qsizetype textEntry) {
    return kvr::ui::plainToolTip(kvr::currentText(textEntry));
}

/// font with its own size, so that a parent's font size does not reach the control.
QFont withOwnSize(QFont font) {
    // Setting the size the font already has marks it as set explicitly, which stops it from being
    // inherited. pointSizeF is -1 for a font given in pixels, hence the second branch.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF());
    else
        font.setPixelSize(font.pixelSize());
    return font;
}

/// Places control, a control of the group box, at rect given in window coordinates.
void placeInGroup(QWidget* control, const QRect& rect) {
    // A child's geometry counts from its parent's corner: the list's (40, 115) in the window
    // becomes (20, 57) in the group box.
    control->setGeometry(rect.translated(-kGroupOrigin));
}

std::optional<QColor> colourFromDialog(QWidget* parent, const QColor& start) {
    const QColor chosen = QColorDialog::getColor(start, parent, QStringLiteral("Select a Color"));
    // A cancelled dialog returns an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace

Einstellungen::Einstellungen()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Einstellungen"));
    setAttribute(Qt::WA_DeleteOnClose);
    chooseColour = [this](const QColor& start) { return colourFromDialog(this, start); };
    CreateControls();
    CheckBox1_Open();
    GroupBox1_Open();
    PushButton1_Open();
    PushButton2_Open();
    Listbox1_Open();
    CheckBox2_Open();
    // Runs after the _Open methods, because it measures the captions and headings they set, and
    // before Event_Open, so that the window has its final size when it is placed.
    fitToTexts();
    new kvr::ui::CloseKeys(this);
    Event_Open();
}

void Einstellungen::CreateControls() {
    // Taken from the window, not from the group box, whose 10 point caption font would otherwise
    // reach the checkbox and buttons inside it.
    const QFont controlFont = withOwnSize(font());

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(QRect(kGroupOrigin, kGroupSize));
    QFont captionFont = font();
    captionFont.setPointSize(10);
    GroupBox1->setFont(captionFont);

    Listbox1 = new QTableWidget(int(kvr::recordTypeColours().size()), 2, GroupBox1);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    placeInGroup(Listbox1, QRect(40, 115, 192, 181));
    QFont listFont = font();
    listFont.setPixelSize(13);
    Listbox1->setFont(listFont);
    Listbox1->verticalHeader()->hide();
    Listbox1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Listbox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Listbox1->horizontalHeader()->setStretchLastSection(true);
    Listbox1->setSelectionMode(QAbstractItemView::NoSelection);
    Listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listbox1->setDragEnabled(false);
    Listbox1->setShowGrid(false);
    Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Listbox1->setItemDelegate(new ColourListDelegate(Listbox1));
    for (int row = 0; row < Listbox1->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            // The name in column 0 is also the key by which the delegate and Listbox1_CellClick
            // find the colour array, so it has to stay a name coloursOfType knows. Column 1 has no
            // text, since the delegate paints squares there.
            auto* item = new QTableWidgetItem(
                column == 0 ? kvr::recordTypeColours()[std::size_t(row)].type.toString()
                            : QString());
            // Enabled alone: the cell can be neither selected nor edited, but cellClicked still
            // reports it.
            item->setFlags(Qt::ItemIsEnabled);
            Listbox1->setItem(row, column, item);
        }
    }

    CheckBox2 = new QCheckBox(GroupBox1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    placeInGroup(CheckBox2, QRect(40, 308, 192, 20));
    CheckBox2->setFont(controlFont);

    PushButton1 = new QPushButton(GroupBox1);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    placeInGroup(PushButton1, QRect(40, 83, 80, 20));

    PushButton2 = new QPushButton(GroupBox1);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    placeInGroup(PushButton2, QRect(149, 83, 80, 20));

    for (QPushButton* button : {PushButton1, PushButton2}) {
        button->setFont(controlFont);
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(20, 20, 229, 20);

    setTabOrder(Listbox1, CheckBox2);
    setTabOrder(CheckBox2, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, CheckBox1);

    // These connections exist before the _Open methods set the boxes, which is why those methods
    // block signals while doing so.
    connect(CheckBox1, &QCheckBox::toggled, this, &Einstellungen::CheckBox1_Action);
    connect(CheckBox2, &QCheckBox::toggled, this, &Einstellungen::CheckBox2_Action);
    connect(PushButton1, &QPushButton::clicked, this, &Einstellungen::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &Einstellungen::PushButton2_Action);
    connect(Listbox1, &QTableWidget::cellClicked, this,
            [this](int row, int) { Listbox1_CellClick(row); });
}

void Einstellungen::fitToTexts() {
    // The colour list: column 0 as wide as the widest type name and its heading with their
    // padding, column 1 as its heading and the six squares, every row and the heading in view.
    const int groupMargin = GroupBox1->width() - Listbox1->geometry().right() - 1;
    // Measured with the frame and the heading as the style draws them.
    ensurePolished();
    QHeaderView* header = Listbox1->horizontalHeader();
    const QFontMetrics metrics(Listbox1->font());
    const int cellPadding =
        2 * (Listbox1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Listbox1) + 1);
    int widestType = 0;
    for (const kvr::RecordTypeColour& entry : kvr::recordTypeColours())
        widestType = std::max(widestType, metrics.horizontalAdvance(entry.type.toString()));
    const int typeColumn = std::max(widestType + cellPadding, header->sectionSizeHint(0));
    Listbox1->setColumnWidth(0, typeColumn);
    // The rows share the list's height below the heading, each at least as high as its text.
    const int frame = 2 * Listbox1->frameWidth();
    const int rows = Listbox1->rowCount();
    const int rowsRoom = Listbox1->height() - frame - header->sizeHint().height();
    // With ten rows and 155 pixels of room the share is 15. If the text needs 17, the rows get 17
    // and the list grows by taller = 170 - 155 = 15.
    const int rowHeight = std::max(metrics.height(), rowsRoom / rows);
    // The text height is the least rowHeight can be, so this minimum never forces a row above the
    // computed height.
    Listbox1->verticalHeader()->setMinimumSectionSize(metrics.height());
    Listbox1->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The delegate paints squares as wide as the row is high, so rows of 17 need 6 * 17 = 102
    // pixels here.
    const int shadesColumn = std::max(header->sectionSizeHint(1), kShades * rowHeight);
    const int wider = std::max(0, frame + typeColumn + shadesColumn - Listbox1->width());
    const int taller = std::max(0, rows * rowHeight - rowsRoom);
    Listbox1->resize(Listbox1->width() + wider, Listbox1->height() + taller);
    // The checkbox sits below the list and moves down with its bottom edge; the buttons above the
    // list stay.
    CheckBox2->move(CheckBox2->x(), CheckBox2->y() + taller);

    // A caption wider than its control widens it; a wider preset button moves the one after it.
    kvr::ui::widenToCaption(CheckBox2);
    kvr::ui::widenToCaption(CheckBox1);
    // The buttons start with a gap of 149 - 120 = 29 pixels. Moving the second by what the first
    // gained keeps that gap.
    PushButton2->move(PushButton2->x() + kvr::ui::widenToCaption(PushButton1), PushButton2->y());
    kvr::ui::widenToCaption(PushButton2);

    // The group box and the window keep their margins around what they hold.
    int groupRight = 0;
    // PushButton1 can be left out, as PushButton2 lies to its right and moves with it.
    for (const QWidget* control :
         {static_cast<QWidget*>(Listbox1), static_cast<QWidget*>(CheckBox2),
          static_cast<QWidget*>(PushButton2)})
        groupRight = std::max(groupRight, control->geometry().right() + 1 + groupMargin);
    GroupBox1->resize(std::max(GroupBox1->width(), groupRight), GroupBox1->height() + taller);
    // The design's right margin, 269 - 20 - 229 = 20. It is added to the right edge of the group
    // box or of CheckBox1, whichever reaches further, and the width never falls below 269. The
    // height grows by the same amount as the list.
    const int windowMargin = kWidth - kGroupOrigin.x() - kGroupSize.width();
    const int windowWidth = std::max({kWidth, GroupBox1->geometry().right() + 1 + windowMargin,
                                      CheckBox1->geometry().right() + 1 + windowMargin});
    setFixedSize(windowWidth, kHeight + taller);
}

void Einstellungen::CheckBox1_Open() {
    CheckBox1->setText(captionText(entry::kAnalyseAutostart));
    CheckBox1->setToolTip(toolTipText(entry::kToolTipAnalyseAutostart));
    // Without the blocker, setChecked could emit toggled and CheckBox1_Action would write the
    // value just read back into the settings.
    const QSignalBlocker quiet(CheckBox1);
    CheckBox1->setChecked(kvr::settings().AnalyseAutostart);
}

void Einstellungen::GroupBox1_Open() {
    GroupBox1->setTitle(captionText(entry::kColours));
}

void Einstellungen::PushButton1_Open() {
    PushButton1->setText(captionText(entry::kColourfulPreset));
    PushButton1->setToolTip(toolTipText(entry::kToolTipColourfulPreset));
}

void Einstellungen::PushButton2_Open() {
    PushButton2->setText(captionText(entry::kGreyPreset));
    PushButton2->setToolTip(toolTipText(entry::kToolTipGreyPreset));
}

void Einstellungen::Listbox1_Open() {
    // The headings must be in place before fitToTexts, which takes the least column widths from
    // them.
    Listbox1->setHorizontalHeaderLabels(
        {kvr::currentText(entry::kColourListType), kvr::currentText(entry::kColourListShades)});
}

void Einstellungen::CheckBox2_Open() {
    CheckBox2->setText(captionText(entry::kNurEbeneNull));
    CheckBox2->setToolTip(toolTipText(entry::kToolTipNurEbeneNull));
    // Keeps CheckBox2_Action from running while the box is only being filled.
    const QSignalBlocker quiet(CheckBox2);
    CheckBox2->setChecked(kvr::settings().NurEbeneNull);
}

void Einstellungen::Event_Open() {
    setWindowTitle(kvr::currentText(entry::kSettingsTitle));
    VariablenUndMethoden::FensterpositionSetzen(this, kFensternummer);
}

// Only the window position is stored here; the options and colours were already handed over when
// they were changed.
void Einstellungen::closeEvent(QCloseEvent* event) {
    kvr::storeWindowPosition(*this, kFensternummer);
    event->accept();
}

void Einstellungen::CheckBox1_Action() {
    kvr::editSettings(
        [&](kvr::Settings& state) { state.AnalyseAutostart = CheckBox1->isChecked(); });
}

void Einstellungen::CheckBox2_Action() {
    kvr::editSettings([&](kvr::Settings& state) { state.NurEbeneNull = CheckBox2->isChecked(); });
}

void Einstellungen::Listbox1_CellClick(int row) {
    if (row < 0 || row >= Listbox1->rowCount())
        return;
    // A click in the list chooses a record type's colour; the edit comes after the colour
    // dialog, so that no edit stays open across its event loop, and the other windows repaint
    // when a colour changed.
    const QTableWidgetItem* name = Listbox1->item(row, 0);
    // The name is copied, and the edit looks the array up again in its own state, so neither the
    // item nor the colours pointer is used after the dialog's event loop has run.
    const QString type = name ? name->text() : QString();
    const kvr::LevelColours* colours = name ? kvr::coloursOfType(type, kvr::settings()) : nullptr;
    if (colours) {
        // Level 0 serves as the base colour: the dialog starts from it, and setBaseColour works
        // out the array from the one chosen.
        const std::optional<QColor> chosen = chooseColour(kvr::ui::colourOf((*colours)[0]));
        if (chosen && chosen->isValid())
            kvr::editSettings([&](kvr::Settings& state) {
                // Only red, green and blue are passed on, so an alpha value in the chosen colour
                // has no effect.
                kvr::setBaseColour(
                    *kvr::coloursOfType(type, state),
                    kvr::opaqueColour(chosen->red(), chosen->green(), chosen->blue()));
            });
    }
    Listbox1->hide();
    Listbox1->show();
    repaintLists();
}

// Replaces the colours picked one by one in the list as well; nothing here keeps them for going
// back.
void Einstellungen::PushButton1_Action() {
    kvr::editSettings(
        [](kvr::Settings& state) { kvr::applyColourPreset(kvr::ColourPreset::Colourful, state); });
    repaintLists();
}

// Works as PushButton1_Action does, but with the same grey base for each array the preset fills.
void Einstellungen::PushButton2_Action() {
    kvr::editSettings(
        [](kvr::Settings& state) { kvr::applyColourPreset(kvr::ColourPreset::Grey, state); });
    repaintLists();
}

void Einstellungen::repaintLists() {
    // The viewport is what shows the cells. update only schedules the paint, and the delegate
    // fetches the colours when it runs, so the settings must be changed before control returns to
    // the event loop.
    Listbox1->viewport()->update();
}

Einstellungen* Einstellungen::instance() {
    // Becomes null when closing has destroyed the window, so the next call builds a fresh one from
    // the current settings. A window that is already open is returned as it is, without another
    // show.
    static QPointer<Einstellungen> window;
    if (!window) {
        window = new Einstellungen;
        window->show();
    }
    return window;
}

QWidget* EinstellungenInstance() {
    return Einstellungen::instance();
}
