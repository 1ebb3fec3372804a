/*
 * Builds the single window that shows a GEDCOM file's header and fills it on request. The static
 * tables give each caption and value its place and text entries; the constructor turns them into
 * controls, widens the columns to the translated captions and then runs the opening steps.
 * showHeader resets whatever an earlier file may have changed before applyHeader writes the new
 * values, so applyHeader only has to handle what differs from the opening state. The document and
 * the program details kept by that fill are what the mehr button uses later. Closing marks the
 * window as spent, and the next instance() call builds another.
 */
#include "views/ui/info.h"

#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "core/ui/Anchors.h"
#include "core/ui/CaptionFit.h"
#include "core/ui/CloseKeys.h"
#include "core/ui/PlainText.h"
#include "core/ui/WindowFrame.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"
#include "preferences/ui/WindowGeometry.h"
#include "views/AddressScan.h"
#include "views/HeaderScan.h"
#include "views/ui/AdressStructure.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

using kvr::ui::LockBottom;
using kvr::ui::LockLeft;
using kvr::ui::LockRight;
using kvr::ui::LockTop;
namespace entry = kvr::entry;

/// A caption label: its member, place, text and tooltip entries.
struct CaptionRow {
    // A pointer to member, so the constant table can name the field before any window exists;
    // CreateControls stores the new label through it.
    QLabel* info::*label;
    const char* name;
    QRect place;
    // An entry number, not the text itself: it is looked up when the window is built, so the
    // caption appears in the language current at that moment.
    qsizetype text;
    qsizetype toolTip;
};

/// A value label: its number, place, locks and tooltip entry.
struct ValueRow {
    // The number in the label's name (7 to 17), not the position in the table.
    int index;
    QRect place;
    unsigned locks;
    qsizetype toolTip;
};

// The width here, 130, is also the designed width of the whole left caption column: fitToTexts
// measures growth against it, so the other left captions must keep the same width.
const CaptionRow kStaticText2{&info::StaticText2,
                              "StaticText2",
                              {20, 14, 130, 20},
                              entry::kCaptionCharset,
                              entry::kToolTipCharset};
// Its width, 120, plays the same part for the right caption column in fitToTexts.
const CaptionRow kStaticText14{&info::StaticText14,
                               "StaticText14",
                               {308, 14, 120, 20},
                               entry::kCaptionFile,
                               entry::kToolTipFile};
const CaptionRow kStaticText12{&info::StaticText12,
                               "StaticText12",
                               {20, 41, 130, 20},
                               entry::kCaptionSubmission,
                               entry::kToolTipSubmission};
const CaptionRow kStaticText6{&info::StaticText6,
                              "StaticText6",
                              {308, 41, 120, 20},
                              entry::kCaptionDestination,
                              entry::kToolTipDestination};
const CaptionRow kStaticText10{&info::StaticText10,
                               "StaticText10",
                               {20, 68, 130, 20},
                               entry::kCaptionSubmitter,
                               entry::kToolTipSubmitter};
const CaptionRow kStaticText17{&info::StaticText17,
                               "StaticText17",
                               {308, 68, 120, 20},
                               entry::kCaptionCopyright,
                               entry::kToolTipCopyright};
const CaptionRow kStaticText19{&info::StaticText19,
                               "StaticText19",
                               {20, 95, 130, 20},
                               entry::kCaptionLanguage,
                               entry::kToolTipLanguage};
const CaptionRow kStaticText15{&info::StaticText15,
                               "StaticText15",
                               {308, 95, 120, 20},
                               entry::kCaptionDateTime,
                               entry::kToolTipDate};
const CaptionRow kStaticText18{&info::StaticText18,
                               "StaticText18",
                               {20, 122, 130, 20},
                               entry::kCaptionGedcom,
                               entry::kToolTipGedcomVersion};
const CaptionRow kStaticText20{&info::StaticText20,
                               "StaticText20",
                               {308, 122, 120, 20},
                               entry::kCaptionPlace,
                               entry::kToolTipPlace};
// This caption is wider than its column and has its own row with value 12, so fitToTexts handles
// it apart from the left column.
const CaptionRow kStaticText16{&info::StaticText16,
                               "StaticText16",
                               {20, 149, 245, 20},
                               entry::kCaptionExportingProgram,
                               entry::kToolTipSource};
const CaptionRow kStaticText21{&info::StaticText21,
                               "StaticText21",
                               {20, 175, 130, 20},
                               entry::kCaptionNote,
                               entry::kToolTipHeaderNote};

constexpr unsigned kLeftTop = LockLeft | LockTop;
constexpr unsigned kStretched = LockLeft | LockTop | LockRight;

