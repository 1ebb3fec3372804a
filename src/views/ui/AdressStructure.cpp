/*
 * Shows one address structure in a window built from a single table. The constructor has
 * CreateControls walk kControls, which makes each control, anchors it and stores it under its
 * number; StaticText and TextField hand the labels and fields out by that number. showAddress then
 * writes an address into the fields and can be called again for another one.
 * AdressStructureInstance keeps one viewer for its callers; closeEvent saves its position and sets
 * closing_, after which the next request builds a new viewer.
 */
#include "views/ui/AdressStructure.h"

#include "core/TextEntries.h"
#include "core/ui/Anchors.h"
#include "core/ui/CloseKeys.h"
#include "core/ui/PlainText.h"
#include "core/ui/WindowFrame.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "preferences/ui/WindowGeometry.h"
#include "views/AddressScan.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>

namespace {

using kvr::ui::LockBottom;
using kvr::ui::LockLeft;
using kvr::ui::LockRight;
using kvr::ui::LockTop;
namespace entry = kvr::entry;

// Area occurs once in the table, since it fills the single member TextArea1.
enum class Kind { Label, Field, Area };

/// One control of the viewer: a label with its caption and tooltip entry, or a field with the
/// entry whose German text is its fixed tooltip (-1 for none).
struct ControlPlace {
    Kind kind;
    // Counts from 1 within its kind. CreateControls stores the control at number - 1, so a number
    // must be unique in its kind and fit the array: labels 1 to 21, fields 1 to 20.
    int number;
    // Measured in the design window of kWidth by kHeight; the left edge and the size follow from
    // the kind.
    int top;
    // True ties the row to the upper edge, false to the lower one, so extra window height opens
    // between the text area and the ADR1 row.
    bool atTop;
    const char* caption;
    // Looked up in the current language for a label, in German for a field. Only fields are
    // checked for -1, so a label needs a real entry.
    qsizetype toolTip;
};

// Labels end at 70 and fields begin at 82; fields end at 593, which leaves 20 at the right of the
// 613 wide design, as at the left.
constexpr int kLabelLeft = 20;
constexpr int kFieldLeft = 82;
constexpr QSize kLabelSize(50, 22);
constexpr QSize kFieldSize(511, 22);
constexpr QRect kTextArea(82, 38, 511, 80);

// In the order of creation, which is the order of the keyboard focus.
constexpr ControlPlace kControls[] = {
    {Kind::Label, 1, 13, true, "ADDR", entry::kToolTipAddr},
    {Kind::Label, 2, 36, true, "CONT", entry::kToolTipCont},
    {Kind::Label, 3, 121, false, "ADR1", entry::kToolTipAdr1},
    {Kind::Label, 4, 146, false, "ADR2", entry::kToolTipAdr2},
    {Kind::Label, 5, 196, false, "CITY", entry::kToolTipCity},
    {Kind::Label, 6, 221, false, "STATE", entry::kToolTipState},
    {Kind::Label, 7, 246, false, "POST", entry::kToolTipPost},
    {Kind::Label, 8, 271, false, "CTRY", entry::kToolTipCountry},
    {Kind::Label, 9, 296, false, "PHONE", entry::kToolTipPhone},
    {Kind::Label, 10, 321, false, "PHONE", entry::kToolTipPhone},
    {Kind::Label, 11, 346, false, "PHONE", entry::kToolTipPhone},
    {Kind::Field, 1, 13, true, nullptr, -1},
    {Kind::Field, 2, 121, false, nullptr, entry::kToolTipAdr1},
    {Kind::Field, 3, 146, false, nullptr, entry::kToolTipAdr2},
    {Kind::Field, 4, 196, false, nullptr, -1},
    {Kind::Field, 5, 221, false, nullptr, -1},
    {Kind::Field, 6, 246, false, nullptr, -1},
    {Kind::Field, 7, 271, false, nullptr, -1},
    {Kind::Field, 8, 296, false, nullptr, -1},
    {Kind::Field, 9, 321, false, nullptr, -1},
    {Kind::Field, 10, 346, false, nullptr, -1},
    {Kind::Area, 1, 38, true, nullptr, -1},
    {Kind::Field, 11, 171, false, nullptr, -1},
    {Kind::Label, 12, 171, false, "ADR3", entry::kToolTipAdr3},
    {Kind::Label, 13, 371, false, "EMAIL", entry::kToolTipEmail},
    {Kind::Field, 12, 371, false, nullptr, -1},
    {Kind::Field, 13, 396, false, nullptr, -1},
    {Kind::Label, 14, 396, false, "EMAIL", entry::kToolTipEmail},
    {Kind::Label, 15, 421, false, "EMAIL", entry::kToolTipEmail},
    {Kind::Field, 14, 421, false, nullptr, -1},
    {Kind::Label, 16, 446, false, "FAX", entry::kToolTipFax},
    {Kind::Field, 15, 446, false, nullptr, entry::kToolTipFax},
    {Kind::Field, 16, 471, false, nullptr, entry::kToolTipFax},
    {Kind::Label, 17, 471, false, "FAX", entry::kToolTipFax},
    {Kind::Label, 18, 496, false, "FAX", entry::kToolTipFax},
    {Kind::Field, 17, 496, false, nullptr, entry::kToolTipFax},
    {Kind::Field, 18, 521, false, nullptr, entry::kToolTipWww},
    {Kind::Label, 19, 521, false, "WWW", entry::kToolTipWww},
    {Kind::Field, 19, 546, false, nullptr, entry::kToolTipWww},
    {Kind::Label, 20, 546, false, "WWW", entry::kToolTipWww},
    {Kind::Label, 21, 571, false, "WWW", entry::kToolTipWww},
    {Kind::Field, 20, 571, false, nullptr, entry::kToolTipWww},
};

// The QPointer turns null by itself when the viewer is deleted, so the static never points to a
// dead window.
QPointer<AdressStructure>& openViewer() {
    static QPointer<AdressStructure> viewer;
    return viewer;
}

} // namespace

