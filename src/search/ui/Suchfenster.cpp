/*
 * Builds the search window and carries its buttons through to the main window, the hit list and
 * the document. Find-next is only handed on, while show-all and replace-all follow one pattern:
 * check the input, take a copy of the lines, run a function over that copy through scan_, and use
 * the result in an end callback. Both share scan_, so scanning() turns away a second start. ZA and
 * closing_ tell the callbacks and the search button what is still under way. Notices run event
 * loops, so state can change while one is shown.
 */
#include "search/ui/Suchfenster.h"

#include "app/MainWindowAccess.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/CaptionFit.h"
#include "core/ui/CloseKeys.h"
#include "core/ui/ReleaseClick.h"
#include "core/ui/ReportServices.h"
#include "core/ui/WindowRoom.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "gedcom/FileLinesCheck.h"
#include "help/ui/RegExHinweise.h"
#include "i18n/CountForms.h"
#include "i18n/CurrentText.h"
#include "preferences/ui/WindowGeometry.h"
#include "search/AllHits.h"
#include "search/LineReplacement.h"
#include "search/ScanProgress.h"
#include "search/TermMarks.h"
#include "search/ui/BackgroundScan.h"
#include "search/ui/RegExBadge.h"
#include "search/ui/TermField.h"
#include "search/ui/TermHighlighter.h"
#include "search/ui/ZeigeAlle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kTextSize = 13;
/// Room between two buttons of the bottom row.
constexpr int kButtonGap = 12;
const QColor kSpecialBackground(255, 255, 180);
const QString kShowAllLabel = QStringLiteral("Suchfenster/Pushbutton2/Action");
const QString kReplaceLabel = QStringLiteral("Suchfenster/Ersetze");

/// The main window while it is open: the search window never makes one.
kvr::MainWindowAccess* openMainWindow() {
    kvr::MainWindowAccess& main = kvr::mainWindowAccess();
    return main.isOpen() ? &main : nullptr;
}

template <typename Control> Control* makeControl(QWidget* parent, const char* name, QRect rect) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(rect);
    return control;
}

void setPointSize(QWidget* control, int size) {
    QFont font = control->font();
    font.setPointSize(size);
    control->setFont(font);
}

void showBadPattern() {
    if (kvr::MainWindowAccess* main = openMainWindow())
        main->showBadPattern();
}

TermField* makeField(QWidget* window, const char* name, QRect rect) {
    auto* field = makeControl<TermField>(window, name, rect);
    setPointSize(field, kTextSize);
    return field;
}

// The pointer becomes null by itself when the closed window is deleted, and the next call of
// instance() then builds a new one.
QPointer<Suchfenster>& theWindow() {
    static QPointer<Suchfenster> window;
    return window;
}

} // namespace

Suchfenster* Suchfenster::instance() {
    QPointer<Suchfenster>& window = theWindow();
    if (!window) {
        kvr::ui::holdWindowRoom();
        window = new Suchfenster;
    }
    return window;
}

QWidget* SuchfensterInstance() {
    return Suchfenster::instance();
}

// Both tests are needed: Event_Close clears the flag at once, while the closed window object may
// still exist until its deferred deletion.
Suchfenster* openSuchfenster() {
    const QPointer<Suchfenster>& window = theWindow();
    return window && kvr::windowFlags().SuchfensterOffen ? window.data() : nullptr;
}

Suchfenster::Suchfenster()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Suchfenster"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(510, 157);
    // The order matters: openControls sets captions on controls that must exist, and it loads the
    // pattern option into CheckBox1, which Event_Open then reads when it shows the term.
    CreateControls();
    openControls();
    Event_Open();
}

Suchfenster::~Suchfenster() {
    // Deleted in the destructor body, while ZA, closing_ and the controls that the end callbacks
    // use still exist. The QWidget base is destroyed only after this class's members.
    delete scan_;
}