// The rows must stay in ascending order without gaps, because valueRow finds a row by its offset
// from the first number and never compares the index field.
const ValueRow kAnzahl[] = {
    {7, {433, 14, 215, 20}, kStretched, entry::kToolTipFile},
    {8, {160, 41, 145, 20}, kLeftTop, entry::kToolTipSubmission},
    {9, {160, 68, 145, 20}, kLeftTop, entry::kToolTipSubmitter},
    {10, {433, 95, 215, 20}, kStretched, entry::kToolTipDate},
    {11, {433, 41, 215, 20}, kStretched, entry::kToolTipDestination},
    {12, {269, 149, 371, 20}, kStretched, entry::kToolTipSource},
    {13, {160, 14, 145, 20}, kLeftTop, entry::kToolTipCharset},
    {14, {433, 68, 215, 20}, kStretched, entry::kToolTipCopyright},
    {15, {160, 122, 145, 20}, kLeftTop, entry::kToolTipGedcomVersion},
    {16, {160, 95, 145, 20}, kLeftTop, entry::kToolTipLanguage},
    {17, {433, 122, 215, 20}, kStretched, entry::kToolTipPlace},
};

// Index 12 gives 12 - 7 = 5, the sixth row, which is the one numbered 12. The caller must pass 7
// to 17; the plain array access does not check it.
const ValueRow& valueRow(int index) {
    return kAnzahl[index - kvr::HeaderFields::kFirst];
}

// The parent owns the label. Plain text format matters for the values: they come from the file,
// and anything resembling markup is shown as written.
QLabel* makeLabel(QWidget* parent, const QString& name, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The QPointer becomes null by itself when the window is destroyed, so no caller is left holding a
// dangling pointer. It is returned by reference because instance() assigns the new window to it.
QPointer<info>& openWindow() {
    static QPointer<info> window;
    return window;
}

} // namespace

// The frame must be set before the controls, since fitToTexts enlarges the size and minimum width
// already in force. Event_Open comes last, when the window has its final design size.
info::info() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("info"));
    kvr::ui::setSecondaryWindowFrame(this, QSize(kWidth, kHeight), QSize(kWidth, kHeight));
    setWindowTitle(QStringLiteral("Kalvora - Header-Informationen"));
    CreateControls();
    new kvr::ui::CloseKeys(this);
    Event_Open();
}

void info::CreateControls() {
    auto* anchors = new kvr::ui::Anchors(this, QSize(kWidth, kHeight));
    const auto caption = [&](const CaptionRow& design) {
        QLabel* label = makeLabel(this, QString::fromLatin1(design.name), captionColour());
        this->*design.label = label;
        anchors->add(label, design.place, kLeftTop);
        label->setText(kvr::currentText(design.text));
        label->setToolTip(kvr::ui::plainToolTip(kvr::currentText(design.toolTip)));
    };
    // The label has to be in anzahl_ before Anzahl_Open runs, because that method fetches it again
    // by number.
    const auto value = [&](int index) {
        const ValueRow& design = valueRow(index);
        QLabel* label = makeLabel(this, QStringLiteral("Anzahl%1").arg(index), valueColour());
        anzahl_.at(std::size_t(index - kvr::HeaderFields::kFirst)) = label;
        anchors->add(label, design.place, design.locks);
        Anzahl_Open(index);
    };

    caption(kStaticText12);
    value(10);
    caption(kStaticText15);
    value(13);
    caption(kStaticText2);
    value(14);
    caption(kStaticText17);
    caption(kStaticText18);
    value(15);
    value(16);
    caption(kStaticText19);
    value(17);
    caption(kStaticText20);
    caption(kStaticText21);

    TextArea1 = new QPlainTextEdit(this);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setReadOnly(true);
    // Tab leaves the note instead of being taken by the text field, so keyboard users can move on.
    TextArea1->setTabChangesFocus(true);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette notePalette = TextArea1->palette();
    // Both colours are set together so that the note stays readable whatever palette the system
    // uses.
    notePalette.setColor(QPalette::Base, Qt::white);
    notePalette.setColor(QPalette::Text, Qt::black);
    TextArea1->setPalette(notePalette);
    anchors->add(TextArea1, {20, 202, 620, 140}, LockLeft | LockTop | LockRight | LockBottom);
    TextArea1->setToolTip(kvr::ui::plainToolTip(kvr::currentText(entry::kToolTipFamilyRecord)));

    value(11);
    caption(kStaticText6);
    value(9);
    caption(kStaticText10);
    value(12);
    caption(kStaticText16);
    value(7);
    caption(kStaticText14);

    mehr = new QPushButton(QStringLiteral("Mehr"), this);
    mehr->setObjectName(QStringLiteral("mehr"));
    mehr->setAutoDefault(false);
    mehr->setDefault(false);
    anchors->add(mehr, {560, 149, 80, 22}, LockTop | LockRight);
    // Stays hidden until applyHeader finds that the header calls for it.
    mehr->hide();
    connect(mehr, &QPushButton::clicked, this, &info::mehr_Action);

    value(8);
    // The button covers the right end of value 12: both end at x = 640 (560 + 80 and 269 + 371).
    // It must lie on top to be seen and clicked.
    mehr->raise();
    // Must come last, as it measures and moves the labels created above.
    fitToTexts(*anchors);
}

