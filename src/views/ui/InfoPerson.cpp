/*
 * Shows one person of the document: names, events, parents, a list of partners and children, and
 * the notes. Aufbauen scans the person's record, stores the result in the document and fills the
 * labels; fillList and BemerkungAusgeben then fill the list and the note area, and Hervorhebung
 * sets the note headings in bold. A click on a parent or a list row goes through PersonWechseln
 * back to Aufbauen. followIndex finds the shown person again by its reference, or closes the
 * window. instance() gives out one window at a time and passes over one whose closing_ is set.
 */
#include "views/ui/InfoPerson.h"

#include "app/MainWindowAccess.h"
#include "core/ErrorKinds.h"
#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/Anchors.h"
#include "core/ui/CaptionFit.h"
#include "core/ui/CloseKeys.h"
#include "core/ui/PressFilter.h"
#include "core/ui/UnmarkedRowDelegate.h"
#include "core/ui/WholeTextTip.h"
#include "core/ui/WindowFrame.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"
#include "preferences/ui/WindowGeometry.h"
#include "views/PersonNotes.h"
#include "views/PersonRecordScan.h"
#include "views/PersonView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using kvr::ui::LockBottom;
using kvr::ui::LockLeft;
using kvr::ui::LockRight;
using kvr::ui::LockTop;

/// The headings of the person's notes, then of the birth, christening, death and burial notes.
constexpr std::array<qsizetype, 5> kNoteHeadings = {
    kvr::entry::kNotesOnPerson, kvr::entry::kNotesOnBirth, kvr::entry::kNotesOnBaptism,
    kvr::entry::kNotesOnDeath, kvr::entry::kNotesOnBurial};

/// Where the occupation and the parents begin, right of their captions, and the least room
/// between a caption and its text.
constexpr int kTextColumnLeft = 83;
constexpr int kColumnGap = 12;

constexpr unsigned kLeftTop = LockLeft | LockTop;
constexpr unsigned kStretched = LockLeft | LockTop | LockRight;

const QColor kBackground(237, 237, 237);
const QColor kEvenRow(158, 238, 255);
const QColor kOddRow(200, 200, 200);

/// The program's own font at size pixels.
QFont systemFont(int size, bool bold = false) {
    // Sized in pixels like the design rectangles below, so that text and label heights keep their
    // proportion.
    QFont font = QApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// Turns null by itself when the window is deleted, so instance() needs no notice of that.
QPointer<InfoPerson>& openWindow() {
    static QPointer<InfoPerson> window;
    return window;
}

} // namespace

