#include "tools/ui/Anonymisieren.h"

#include "app/MainWindowAccess.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/ParallelTasks.h"
#include "core/PostedCalls.h"
#include "core/StopFlags.h"
#include "core/TextEntries.h"
#include "core/ui/BusyWheel.h"
#include "core/ui/CaptionFit.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"
#include "preferences/ui/WindowGeometry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

/// What a run's worker hands to its window.
struct RunResult {
    /// The document's outline, which the run reads; let go of on the interface thread, where
    /// the document changes.
    std::shared_ptr<const kvr::LineOutline> outline;
    /// The snapshot of the outline's lines that the run anonymises.
    kvr::LineStore lines;
    std::optional<QList<qsizetype>> replaced;
    std::optional<kvr::RecordIndex> index;
    std::exception_ptr failure;
};

namespace entry = kvr::entry;

/// A caption as a button shows it: an "&" of the text stays a character, not a mnemonic.
QString buttonCaption(qsizetype number) {
    return kvr::currentText(number).replace(u'&', QStringLiteral("&&"));
}

/// The run's label in the flow log and the error report.
const QString kRunLabel = QStringLiteral("Anonymisieren/Pushbutton1/Action");

QPointer<Anonymisieren>& openWindow() {
    static QPointer<Anonymisieren> window;
    return window;
}

} // namespace