// Works from offsets to the designed columns. If the left captions need 150 and the right ones
// 130, afterLeft is 150 - 130 = 20 and afterRight is 20 + 130 - 120 = 30: the left values and
// right captions move by 20, the right values by 30, and the window grows from 660 to 690.
void info::fitToTexts(kvr::ui::Anchors& anchors) {
    // Never less than the present width, so short captions do not shrink a column and the offsets
    // do not become negative.
    const auto needed = [](const QLabel* caption) {
        return std::max(caption->width(), kvr::ui::captionWidth(caption));
    };
    // The offset is added to the control's current x, so moving a control twice would shift it
    // twice.
    const auto moved = [&](QWidget* control, int by, int width) {
        anchors.relocate(control, QRect(control->x() + by, control->y(), width, control->height()));
    };
    // Each caption column as wide as its widest caption; the columns after it move right and
    // the window grows by as much, so the values keep their widths.
    const std::array<QLabel*, 5> leftCaptions = {StaticText2, StaticText12, StaticText10,
                                                 StaticText19, StaticText18};
    const std::array<QLabel*, 5> rightCaptions = {StaticText14, StaticText6, StaticText17,
                                                  StaticText15, StaticText20};
    int leftColumn = 0;
    for (const QLabel* caption : leftCaptions)
        leftColumn = std::max(leftColumn, needed(caption));
    int rightColumn = 0;
    for (const QLabel* caption : rightCaptions)
        rightColumn = std::max(rightColumn, needed(caption));
    const int afterLeft = leftColumn - kStaticText2.place.width();
    const int afterRight = afterLeft + rightColumn - kStaticText14.place.width();
    if (afterRight > 0) {
        // The minimum grows with the window; otherwise it could be narrowed below the width the
        // moved columns need.
        setMinimumWidth(minimumWidth() + afterRight);
        resize(width() + afterRight, height());
    }
    for (QLabel* caption : leftCaptions)
        moved(caption, 0, leftColumn);
    // Value 12 is in neither list, because it follows its own caption rather than a column.
    for (int index : {8, 9, 13, 15, 16})
        moved(Anzahl(index), afterLeft, Anzahl(index)->width());
    for (QLabel* caption : rightCaptions)
        moved(caption, afterLeft, rightColumn);
    for (int index : {7, 10, 11, 14, 17})
        moved(Anzahl(index), afterRight, Anzahl(index)->width());
    // The program's caption and the note's caption have their rows to themselves.
    const int programWider = needed(StaticText16) - StaticText16->width();
    // programWider has to be taken before this call, which changes the width it is computed from.
    moved(StaticText16, 0, needed(StaticText16));
    // Moves the left edge and gives up the same width, so the right edge stays put. With a caption
    // needing 265 instead of 245, the value starts at 289, is 351 wide and still ends at 640.
    moved(Anzahl(12), programWider, Anzahl(12)->width() - programWider);
    moved(StaticText21, 0, needed(StaticText21));
}

// Index 7 is slot 0 and 17 is slot 10. A number outside that range makes at() throw; one below 7
// wraps to a huge unsigned slot and fails the same way.
QLabel* info::Anzahl(int index) const {
    return anzahl_.at(std::size_t(index - kvr::HeaderFields::kFirst));
}

void info::Anzahl_Open(int index) {
    // Kept so that showHeader can restore the tooltip after a fill has replaced it.
    QString& toolTip = openingToolTips_.at(std::size_t(index - kvr::HeaderFields::kFirst));
    toolTip = kvr::ui::plainToolTip(kvr::currentText(valueRow(index).toolTip));
    // A placeholder that stands until the first showHeader call overwrites it.
    Anzahl(index)->setText(QStringLiteral("8888888"));
    Anzahl(index)->setToolTip(toolTip);
}

void info::Event_Open() {
    setFocus();
    // Replaces the fixed title from the constructor with the one in the current language.
    setWindowTitle(kvr::currentText(entry::kHeaderInfoTitle));
    VariablenUndMethoden::FensterpositionSetzen(this, kFensternummer);
    kvr::windowFlags().InfoOffen = true;
}