void Suchfenster::CreateControls() {
    TextField1 = makeField(this, "TextField1", QRect(115, 48, 375, 22));
    PushButton1 = makeControl<QPushButton>(this, "PushButton1", QRect(390, 116, 100, 22));
    setPointSize(PushButton1, kTextSize);
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(false);
    CheckBox1 = makeControl<QCheckBox>(this, "CheckBox1", QRect(20, 15, 224, 20));
    CheckBox2 = makeControl<QCheckBox>(this, "CheckBox2", QRect(256, 14, 50, 22));
    setPointSize(CheckBox2, kTextSize);
    CheckBox2->setText(QStringLiteral("A=a"));
    // The caption at its size needs more than the design width in some fonts.
    CheckBox2->resize(std::max(CheckBox2->width(), CheckBox2->sizeHint().width()),
                      CheckBox2->height());
    // Set before the toggled signal is connected below, so this starting value is not written to
    // the main window's options from here.
    CheckBox2->setChecked(true);
    StaticText1 = makeControl<QLabel>(this, "StaticText1", QRect(20, 49, 83, 20));
    StaticText2 = makeControl<QLabel>(this, "StaticText2", QRect(20, 82, 83, 20));
    PushButton2 = makeControl<QPushButton>(this, "PushButton2", QRect(278, 116, 100, 22));
    PushButton3 = makeControl<QPushButton>(this, "PushButton3", QRect(20, 119, 80, 20));
    setPointSize(PushButton3, kTextSize);
    // Created after PushButton3 and over the same place, so it is stacked above the button and
    // covers it when shown. StaticText3 is its child: it is placed relative to the badge and shows
    // and hides with it.
    RoundRectangle1 = makeControl<RegExBadge>(this, "RoundRectangle1", QRect(20, 116, 80, 26));
    RoundRectangle1->hide();
    StaticText3 = makeControl<QLabel>(RoundRectangle1, "StaticText3", QRect(19, 3, 48, 20));
    QPalette red = StaticText3->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    StaticText3->setPalette(red);
    PushButton4 = makeControl<QPushButton>(this, "PushButton4", QRect(166, 116, 100, 22));
    TextField2 = makeField(this, "TextField2", QRect(115, 80, 375, 22));
    // Without auto-default a focused button leaves Return alone. The key then goes up to the
    // window's keyPressEvent, which presses PushButton1 instead of the focused button.
    for (QPushButton* button : {PushButton2, PushButton3, PushButton4})
        button->setAutoDefault(false);

    // Each call puts its second control directly after its first, so the chain has to be built
    // from front to back. A new control needs a link on both sides.
    setTabOrder(TextField1, TextField2);
    setTabOrder(TextField2, PushButton1);
    setTabOrder(PushButton1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, PushButton2);
    setTabOrder(PushButton2, PushButton3);
    setTabOrder(PushButton3, PushButton4);

    new TermHighlighter(TextField1->document(), [this] { return CheckBox1->isChecked(); });
    connect(TextField1, &TermField::textChanged, this, &Suchfenster::TextField1_TextChange);
    for (QCheckBox* option : {CheckBox1, CheckBox2})
        connect(option, &QCheckBox::toggled, this, &Suchfenster::writeFindNextOptions);
    // The fields accept Return themselves and emit this signal, so the window's keyPressEvent does
    // not see the key and the action runs once.
    for (TermField* field : {TextField1, TextField2})
        connect(field, &TermField::returnPressed, this, &Suchfenster::PushButton1_Action);
    connect(PushButton1, &QPushButton::clicked, this, &Suchfenster::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &Suchfenster::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &Suchfenster::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &Suchfenster::Ersetze);
    // The badge hides the help button from the mouse, so both the badge and the label on it need a
    // click handler of their own that leads to the same action.
    new kvr::ui::ReleaseClick(RoundRectangle1, [this] { PushButton3_Action(); });
    new kvr::ui::ReleaseClick(StaticText3, [this] { PushButton3_Action(); });
    new kvr::ui::CloseKeys(this);
    scan_ = new BackgroundScan(this);
}