// The shared pointer keeps the document alive for as long as the window exists. CreateControls
// comes before Event_Open, which needs the finished window.
InfoPerson::InfoPerson(std::shared_ptr<kvr::Document> document)
    : QWidget(nullptr, Qt::Window), document_(std::move(document)) {
    setObjectName(QStringLiteral("InfoPerson"));
    kvr::ui::setSecondaryWindowFrame(this, QSize(kWidth, kHeight), QSize(kWidth, kHeight));
    setMaximumSize(kMaximumSize, kMaximumSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    CreateControls();
    new kvr::ui::CloseKeys(this);
    Event_Open();
}

void InfoPerson::CreateControls() {
    auto* anchors = new kvr::ui::Anchors(this, QSize(kWidth, kHeight));
    // Makes one label at its place in the design window and hands it to the anchors; locks names
    // the edges it keeps its distance to.
    const auto label = [&](const char* name, QRect place, unsigned locks, int size,
                           bool bold = false) {
        auto* control = new QLabel(this);
        control->setObjectName(QString::fromLatin1(name));
        // Names and places come from the document; as plain text, a "<" in them is shown and not
        // read as markup.
        control->setTextFormat(Qt::PlainText);
        control->setFont(systemFont(size, bold));
        QPalette palette = control->palette();
        // The window's ground is a fixed light grey, so the text colour is fixed too; a light text
        // colour from the system palette would be hard to read on it.
        palette.setColor(QPalette::WindowText, Qt::black);
        control->setPalette(palette);
        anchors->add(control, place, locks);
        return control;
    };

    StaticText12 = label("StaticText12", {21, 7, 460, 20}, kLeftTop, 16, true);
    // A name too long for one line shows its first line and the whole of it as a tip.
    StaticText12->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText12->setWordWrap(true);
    // Kept in a list because Aufbauen has to refresh the tips whenever it has set new names.
    wholeTextTips_.push_back(kvr::ui::WholeTextTip::install(StaticText12));
    StaticText1 = label("StaticText1", {21, 37, 460, 20}, kStretched, 13);
    StaticText3 = label("StaticText3", {21, 57, 460, 20}, kStretched, 13);
    StaticText11 = label("StaticText11", {36, 77, 318, 15}, kStretched, 10);
    StaticText2 = label("StaticText2", {21, 102, 460, 20}, kStretched, 13);
    StaticText4 = label("StaticText4", {21, 122, 460, 20}, kStretched, 13);
    StaticText10 = label("StaticText10", {21, 149, 50, 20}, kLeftTop, 13);
    StaticText10->setText(kvr::currentText(kvr::entry::kOccupationCaption));
    StaticText5 = label("StaticText5", {83, 149, 398, 20}, kStretched, 13);
    StaticText8 = label("StaticText8", {21, 174, 50, 20}, kLeftTop, 13);
    StaticText8->setText(QStringLiteral("Vater:"));
    StaticText13 = label("StaticText13", {83, 177, 398, 20}, kStretched, 13, true);
    StaticText9 = label("StaticText9", {21, 195, 50, 20}, kLeftTop, 13);
    StaticText9->setText(QStringLiteral("Mutter:"));
    StaticText14 = label("StaticText14", {83, 198, 398, 20}, kStretched, 13, true);
    for (QLabel* parent : {StaticText13, StaticText14}) {
        parent->setWordWrap(true);
        parent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        wholeTextTips_.push_back(kvr::ui::WholeTextTip::install(parent));
        kvr::ui::PressFilter::install(parent);
        // Qt calls the filter installed last first, so eventFilter sees a release before filters
        // installed earlier on the label.
        parent->installEventFilter(this);
    }
    // A caption wider than its design width widens its column and pushes the texts beside it.
    const std::array<std::pair<QLabel*, QLabel*>, 3> captioned = {
        {{StaticText10, StaticText5}, {StaticText8, StaticText13}, {StaticText9, StaticText14}}};
    // Two passes: the first finds the left edge that clears the widest caption, the second gives
    // it to all three texts, so that they stay aligned. A caption 50 wide at x = 21 gives 21 + 50
    // + 12 = 83, the design value; one 70 wide moves all three texts to 103.
    int textLeft = kTextColumnLeft;
    for (const auto& [caption, text] : captioned)
        textLeft = std::max(textLeft, caption->x() + kvr::ui::captionWidth(caption) + kColumnGap);
    for (const auto& [caption, text] : captioned) {
        QRect place = caption->geometry();
        place.setWidth(std::max(place.width(), kvr::ui::captionWidth(caption)));
        anchors->relocate(caption, place);
        place = text->geometry();
        // setLeft keeps the right edge, so the text gets narrower: moved from 83 to 103, its width
        // falls from 398 to 378.
        place.setLeft(textLeft);
        anchors->relocate(text, place);
    }
    // A name too long for its label shows the lines that fit whole, the rest in the tip.
    for (QLabel* name : {StaticText12, StaticText13, StaticText14})
        kvr::ui::showWholeLinesOnly(*name);

    Listbox1 = new QListWidget(this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setFont(systemFont(10));
    Listbox1->setSelectionMode(QAbstractItemView::NoSelection);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Listbox1->setAttribute(Qt::WA_MacShowFocusRect, false);
    Listbox1->setItemDelegate(new kvr::ui::UnmarkedRowDelegate(Listbox1));
    anchors->add(Listbox1, {15, 230, 230, 158}, kLeftTop | LockBottom);
    // The list is filled anew on the way; the click's own handling ends first.
    connect(Listbox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The click made this row the current one even without selection; clearing that leaves no
        // row marked.
        Listbox1->setCurrentItem(nullptr);
        // The text is copied because fillList deletes the items, and this item with them. With
        // this window as context, Qt drops the call if the window is deleted first.
        QMetaObject::invokeMethod(
            this, [this, text = item->text()] { PersonWechseln(text); }, Qt::QueuedConnection);
    });

    TextArea1 = new QTextEdit(this);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setFont(systemFont(10));
    TextArea1->setAcceptRichText(false);
    TextArea1->setTabChangesFocus(true);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setLineWrapMode(QTextEdit::WidgetWidth);
    TextArea1->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette notePalette = TextArea1->palette();
    notePalette.setColor(QPalette::Base, Qt::white);
    notePalette.setColor(QPalette::Text, Qt::black);
    TextArea1->setPalette(notePalette);
    anchors->add(TextArea1, {260, 230, 221, 158}, kStretched | LockBottom);
}

// InfoPersonOffen is a flag of the whole program, set here and cleared in Event_Close, so the two
// must stay paired.
void InfoPerson::Event_Open() {
    kvr::windowFlags().InfoPersonOffen = true;
    setFocus();
    VariablenUndMethoden::FensterpositionSetzen(this, kFensternummer);
}

// closing_ is set first: from here on instance() builds a new window, even while this object still
// exists.
void InfoPerson::Event_Close() {
    closing_ = true;
    kvr::storeWindowPosition(*this, kFensternummer);
    kvr::windowFlags().InfoPersonOffen = false;
}

void InfoPerson::closeEvent(QCloseEvent* event) {
    // A window can be told to close more than once. Running Event_Close a second time could clear
    // InfoPersonOffen after a newer window has set it.
    if (!closing_)
        Event_Close();
    event->accept();
}

bool InfoPerson::eventFilter(QObject* watched, QEvent* event) {
    // Runs at once, unlike a click in the list: Aufbauen gives the two labels new texts but does
    // not delete them. The event is then passed on, so the label still receives its release.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == StaticText13 || watched == StaticText14))
        PersonWechseln(static_cast<QLabel*>(watched)->text());
    return QWidget::eventFilter(watched, event);
}

// Rebuilds the whole window for the person at index, which counts from 1. The steps depend on each
// other: the scan result must be in the document before the labels and the notes are read from
// there.
void InfoPerson::Aufbauen(qint64 index) {
    NeuePerson = index;
    kvr::guarded(QStringLiteral("InfoPerson/Aufbauen"), [&] {
        // Place 0 of the summaries is not accepted as a person: with a size of 5, the indexes 1 to
        // 4 pass. The exception leaves the block before a control has changed.
        if (index < 1 || index >= document_->Personendaten().size())
            throw kvr::OutOfBoundsException(QStringLiteral("person ") + kvr::Str(index) +
                                            QStringLiteral(" is not in the person summaries"));
        kvr::PersonScan scan =
            kvr::scanPerson(kvr::personSourcesOf(*document_), document_->Personendaten().at(index));
        // Only scan.person is moved away here; the parents, partners and children of scan are
        // still read below.
        document_->setPerson(index, std::move(scan.person));
        // Taken after setPerson, so that it refers to the summary just stored and not to the one
        // it replaced.
        const Datensatz& person = document_->Personendaten().at(index);
        // Kept for followIndex, which cannot rely on the index once the order of the persons has
        // changed.
        shownReference_ = person.Indexnummer().toString();
        StaticText13->setText(scan.father.isEmpty() ? kvr::currentText(kvr::entry::kFatherNotGiven)
                                                    : scan.father);
        StaticText14->setText(scan.mother.isEmpty() ? kvr::currentText(kvr::entry::kMotherNotGiven)
                                                    : scan.mother);
        Partner = std::move(scan.partners);
        Kinder = std::move(scan.children);

        setWindowTitle(QStringLiteral("Individual Record  (INDI): ") +
                       person.Indexnummer().toString());
        StaticText12->setText(kvr::nameOf(*document_->outline(), person));
        // Comes after the texts of all three name labels are set, the parents above and the person
        // just now, since the tips depend on them.
        for (kvr::ui::WholeTextTip* tip : wholeTextTips_)
            tip->refresh();
        const kvr::Rgba colour = kvr::nameColour(person.Geschlecht());
        QPalette palette = StaticText12->palette();
        palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
        StaticText12->setPalette(palette);

        const QString word = kvr::currentText(kvr::entry::kWordIn);
        using kvr::PersonEvent;
        StaticText1->setText(
            kvr::eventLine(PersonEvent::Birth, person.Geburtsdatum(), person.Geburtsort(), word));
        StaticText2->setText(
            kvr::eventLine(PersonEvent::Death, person.Sterbedatum(), person.Sterbeort(), word));
        StaticText3->setText(
            kvr::eventLine(PersonEvent::Christening, person.Taufdatum(), person.Taufort(), word));
        StaticText4->setText(kvr::eventLine(PersonEvent::Burial, person.Bestattungsdatum(),
                                            person.Bestattungsort(), word));
        StaticText5->setText(person.Beruf().toString());
        StaticText11->setText(person.Religion().toString());
        // fillList reads Partner and Kinder, and BemerkungAusgeben the summary in the document, so
        // both come after those have been replaced.
        fillList();
        BemerkungAusgeben(index);
    });
}

// Rows in order: a caption, the partners, an empty row, a caption, the children. One partner and
// two children make six rows. Both captions stay when there is nobody to list.
void InfoPerson::fillList() {
    Listbox1->clear();
    const auto addRow = [this](const QString& text) {
        auto* row = new QListWidgetItem(text, Listbox1);
        // The constructor has already put the row into the list, so count() includes it: the first
        // row sees 1 and gets kEvenRow, the second sees 2 and gets kOddRow.
        row->setBackground(Listbox1->count() % 2 == 1 ? kEvenRow : kOddRow);
    };
    addRow(kvr::currentText(kvr::entry::kPartnersCaption));
    for (const QString& partner : Partner)
        addRow(partner);
    addRow(QString());
    addRow(kvr::currentText(kvr::entry::kChildrenCaption));
    for (const QString& child : Kinder)
        addRow(child);
}

// Both the parent labels and the list rows end here with nothing but their shown text, from which
// the person's index has to be found again.
void InfoPerson::PersonWechseln(const QString& text) {
    kvr::guarded(QStringLiteral("InfoPerson/PersonWechseln"), [&] {
        const qint64 person = kvr::personNamedIn(text, document_->ordinal(kvr::RecordType::INDI));
        // Captions, the empty row and the words for a parent not given can be clicked too; without
        // a positive index the window stays as it is.
        if (person > 0)
            Aufbauen(person);
    });
}

void InfoPerson::followIndex() {
    kvr::guarded(QStringLiteral("InfoPerson/followIndex"), [&] {
        // The reference decides, not the old index, which can belong to another person after the
        // INDI records have been renumbered.
        const qint64 person =
            kvr::personWithReference(shownReference_, document_->ordinal(kvr::RecordType::INDI));
        if (person > 0)
            Aufbauen(person);
        else
            close();
    });
}

void InfoPerson::BemerkungAusgeben(qint64 index) {
    kvr::guarded(QStringLiteral("InfoPerson/BemerkungAusgeben"), [&] {
        kvr::NoteHeadings headings;
        // The loop is bounded by headings, so kNoteHeadings must have as many entries, in the
        // order composeNotes expects.
        for (std::size_t k = 0; k < headings.size(); ++k)
            headings[k] = kvr::currentText(kNoteHeadings[k]);
        // Start and laenge give the position and length of each heading within notes.text. They
        // fit only this text and are replaced together with it.
        kvr::NotesText notes = kvr::composeNotes(document_->Personendaten().at(index), headings);
        Start = std::move(notes.Start);
        laenge = std::move(notes.laenge);
        // The area writes a new text, and types into an empty one, in the format at the caret,
        // which may be a bold heading of the person shown before.
        QTextCursor plain = TextArea1->textCursor();
        plain.clearSelection();
        plain.setCharFormat(QTextCharFormat());
        TextArea1->setTextCursor(plain);
        TextArea1->setPlainText(notes.text);
        // Has to follow setPlainText, because its positions count in the new text.
        Hervorhebung();
        QTextCursor caret = TextArea1->textCursor();
        // characterCount includes the closing paragraph mark: an empty text has 1, so the caret
        // goes to min(1, 0) = 0; a text of three characters has 4, and the caret goes to 1.
        caret.setPosition(std::min(1, TextArea1->document()->characterCount() - 1));
        TextArea1->setTextCursor(caret);
    });
}

// Sets the whole text to normal weight first, then each heading to bold. Merging changes the
// weight alone and leaves the other character formats as they are.
void InfoPerson::Hervorhebung() {
    kvr::guarded(QStringLiteral("InfoPerson/Hervorhebung"), [&] {
        // The last position a cursor can take, behind the final character.
        const qint64 end = TextArea1->document()->characterCount() - 1;
        QTextCursor cursor(TextArea1->document());
        cursor.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFontWeight(QFont::Normal);
        cursor.mergeCharFormat(format);
        format.setFontWeight(QFont::Bold);
        // Stops at the shorter list, so a start without a length is passed over.
        for (qsizetype k = 0; k < Start.size() && k < laenge.size(); ++k) {
            // Qt refuses a position outside the text and leaves the cursor where it was, hence the
            // limits. With end = 40, a heading at 35 of length 10 is marked from 35 to 40.
            cursor.setPosition(int(std::clamp<qint64>(Start.at(k), 0, end)));
            // KeepAnchor leaves the anchor at the heading's start, which makes the stretch between
            // them the selection that turns bold.
            cursor.setPosition(int(std::clamp<qint64>(Start.at(k) + laenge.at(k), 0, end)),
                               QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
    });
}

InfoPerson* InfoPerson::instance() {
    QPointer<InfoPerson>& window = openWindow();
    // The pointer alone is not enough: a closed window that is not yet deleted still counts as
    // set.
    if (window && !window->closing_)
        return window;
    // The new window takes the main window's present document and holds no person yet; Aufbauen
    // puts one in.
    window = new InfoPerson(kvr::mainWindowAccess().document());
    return window;
}