// Uses the same slot as Event_Open, so the next window opens where this one was closed.
void info::Event_Close() {
    kvr::windowFlags().InfoOffen = false;
    kvr::storeWindowPosition(*this, kFensternummer);
}

void info::closeEvent(QCloseEvent* event) {
    Event_Close();
    // The QPointer turns null only once the object is destroyed. Until then this flag tells
    // instance() not to hand out a window that has been closed.
    closing_ = true;
    event->accept();
}

// The window shares ownership of the document, because mehr_Action reads it long after this call.
// A null document is allowed and leaves dashes, an empty note and no button.
void info::showHeader(std::shared_ptr<const kvr::Document> document) {
    document_ = std::move(document);
    name.clear();
    corp.clear();
    ver.clear();
    AdresseVorhanden = 0;
    // These are the four labels whose tooltips applyHeader may replace. A further one changed
    // there must be added here, or it would keep the previous file's tooltip.
    for (int index : {kvr::HeaderFields::kSubmission, kvr::HeaderFields::kSubmitter,
                      kvr::HeaderFields::kSource, kvr::HeaderFields::kCharset})
        Anzahl(index)->setToolTip(
            openingToolTips_.at(std::size_t(index - kvr::HeaderFields::kFirst)));
    // Undoes the red of a character set that was not allowed in the file shown before.
    setValueColour(kvr::HeaderFields::kCharset, valueColour());
    TextArea1->clear();
    mehr->hide();
    for (int index = kvr::HeaderFields::kFirst; index <= kvr::HeaderFields::kLast; ++index)
        Anzahl(index)->setText(QStringLiteral("-"));
    if (document_)
        applyHeader(kvr::readHeader(*document_));
}

// Expects the state showHeader has just restored: tooltips and colour are changed only when a
// condition holds, and nothing is set back in the other case.
void info::applyHeader(const kvr::HeaderFields& header) {
    using Fields = kvr::HeaderFields;
    const kvr::TextTable texts = kvr::languageTable().LanguageStrings();
    for (int index = Fields::kFirst; index <= Fields::kLast; ++index)
        Anzahl(index)->setText(header.value(index));
    if (header.sourceRead)
        Anzahl(Fields::kSource)
            ->setToolTip(kvr::ui::plainToolTip(kvr::sourceToolTip(header, texts)));
    const QString submitterTemplate = kvr::ui::plainToolTip(kvr::submitterTemplate(texts));
    if (header.submitterRead)
        Anzahl(Fields::kSubmitter)->setToolTip(submitterTemplate);
    // The submission label gets the same template text as the submitter.
    if (header.submissionRead)
        Anzahl(Fields::kSubmission)->setToolTip(submitterTemplate);
    if (header.charsetNotAllowed) {
        Anzahl(Fields::kCharset)
            ->setToolTip(kvr::ui::plainToolTip(kvr::textAt(texts, entry::kCharsetNotAllowed)));
        setValueColour(Fields::kCharset, notAllowedColour());
    }
    TextArea1->setPlainText(header.note);
    name = header.name;
    corp = header.corp;
    ver = header.ver;
    AdresseVorhanden = header.AdresseVorhanden;
    mehr->setVisible(header.mehrShown);
}

// Works on a copy of the palette and sets it back, so the label's other colours are kept.
void info::setValueColour(int index, const QColor& colour) {
    QLabel* label = Anzahl(index);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void info::mehr_Action() {
    kvr::guarded(QStringLiteral("Info/mehr/Action"), [&] {
        // AdresseVorhanden is a line index into document_, so both must come from the same fill.
        // Without a document the viewer gets empty fields.
        const kvr::AddressFields address =
            document_ ? kvr::readAddress(*document_, AdresseVorhanden) : kvr::AddressFields{};
        AdressStructure* viewer = AdressStructureInstance();
        viewer->show();
        viewer->raise();
        viewer->activateWindow();
        // The blanks are added even around an empty part: "Prog", "2.1" and "Firma" give "Prog 2.1
        // Firma", and a missing version leaves two blanks.
        viewer->setWindowTitle(name + u' ' + ver + u' ' + corp);
        viewer->showAddress(address);
    });
}

// An open window is returned as it is, without being raised or refilled. A new one is shown but
// holds placeholders until showHeader is called.
info* info::instance() {
    QPointer<info>& window = openWindow();
    if (!window || window->closing_) {
        window = new info;
        window->show();
    }
    return window;
}

QWidget* infoInstance() {
    return info::instance();
}