void Suchfenster::openControls() {
    PushButton1->setText(kvr::currentText(kvr::entry::kSearch));
    CheckBox1_Open();
    StaticText1->setText(kvr::currentText(kvr::entry::kFindCaption));
    StaticText2->setText(kvr::currentText(kvr::entry::kReplaceCaption));
    PushButton2->setText(kvr::currentText(kvr::entry::kShowAll));
    PushButton3->setText(kvr::currentText(kvr::entry::kHelp));
    StaticText3->setText(kvr::currentText(kvr::entry::kRegExBadge));
    PushButton4->setText(kvr::currentText(kvr::entry::kReplaceAll));
    // A label guesses the format of its text by default; plain text keeps a caption that looks
    // like markup as it is written.
    for (QLabel* label : {StaticText1, StaticText2, StaticText3})
        label->setTextFormat(Qt::PlainText);
    // Runs last because it measures the captions set above, including the one from CheckBox1_Open.
    fitToTexts();
}

// Works from the captions now set, so it has to run again after any change of them. PushButton1 is
// measured with both of its captions, since showFound swaps them later without a new layout.
void Suchfenster::fitToTexts() {
    CheckBox2->move(CheckBox2->x() + kvr::ui::widenToCaption(CheckBox1), CheckBox2->y());
    kvr::ui::widenToCaption(PushButton3);
    // The search button also takes the caption of find-next.
    const QString search = PushButton1->text();
    PushButton1->setText(kvr::currentText(kvr::entry::kNext));
    const int nextWidth = kvr::ui::captionWidth(PushButton1);
    PushButton1->setText(search);
    // The buttons at the right edge widen to the left and push the ones before them.
    int right = PushButton1->geometry().right() + 1;
    for (QPushButton* button : {PushButton1, PushButton2, PushButton4}) {
        int width = std::max(button->width(), kvr::ui::captionWidth(button));
        if (button == PushButton1)
            width = std::max(width, nextWidth);
        // right is the edge the button may reach at most. At design width PushButton1 starts at
        // 390, which gives 390 - 12 = 378, exactly the right edge of PushButton2, and nothing
        // moves. If PushButton1 needs 130, it starts at 360, the limit becomes 348, and
        // PushButton2 moves from 278 to 248. PushButton4 then ends at 236 and moves from 166 to
        // 136.
        right = std::min(right, button->geometry().right() + 1);
        button->setGeometry(right - width, button->y(), width, button->height());
        right = button->x() - kButtonGap;
    }
}

void Suchfenster::CheckBox1_Open() {
    if (kvr::MainWindowAccess* main = openMainWindow()) {
        // The option comes from the main window's find-next options: nothing to write back.
        const QSignalBlocker quiet(CheckBox1);
        CheckBox1->setChecked(main->findNextOptions().pattern);
    }
    CheckBox1->setText(kvr::currentText(kvr::entry::kUseRegularExpressions));
}

void Suchfenster::Event_Open() {
    // Setting the term is a change like any other, also when it is empty: find-next starts
    // again at line 0, unless a find-next made while the window was closed has found a hit:
    // then it goes on from there, and the button says so.
    bool underway = false;
    if (kvr::MainWindowAccess* main = openMainWindow()) {
        // Without the block, filling the field would run TextField1_TextChange, which always
        // restarts find-next and so would lose the place of one under way. showTerm is called once
        // below with the right choice instead.
        const QSignalBlocker quiet(TextField1);
        TextField1->setText(main->searchTerm());
        underway = main->findNextUnderway();
    }
    showTerm(!underway);
    TextField1->selectAll();
    TextField1->setFocus();
    setWindowTitle(kvr::currentText(kvr::entry::kSearchWindowTitle));
    VariablenUndMethoden::FensterpositionSetzen(this, kvr::WindowSlot::Search);
    kvr::windowFlags().SuchfensterOffen = true;
}

void Suchfenster::TextField1_TextChange() {
    showTerm(true);
}

// Shared by typing, which always restarts, and by opening, which may not. The button caption is
// the reverse of restart. With no main window open the restart and the writing of options fall
// away, but the caption and marks are still updated.
void Suchfenster::showTerm(bool restart) {
    if (kvr::MainWindowAccess* main = restart ? openMainWindow() : nullptr)
        main->restartFindNext();
    writeFindNextOptions();
    showFound(!restart);
    if (!CheckBox1->isChecked())
        return;
    const bool special = kvr::holdsSpecialCharacter(TextField1->text());
    RoundRectangle1->setVisible(special);
    TextField1->setBackground(special ? kSpecialBackground : QColor(Qt::white));
}