Anonymisieren::Anonymisieren() : QDialog(nullptr) {
    setObjectName(QStringLiteral("Anonymisieren"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    setWindowTitle(QStringLiteral("Kalvora - Anonymisieren"));
    postedCalls_ = new kvr::PostedCalls(this);
    shortageLook_ = new QTimer(this);
    shortageLook_->setInterval(kShortageLookMs);
    connect(shortageLook_, &QTimer::timeout, this, &Anonymisieren::stopIfShortageTold);
    CreateControls();
    Event_Open();
}

void Anonymisieren::CreateControls() {
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 20, 505, 77);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(kvr::currentText(entry::kAnonymiseDescription));

    const QRect box(20, 109, 505, 293);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(box);
    GroupBox1->setTitle(buttonCaption(entry::kOptions));

    // The controls of the group are placed in window coordinates.
    const auto place = [&](QWidget* control, const char* name, QRect rect) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(rect.translated(-box.topLeft()));
    };
    const auto checkBox = [&](const char* name, QRect rect, qsizetype caption, bool ticked) {
        auto* control = new QCheckBox(GroupBox1);
        place(control, name, rect);
        control->setText(buttonCaption(caption));
        control->setChecked(ticked);
        return control;
    };
    CheckBox1 = checkBox("CheckBox1", {40, 145, 477, 20}, entry::kAnonymiseGivenNames, false);
    CheckBox2 = checkBox("CheckBox2", {40, 177, 331, 20}, entry::kAnonymiseSurnames, true);
    CheckBox3 = checkBox("CheckBox3", {40, 209, 331, 20}, entry::kAnonymiseDates, true);
    RadioButton1 = new QRadioButton(buttonCaption(entry::kAll), GroupBox1);
    place(RadioButton1, "RadioButton1", {70, 231, 100, 20});
    RadioButton2 = new QRadioButton(buttonCaption(entry::kAfterYear), GroupBox1);
    place(RadioButton2, "RadioButton2", {182, 231, 68, 20});
    RadioButton2->setChecked(true);
    TextField1 = new QLineEdit(QStringLiteral("1920"), GroupBox1);
    place(TextField1, "TextField1", {262, 230, 43, 22});
    TextField1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this));
    // A wider date option pushes what follows it in its row.
    const int afterAll = kvr::ui::widenToCaption(RadioButton1);
    RadioButton2->move(RadioButton2->x() + afterAll, RadioButton2->y());
    TextField1->move(TextField1->x() + afterAll + kvr::ui::widenToCaption(RadioButton2),
                     TextField1->y());
    // The captions of the notes, file-name and contact options name all they cover.
    CheckBox4 = checkBox("CheckBox4", {40, 263, 477, 20}, entry::kAnonymiseNotes, true);
    CheckBox5 = checkBox("CheckBox5", {40, 295, 331, 20}, entry::kAnonymiseOccupation, false);
    CheckBox6 = checkBox("CheckBox6", {40, 327, 477, 20}, entry::kAnonymiseFileNames, false);
    CheckBox7 = checkBox("CheckBox7", {40, 359, 477, 20}, entry::kAnonymiseContacts, false);

    PushButton1 = new QPushButton(buttonCaption(entry::kStart), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(384, 418, 141, 20);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &Anonymisieren::PushButton1_Action);

    ProgressWheel1 = new kvr::ui::BusyWheel(this);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    ProgressWheel1->setGeometry(347, 416, 29, 29);
    ProgressWheel1->hide();

    QWidget* previous = CheckBox1;
    for (QWidget* next : std::initializer_list<QWidget*>{
             CheckBox2, CheckBox3, RadioButton1, RadioButton2, TextField1, CheckBox4, CheckBox5,
             CheckBox6, CheckBox7, PushButton1}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void Anonymisieren::Event_Open() {
    setWindowTitle(kvr::currentText(entry::kAnonymize));
    VariablenUndMethoden::FensterpositionSetzen(this, kFensternummer);
}

void Anonymisieren::Event_Close() {
    kvr::storeWindowPosition(*this, kFensternummer);
}

void Anonymisieren::closeEvent(QCloseEvent* event) {
    if (running()) {
        // The run works on a snapshot: closing the window drops it, and the window's deletion
        // waits only for the worker's next stop point. Nothing of it will be applied: a
        // shortage's notice need not wait for it.
        dropped_ = true;
        worker_.request_stop();
        noticeHold_.reset();
    }
    // QDialog would reject, which this window swallows.
    Event_Close();
    closing_ = true;
    event->accept();
}

kvr::AnonymiseOptions Anonymisieren::options() const {
    kvr::AnonymiseOptions chosen;
    chosen.givenNames = CheckBox1->isChecked();
    chosen.surnames = CheckBox2->isChecked();
    chosen.dates = CheckBox3->isChecked();
    chosen.everyDate = RadioButton1->isChecked();
    chosen.afterYear = TextField1->text();
    chosen.notes = CheckBox4->isChecked();
    chosen.occupations = CheckBox5->isChecked();
    chosen.fileNames = CheckBox6->isChecked();
    chosen.contacts = CheckBox7->isChecked();
    return chosen;
}

void Anonymisieren::PushButton1_Action() {
    if (running() || !kvr::mainWindowAccess().takeInTyping())
        return;
    kvr::MainWindowAccess& mainWindow = kvr::mainWindowAccess();
    mainWindow.open();
    const std::shared_ptr<kvr::Document> shown = mainWindow.document();
    kvr::Document& document = *shown;
    // The welcome text is no file to anonymise.
    if (!document.ZeilenSindDatei()) {
        VariablenUndMethoden::Hinweis(kvr::currentText(entry::kNoGedcomFile));
        close();
        return;
    }
    ProgressWheel1->show();
    PushButton1->hide();
    const kvr::AnonymiseOptions chosen = options();
    documentChanged_ = false;
    const auto changed = [this] { documentChanged_ = true; };
    connect(&document, &kvr::Document::linesReplaced, this, changed);
    connect(&document, &kvr::Document::linesReset, this, changed);
    shortages_ = kvr::ShortageWatch();
    noticeHold_.emplace();
    const bool started = kvr::guarded(kRunLabel, [&] {
        // Made here, so that the worker's hand-over carries a pointer that is cheap to copy.
        auto result = std::make_shared<RunResult>();
        result->outline = document.outline();
        result->lines = result->outline->lines();
        worker_ = kvr::startThread([this, result, chosen, replace = anonymiseLines,
                                    post = postedCalls_->post()](std::stop_token stop) {
            try {
                result->replaced = replace(result->lines, result->outline, chosen, stop);
                // The index of the anonymised lines is made here, beside the document, so that
                // a shortage in it leaves the document as it was; a stop ends it early.
                if (result->replaced && !result->replaced->isEmpty() && !stop.stop_requested()) {
                    const kvr::StopTokenFlag stopped(stop);
                    result->index =
                        kvr::BuildRecordIndex(result->lines, {nullptr, stopped.flags()});
                    if (result->index->aborted)
                        result->index.reset();
                }
            } catch (...) {
                result->failure = std::current_exception();
            }
            kvr::postLast(post, [this, result] {
                result->outline.reset();
                endRun(result->failure, std::move(result->lines), std::move(result->replaced),
                       std::move(result->index));
            });
        });
    });
    if (!started) {
        disconnect(&document, nullptr, this, nullptr);
        showButton();
        noticeHold_.reset();
        return;
    }
    shortageLook_->start();
}

void Anonymisieren::stopIfShortageTold() {
    if (!shortages_.toldSince())
        return;
    shortageLook_->stop();
    worker_.request_stop();
}

void Anonymisieren::endRun(const std::exception_ptr& failure, kvr::LineStore lines,
                           std::optional<QList<qsizetype>> replaced,
                           std::optional<kvr::RecordIndex> index) {
    // A notice of the end runs an event loop, in which the window may go.
    const QPointer<Anonymisieren> self(this);
    finishRun(failure, std::move(lines), std::move(replaced), std::move(index));
    // The run has ended: a shortage's notice that waited for it comes now, after the window's
    // last step.
    if (self)
        noticeHold_.reset();
}

void Anonymisieren::finishRun(const std::exception_ptr& failure, kvr::LineStore lines,
                              std::optional<QList<qsizetype>> replaced,
                              std::optional<kvr::RecordIndex> index) {
    worker_.join();
    worker_ = std::jthread();
    shortageLook_->stop();
    kvr::MainWindowAccess& mainWindow = kvr::mainWindowAccess();
    const std::shared_ptr<kvr::Document> shown = mainWindow.document();
    disconnect(shown.get(), nullptr, this, nullptr);
    // A main window that was closed meanwhile is not opened again: the program ends.
    if (dropped_ || !mainWindow.isOpen()) {
        Q_EMIT runFinished();
        return;
    }
    if (shortages_.toldSince()) {
        // The shortage's notice has said that the run could not be done: nothing of it is
        // applied, and it tells nothing more.
        showButton();
        Q_EMIT runFinished();
        return;
    }
    if (!failure && replaced && documentChanged_) {
        // What the run made goes before the notice, whose event loop may do anything; in it
        // the window may go too: the notice comes last.
        lines = kvr::LineStore();
        index.reset();
        showButton();
        Q_EMIT runFinished();
        VariablenUndMethoden::Hinweis(kvr::currentText(entry::kNothingAnonymisedLinesChanged));
        return;
    }
    std::exception_ptr toTell = failure;
    if (!failure && replaced) {
        // A notice of the views' rebuild runs an event loop, in which the window may go.
        const QPointer<Anonymisieren> self(this);
        const Applied applied = applyRun(std::move(lines), *replaced, std::move(index), shortages_);
        if (!self)
            return;
        if (applied.applied) {
            Q_EMIT runFinished();
            close();
            return;
        }
        toTell = applied.failure;
    }
    lines = kvr::LineStore();
    index.reset();
    showButton();
    Q_EMIT runFinished();
    // The run's failure is told once the run has ended and what it made has gone: after a
    // shortage its memory is free again while the notice is open and afterwards.
    if (toTell)
        kvr::guarded(kRunLabel, [&toTell] { std::rethrow_exception(toTell); });
}

Anonymisieren::Applied Anonymisieren::applyRun(kvr::LineStore lines,
                                               const QList<qsizetype>& changed,
                                               std::optional<kvr::RecordIndex> index,
                                               const kvr::ShortageWatch& shortages) {
    kvr::MainWindowAccess& mainWindow = kvr::mainWindowAccess();
    const std::shared_ptr<kvr::Document> shown = mainWindow.document();
    std::function<void()> showIndexed;
    try {
        // What can fail comes first: until the document takes the lines, the main window shows
        // what it showed.
        if (index) {
            try {
                showIndexed = mainWindow.prepareIndexed(*index);
            } catch (...) {
                kvr::rethrowAsEditShortage();
            }
        }
        // The last look before the lines change: a shortage told meanwhile, on any thread, ends
        // the run with nothing applied, and its notice, waiting for the run's end, says so.
        if (shortages.toldSince())
            return {};
        // The document takes the lines and their index in one edit, so that the views that
        // follow it read the outline and the index in place and build nothing.
        const kvr::Document::EditBatch batch(*shown);
        kvr::applyAnonymisedLines(*shown, lines, changed);
        if (index)
            shown->setIndex(std::move(*index));
    } catch (...) {
        return {false, std::current_exception()};
    }
    lines = kvr::LineStore();
    // The view follows the lines and their index by steps that cannot fail.
    if (showIndexed)
        kvr::guarded(kRunLabel, showIndexed);
    else
        kvr::guarded(kRunLabel, [&] { mainWindow.rebuild(); });
    return {true, nullptr};
}

void Anonymisieren::showButton() {
    PushButton1->show();
    ProgressWheel1->hide();
}

Anonymisieren* Anonymisieren::openInstance() {
    const QPointer<Anonymisieren>& window = openWindow();
    return window && !window->closing_ ? window.data() : nullptr;
}

Anonymisieren* Anonymisieren::instance() {
    QPointer<Anonymisieren>& window = openWindow();
    if (!window || window->closing_)
        window = new Anonymisieren;
    return window;
}

QWidget* AnonymisierenInstance() {
    return Anonymisieren::instance();
}