AdressStructure::AdressStructure() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("AdressStructure"));
    kvr::ui::setSecondaryWindowFrame(this, QSize(kWidth, kHeight), QSize(kWidth, kHeight));
    setWindowTitle(QStringLiteral("Kalvora - Adresse"));
    CreateControls();
    new kvr::ui::CloseKeys(this);
    Event_Open();
}

void AdressStructure::CreateControls() {
    // On a screen lower than the design the window is lower too: its fields scroll.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The content follows the viewport's size down to its own minimum, which lets its anchors
    // stretch the fields; below the minimum it scrolls.
    scroll->setWidgetResizable(true);
    (new kvr::ui::Anchors(this, QSize(kWidth, kHeight)))
        ->add(scroll, QRect(0, 0, kWidth, kHeight), LockLeft | LockTop | LockRight | LockBottom);
    // Has no parent yet: setWidget below takes ownership. QRect::right() is the last column
    // inside, here 592, so the least width is 593, 20 less than the design.
    auto* content = new QWidget;
    // A vertical scroll bar narrows the fields; the text area keeps its width.
    content->setMinimumSize(kTextArea.right() + 1, kHeight);
    scroll->setWidget(content);
    auto* anchors = new kvr::ui::Anchors(content, QSize(kWidth, kHeight));
    for (const ControlPlace& design : kControls) {
        const unsigned vertical = design.atTop ? LockTop : LockBottom;
        switch (design.kind) {
        case Kind::Label: {
            auto* label = new QLabel(QString::fromLatin1(design.caption), content);
            label->setObjectName(QStringLiteral("StaticText%1").arg(design.number));
            label->setTextFormat(Qt::PlainText);
            label->setAutoFillBackground(true);
            anchors->add(label, QRect(QPoint(kLabelLeft, design.top), kLabelSize),
                         LockLeft | vertical);
            label->setToolTip(kvr::ui::plainToolTip(kvr::currentText(design.toolTip)));
            // content owns the label; the array only refers to it.
            staticTexts_[design.number - 1] = label;
            break;
        }
        case Kind::Field: {
            auto* field = new QLineEdit(content);
            field->setObjectName(QStringLiteral("TextField%1").arg(design.number));
            field->setReadOnly(true);
            anchors->add(field, QRect(QPoint(kFieldLeft, design.top), kFieldSize),
                         LockLeft | LockRight | vertical);
            // These tooltips read the same in every language.
            if (design.toolTip >= 0)
                field->setToolTip(
                    kvr::ui::plainToolTip(kvr::i18n::germanText(int(design.toolTip))));
            textFields_[design.number - 1] = field;
            break;
        }
        case Kind::Area:
            TextArea1 = new QPlainTextEdit(content);
            TextArea1->setObjectName(QStringLiteral("TextArea1"));
            TextArea1->setTabChangesFocus(true);
            TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            TextArea1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            anchors->add(TextArea1, kTextArea, LockLeft | LockTop);
            break;
        }
    }
}

// number runs from 1 to 21 and is not checked here.
QLabel* AdressStructure::StaticText(int number) const {
    return staticTexts_[number - 1];
}

QLineEdit* AdressStructure::TextField(int number) const {
    return textFields_[number - 1];
}

// The numbers do not follow the rows on the screen: ADR3 stands in field 11, between field 3
// (ADR2) and field 4 (CITY). An empty entry clears its field, so nothing of the address shown
// before remains.
void AdressStructure::showAddress(const kvr::AddressFields& address) {
    TextField(1)->setText(address.addr);
    TextArea1->setPlainText(address.cont);
    TextField(2)->setText(address.adr1);
    TextField(3)->setText(address.adr2);
    TextField(11)->setText(address.adr3);
    TextField(4)->setText(address.city);
    TextField(5)->setText(address.stae);
    TextField(6)->setText(address.post);
    TextField(7)->setText(address.ctry);
    // Each of the four repeated tags fills three consecutive fields: i = 2 reaches fields 10, 14,
    // 17 and 20.
    for (int i = 0; i < 3; ++i) {
        TextField(8 + i)->setText(address.phon.at(std::size_t(i)));
        TextField(12 + i)->setText(address.email.at(std::size_t(i)));
        TextField(15 + i)->setText(address.fax.at(std::size_t(i)));
        TextField(18 + i)->setText(address.www.at(std::size_t(i)));
    }
}

// Runs last in the constructor, once the controls exist. The window itself takes the focus, not
// one of the fields.
void AdressStructure::Event_Open() {
    setFocus();
    VariablenUndMethoden::FensterpositionSetzen(this, kFensternummer);
}

void AdressStructure::closeEvent(QCloseEvent* event) {
    kvr::storeWindowPosition(*this, kFensternummer);
    // The object can outlive its closing for a while, with the QPointer still set; this mark keeps
    // AdressStructureInstance from handing it out again.
    closing_ = true;
    event->accept();
}

AdressStructure* AdressStructureInstance() {
    QPointer<AdressStructure>& viewer = openViewer();
    // A viewer that is still open comes back as it is, with its present address until showAddress
    // replaces it.
    if (!viewer || viewer->closing_) {
        viewer = new AdressStructure;
        viewer->show();
    }
    return viewer;
}