void Suchfenster::PushButton1_Action() {
    if (scanning())
        return;
    if (TextField1->text().isEmpty()) {
        VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kEnterSearchText));
        return;
    }
    kvr::MainWindowAccess* main = openMainWindow();
    if (!main)
        return;
    main->setSearchTerm(TextField1->text());
    // Set before findNext, so that a caption set during the search is not overwritten afterwards.
    showFound(true);
    // ZA can still be true when no scan runs, for example while endShowAll shows a notice and its
    // event loop lets clicks through. The term is stored by then, but no search is started.
    if (ZA)
        return;
    main->findNext();
}

void Suchfenster::PushButton2_Action() {
    // The scan test comes first, so a refused second start does not touch what is being typed. The
    // term is read only after takeInTyping has agreed.
    if (scanning() || !kvr::mainWindowAccess().takeInTyping())
        return;
    const QString term = TextField1->text();
    ZA = true;
    // Tells whether the scan was reached. An early return or an error caught by guarded before
    // that point leaves it false, and ZA is cleared at the end; from then on the end callback has
    // charge of ZA.
    bool started = false;
    kvr::guarded(kShowAllLabel, [&] {
        ZeigeAlle* list = ZeigeAlle::instance();
        list->show();
        list->raise();
        list->activateWindow();
        if (term.isEmpty()) {
            VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kEnterSearchText));
            return;
        }
        // An empty term has returned above and leaves the earlier hits listed. A malformed pattern
        // is found only after this, so it leaves the list empty.
        list->clearHits();
        std::function<kvr::PatternHits(const kvr::LineStore&, kvr::ScanProgress&)> search;
        if (CheckBox1->isChecked()) {
            const QRegularExpression pattern(term, CheckBox2->isChecked()
                                                       ? QRegularExpression::CaseInsensitiveOption
                                                       : QRegularExpression::NoPatternOption);
            if (!pattern.isValid()) {
                showBadPattern();
                return;
            }
            pattern.optimize();
            // The work may go on after this method has returned, so pattern, term and limit are
            // captured by value. A later change in the controls or in undecidedLinesToGiveUp does
            // not reach a running scan.
            search = [pattern, giveUpAfter = undecidedLinesToGiveUp](const kvr::LineStore& lines,
                                                                     kvr::ScanProgress& progress) {
                return kvr::linesMatching(lines, pattern, &progress, giveUpAfter);
            };
        } else {
            // CheckBox2 is not passed on here: the case option counts for patterns only.
            search = [term](const kvr::LineStore& lines, kvr::ScanProgress& progress) {
                return kvr::linesHolding(lines, term, &progress);
            };
        }
        const kvr::Document& document = *kvr::mainWindowAccess().document();
        // Lines and text are taken together from the same document and travel with the scan to
        // endShowAll, so the listed hits belong to the lines that were searched, whatever the
        // document holds by then.
        const kvr::LineStore lines = document.lines();
        const kvr::LoadedText text = document.loadedText();
        // Written by the work function and read by the end callback. Both hold a share, so the
        // result lives as long as either needs it.
        const auto hits = std::make_shared<kvr::PatternHits>();
        started = true;
        // The progress shows in the hit list, which is in front; closing it drops the scan.
        const QPointer<ZeigeAlle> shownList(list);
        // The strip keeps 18 pixels free on both sides of the list: at a width of 600 it is 564
        // wide and ends at 582.
        scan_->start(
            list, QRect(18, 8, list->width() - 36, 28), scanMoment, lines.size(), kShowAllLabel,
            [lines, search, hits](kvr::ScanProgress& progress) { *hits = search(lines, progress); },
            [this, shownList, lines, text, hits](bool scanned) {
                // The result is used only if the scan ended properly, the list still exists and
                // the program is not ending. Otherwise ZA is cleared, so that the search button
                // searches again.
                if (scanned && shownList && !programEnds())
                    endShowAll(lines, text, *hits);
                else
                    ZA = false;
            });
    });
    if (!started)
        ZA = false;
}

void Suchfenster::endShowAll(const kvr::LineStore& lines, const kvr::LoadedText& text,
                             const kvr::PatternHits& hits) {
    // The notice runs an event loop of its own, in which this window may close and go.
    const QPointer<Suchfenster> self(this);
    const bool shown = kvr::guarded(kShowAllLabel, [&] {
        ZeigeAlle* list = ZeigeAlle::instance();
        list->showHits(lines, text, hits);
        list->show();
        const kvr::UndecidedLines& undecided = hits.undecided;
        if (!undecided.any())
            return;
        const auto notice = [](qsizetype entry, qint64 first, qint64 second) {
            VariablenUndMethoden::Hinweis(
                kvr::FillVars(kvr::currentText(entry), kvr::Str(first), kvr::Str(second)));
        };
        if (hits.gaveUp)
            notice(kvr::entry::kShowAllGaveUp, undecided.count, undecided.first + 1);
        else if (hits.partial())
            // Stopped: the lines after the last one scanned were not searched at all.
            notice(kvr::entry::kShowAllStoppedNotice, hits.stoppedAt, undecided.count);
        else
            notice(kvr::entry::kLinesNotSearchedNotice, undecided.count, undecided.first + 1);
    });
    // Nothing of this object, ZA included, may be touched if the window was deleted during the
    // notice.
    if (!self)
        return;
    // After an error or a partial list the window stays and becomes usable again. After a full
    // list ZA stays true while the window closes; closing_ prevents a second close when one began
    // during the notice.
    if (!shown || hits.partial()) {
        ZA = false;
        return;
    }
    if (!closing_)
        close();
}

void Suchfenster::PushButton3_Action() {
    QWidget* help = RegExHinweiseInstance();
    help->show();
    help->raise();
    help->activateWindow();
}

void Suchfenster::Ersetze() {
    if (scanning() || !kvr::mainWindowAccess().takeInTyping())
        return;
    // Term, replacement and mode are read once here, so the notices and the end step follow the
    // state at the click even if the controls change during the scan.
    const QString term = TextField1->text();
    const QString with = TextField2->text();
    const bool byPattern = CheckBox1->isChecked();
    kvr::guarded(kReplaceLabel, [&] {
        const std::shared_ptr<kvr::Document> shown = kvr::mainWindowAccess().document();
        if (!kvr::linesAreFileOrNotice(*shown))
            return;
        std::function<kvr::Replacement(const kvr::LineStore&, kvr::ScanProgress&)> replace;
        if (byPattern) {
            const kvr::ReplacementPattern expression =
                kvr::replacementPattern(term, CheckBox2->isChecked());
            // An empty pattern gets one notice, that 0 lines changed. A malformed one gets two:
            // first the reason, then the same count.
            if (term.isEmpty() || !expression.isValid()) {
                if (!term.isEmpty())
                    VariablenUndMethoden::Hinweis(
                        kvr::currentText(kvr::entry::kInvalidRegularExpression));
                VariablenUndMethoden::Hinweis(
                    kvr::FillVars(kvr::currentText(kvr::entry::kLinesChanged), kvr::Str(0)));
                return;
            }
            replace = [expression, with](const kvr::LineStore& lines, kvr::ScanProgress& progress) {
                return kvr::replacePattern(lines, expression, with, &progress);
            };
        } else {
            replace = [term, with](const kvr::LineStore& lines, kvr::ScanProgress& progress) {
                return kvr::replaceText(lines, term, with, &progress);
            };
        }
        // This copy is both what the scan reads and what endReplacement later compares with the
        // document.
        const kvr::LineStore lines = shown->lines();
        const auto result = std::make_shared<kvr::Replacement>();
        // A scan that could not start or show its strip has changed no line.
        try {
            startReplacement(shown, lines, result, std::move(replace), byPattern);
        } catch (...) {
            kvr::rethrowAsEditShortage();
        }
    });
}

void Suchfenster::startReplacement(
    const std::shared_ptr<kvr::Document>& shown, const kvr::LineStore& lines,
    const std::shared_ptr<kvr::Replacement>& result,
    std::function<kvr::Replacement(const kvr::LineStore&, kvr::ScanProgress&)> replace,
    bool byPattern) {
    // The strip starts at 20 and is 470 wide, so it ends at 490, the design right edge of
    // PushButton1, and covers the bottom row. The end callback holds a share of the document,
    // which therefore still exists when the replacement is put in place.
    scan_->start(
        this, QRect(20, 116, 470, 22), scanMoment, lines.size(), kReplaceLabel,
        [lines, replace, result](kvr::ScanProgress& progress) {
            try {
                *result = replace(lines, progress);
            } catch (...) {
                // The replacement is made beside the lines: none has changed.
                kvr::rethrowAsEditShortage();
            }
        },
        [this, shown, lines, result, byPattern](bool scanned) {
            if (scanned && !programEnds())
                endReplacement(*shown, lines, *result, byPattern);
        });
}

// Every reason to refuse is tested before the document is touched, so each of these returns leaves
// it as it was. Only then is the whole replacement applied in one batch.
void Suchfenster::endReplacement(kvr::Document& document, const kvr::LineStore& before,
                                 const kvr::Replacement& replacement, bool byPattern) {
    kvr::guarded(kReplaceLabel, [&] {
        const auto notice = [](qsizetype entry, const QString& value = QString()) {
            VariablenUndMethoden::Hinweis(kvr::FillVars(kvr::currentText(entry), value));
        };
        if (replacement.undecided >= 0)
            return notice(kvr::entry::kNothingReplacedLineNotSearched,
                          kvr::Str(replacement.undecided + 1));
        if (replacement.stopped)
            return notice(kvr::entry::kNothingReplacedStopped);
        // The replacement holds for the lines it was made from only.
        if (document.lines() != before)
            return notice(kvr::entry::kNothingReplacedLinesChanged);
        // The count notice's room is held while the edit can still fail, so that a replacement
        // put in place is told.
        try {
            // A plain replacement shows no count afterwards, so it holds no room.
            kvr::RoomHold room = byPattern ? kvr::ui::noticeRoom() : kvr::RoomHold();
            {
                kvr::Document::EditBatch batch(document);
                kvr::applyReplacement(document, replacement);
                // Reached only when applyReplacement has returned; if it throws, the batch is
                // destroyed without finish. The inner block ends the batch before the room is
                // released for the notice.
                batch.finish();
            }
            room.release();
        } catch (...) {
            kvr::rethrowAsEditShortage();
        }
        if (byPattern)
            notice(kvr::countEntry(kvr::entry::kLinesChanged, replacement.changed()),
                   kvr::Str(replacement.changed()));
    });
}

bool Suchfenster::scanning() const {
    return scan_->running();
}

bool Suchfenster::programEnds() const {
    // Both conditions are needed: closing the search window alone, with the main window still
    // open, does not count as the end of the program.
    return closing_ && !kvr::mainWindowAccess().isOpen();
}

void Suchfenster::showFound(bool found) {
    PushButton1->setText(kvr::currentText(found ? kvr::entry::kNext : kvr::entry::kSearch));
}

void Suchfenster::writeFindNextOptions() {
    if (kvr::MainWindowAccess* main = openMainWindow())
        main->setFindNextOptions(
            {TextField1->text(), CheckBox1->isChecked(), CheckBox2->isChecked()});
}

void Suchfenster::leaveFindNext() {
    if (kvr::MainWindowAccess* main = openMainWindow()) {
        // The missing term is nullopt and not an empty string, which writeFindNextOptions would
        // pass for an empty field. The last value is true whatever CheckBox2 shows, the same as
        // its starting state in CreateControls.
        main->setFindNextOptions({std::nullopt, CheckBox1->isChecked(), true});
        main->restartFindNext();
    }
}

void Suchfenster::Event_Close() {
    kvr::windowFlags().SuchfensterOffen = false;
    kvr::storeWindowPosition(*this, kvr::WindowSlot::Search);
}

// Goes through click(), so the key takes the same path as the mouse. Other keys are left to
// QWidget.
void Suchfenster::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        PushButton1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Suchfenster::closeEvent(QCloseEvent* event) {
    // Set before the scan is stopped, so that an end callback run from stop() or later already
    // sees the window closing. leaveFindNext still reads CheckBox1, which exists until the
    // deferred deletion.
    closing_ = true;
    scan_->stop();
    Event_Close();
    leaveFindNext();
    event->accept();
}
