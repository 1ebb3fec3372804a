/*
 * Lets the user choose a source folder, a target folder and the conversion options, and counts the
 * files to convert on a walker thread while the window stays usable. A source that is clicked or
 * dropped goes through takeSource, whose change of the field's text starts collect; the walker's
 * result comes back to collected on the window's thread. Each walk carries a generation number, so
 * that a result overtaken by a newer walk is ignored. What a handler still has to do to the start
 * button goes through afterCollection, which holds it back until the count is there. The source
 * path must be stored before its field shows it, because the walk reads the stored path and not
 * the field.
 */
#include "tools/ui/ConvertDialog.h"

#include "app/MainWindowAccess.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/ParallelTasks.h"
#include "core/PostedCalls.h"
#include "core/ProgramEnd.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/Anchors.h"
#include "core/ui/CaptionFit.h"
#include "core/ui/CloseKeys.h"
#include "core/ui/PlainText.h"
#include "core/ui/QuestionBox.h"
#include "gedcom/LoadSignals.h"
#include "i18n/CountForms.h"
#include "i18n/CurrentText.h"
#include "preferences/ui/WindowGeometry.h"
#include "tools/FileCollection.h"
#include "tools/ui/FolderField.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

// The window, its folder fields and options, and the collection of the file list. The run is
// in ConvertDialogRun.cpp.

namespace {

namespace entry = kvr::entry;
using kvr::ui::LockBottom;
using kvr::ui::LockLeft;
using kvr::ui::LockRight;
using kvr::ui::LockTop;

/// Room between a caption and the control after it, and between a row and the window's edge.
constexpr int kCaptionGap = 3;
constexpr int kMargin = 20;

/// Text of entry as a caption: an "&" in it is a character, not a mnemonic.
QString captionText(qsizetype textEntry) {
    return kvr::currentText(textEntry).replace(u'&', QStringLiteral("&&"));
}

/// The button's caption for count files: the count where the entry's "<VAR1>" stands, before
/// the entry in a language text whose entry has no such marker.
QString countCaption(qsizetype count) {
    const QString text = kvr::currentText(kvr::countEntry(entry::kConvertFilesCount, count));
    const QString number = kvr::Str(count);
    // With a count of 12, an entry "files" without the marker becomes "12 files"; one with the
    // marker has the 12 filled in at its place.
    QString caption =
        text.contains(QLatin1String("<VAR1>")) ? kvr::FillVars(text, number) : number + u' ' + text;
    return caption.replace(u'&', QStringLiteral("&&"));
}

QString toolTipText(qsizetype textEntry) {
    return kvr::ui::plainToolTip(kvr::currentText(textEntry));
}

// The fixed plain format keeps QLabel from guessing: a translated text with "<" in it is shown as
// written and not read as markup.
QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

template <typename Control> Control* make(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// Blocks in the dialog's own event loop until the user decides. An empty result means that nothing
// was chosen, and the callers then keep the folder they had.
QString chooseFolderInDialog(QWidget* parent, const QString& title, const QString& prompt) {
    QFileDialog dialog(parent, title,
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, kvr::currentText(entry::kChooseFolderButton));
    dialog.setLabelText(QFileDialog::FileName, prompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

// The fields start with this fixed text; when a field is emptied later, its text change handler
// shows the placeholder of the current language instead.
const QString ConvertDialog::kLayoutPlaceholder =
    QStringLiteral("Hier klicken oder Ordner hineinziehen");
const QString ConvertDialog::kAnselPatienceNotice =
    QStringLiteral("Die Konvertierung von Ansel-Dateien dauert mitunter sehr(!) lange. Haben Sie "
                   "entsprechend Geduld.");

// The three questions to the user are held in callable members, so that the rest of the class asks
// through them and another callable can take their place. The controls must exist before
// openControls gives them their texts, and both come before Event_Open, which works on the
// finished window.
ConvertDialog::ConvertDialog()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ConvertDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, 500);
    setMaximumSize(32000, 32000);
    setWindowTitle(QStringLiteral("UTF-8 Konvertierung"));
    postedCalls_ = new kvr::PostedCalls(this);
    chooseFolder = [this](const QString& title, const QString& prompt) {
        return chooseFolderInDialog(this, title, prompt);
    };
    // Three outcomes: no value when the question ended without an answer, true for the action
    // button, false for any other button.
    askOverwrite = [this]() -> std::optional<bool> {
        const std::optional<QString> answer = kvr::ui::askQuestion(makeOverwriteQuestion(this));
        if (!answer)
            return std::nullopt;
        return *answer == QLatin1String("ActionButton");
    };
    // The test runs the other way round from askOverwrite: here any answer but the cancel button
    // counts as true.
    askAnselNote = [this]() -> std::optional<bool> {
        const std::optional<QString> answer = kvr::ui::askQuestion(makeAnselNote(this));
        if (!answer)
            return std::nullopt;
        return *answer != QLatin1String("CancelButton");
    };
    CreateControls();
    openControls();
    new kvr::ui::CloseKeys(this);
    // The program can end while this window still exists, so the threads are told to stop at that
    // point too and not only in the destructor.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ConvertDialog::stopWorkers);
    Event_Open();
}

// The threads go first, while the members they were started from still exist. A page that is still
// marked as shown is then taken back, so that it does not outlast the window.
ConvertDialog::~ConvertDialog() {
    stopWorkers();
    if (anselPageShown_)
        showAnselPage(false);
}

void ConvertDialog::CreateControls() {
    // The rectangles below are all places in a window of kWidth by kHeight, the size the
    // constructor has just set. Later moves must go through the same object, as fitToTexts does
    // with relocate.
    auto* anchors = new kvr::ui::Anchors(this, QSize(kWidth, kHeight));
    anchors_ = anchors;
    StaticText1 = makeLabel(this, "StaticText1");
    anchors->add(StaticText1, QRect(21, 15, 96, 20), LockLeft | LockTop);
    TextField1 = make<FolderField>(this, "TextField1");
    anchors->add(TextField1, QRect(120, 14, 460, 22), LockLeft | LockTop | LockRight);
    TextField2 = make<FolderField>(this, "TextField2");
    anchors->add(TextField2, QRect(120, 48, 460, 22), LockLeft | LockTop | LockRight);
    StaticText2 = makeLabel(this, "StaticText2");
    anchors->add(StaticText2, QRect(21, 49, 96, 20), LockLeft | LockTop);
    CheckBox1 = make<QCheckBox>(this, "CheckBox1");
    anchors->add(CheckBox1, QRect(21, 122, 559, 20), LockLeft | LockTop);
    CheckBox2 = make<QCheckBox>(this, "CheckBox2");
    anchors->add(CheckBox2, QRect(21, 154, 559, 20), LockLeft | LockTop);
    CheckBox3 = make<QCheckBox>(this, "CheckBox3");
    anchors->add(CheckBox3, QRect(21, 186, 559, 20), LockLeft | LockTop);
    CheckBox4 = make<QCheckBox>(this, "CheckBox4");
    anchors->add(CheckBox4, QRect(21, 218, 559, 20), LockLeft | LockTop);
    StaticText3 = makeLabel(this, "StaticText3");
    anchors->add(StaticText3, QRect(21, 250, 190, 20), LockLeft | LockTop);
    RadioButton1 = make<QRadioButton>(this, "RadioButton1");
    anchors->add(RadioButton1, QRect(214, 250, 222, 20), LockLeft | LockTop);
    RadioButton2 = make<QRadioButton>(this, "RadioButton2");
    anchors->add(RadioButton2, QRect(448, 250, 118, 20), LockLeft | LockTop);
    PushButton1 = make<QPushButton>(this, "PushButton1");
    anchors->add(PushButton1, QRect(360, 282, 220, 20), LockLeft | LockTop);
    TextArea1 = make<QPlainTextEdit>(this, "TextArea1");
    anchors->add(TextArea1, QRect(21, 337, 559, 203), LockLeft | LockTop | LockRight | LockBottom);
    StaticText4 = makeLabel(this, "StaticText4");
    anchors->add(StaticText4, QRect(20, 314, 73, 20), LockLeft | LockTop);
    CheckBox5 = make<QCheckBox>(this, "CheckBox5");
    anchors->add(CheckBox5, QRect(21, 90, 559, 20), LockLeft | LockTop);

    for (FolderField* field : {TextField1, TextField2})
        field->showPlaceholder(kLayoutPlaceholder);
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        box->setChecked(true);
    RadioButton1->setChecked(true);
    PushButton1->setDefault(true);
    // Without folders there is nothing to start; the button is enabled once a collection has ended
    // or both folders are set.
    PushButton1->setEnabled(false);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont protocolLabelFont = StaticText4->font();
    protocolLabelFont.setPointSize(10);
    StaticText4->setFont(protocolLabelFont);

    QWidget* order[] = {StaticText1,  TextField1,  TextField2, StaticText2, CheckBox1,
                        CheckBox2,    CheckBox3,   CheckBox4,  StaticText3, RadioButton1,
                        RadioButton2, PushButton1, TextArea1,  StaticText4, CheckBox5};
    // Links each control to the one before it, so the 15 entries take 14 calls, and the focus
    // follows the array and not the places in the window: CheckBox5 stands above CheckBox1 but
    // comes last.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The signals are connected only after the starting states are set. Otherwise ticking the
    // boxes above would already run their handlers while the window is still being built.
    connect(TextField1, &QLineEdit::textChanged, this, &ConvertDialog::TextField1_TextChange);
    connect(TextField2, &QLineEdit::textChanged, this, &ConvertDialog::TextField2_TextChange);
    connect(TextField1, &FolderField::clicked, this, &ConvertDialog::TextField1_MouseUp);
    connect(TextField2, &FolderField::clicked, this, &ConvertDialog::TextField2_MouseUp);
    connect(TextField1, &FolderField::dropped, this, &ConvertDialog::TextField1_DropObject);
    connect(TextField2, &FolderField::dropped, this, &ConvertDialog::TextField2_DropObject);
    connect(CheckBox1, &QCheckBox::toggled, this, &ConvertDialog::CheckBox1_Action);
    connect(CheckBox2, &QCheckBox::toggled, this, &ConvertDialog::CheckBox2_Action);
    connect(CheckBox5, &QCheckBox::toggled, this, &ConvertDialog::CheckBox5_Action);
    connect(PushButton1, &QPushButton::clicked, this, &ConvertDialog::PushButton1_Action);
}

void ConvertDialog::openControls() {
    StaticText1->setText(kvr::currentText(entry::kSourcePathLabel));
    StaticText2->setText(kvr::currentText(entry::kTargetPathLabel));
    StaticText3->setText(kvr::currentText(entry::kUnknownEncodingLabel));
    StaticText4->setText(kvr::currentText(entry::kProtocolLabel));
    CheckBox1->setText(captionText(entry::kOnlyGedFiles));
    CheckBox2->setText(captionText(entry::kSkipAnselFiles));
    CheckBox2->setToolTip(toolTipText(entry::kToolTipSkipAnsel));
    CheckBox3->setText(captionText(entry::kConversionNoteOption));
    CheckBox3->setToolTip(toolTipText(entry::kToolTipConversionNote));
    CheckBox4->setText(captionText(entry::kUtf8SuffixOption));
    CheckBox4->setToolTip(toolTipText(entry::kToolTipUtf8Suffix));
    CheckBox5->setText(captionText(entry::kIncludeSubfolders));
    RadioButton1->setText(captionText(entry::kUseLatin1));
    RadioButton2->setText(captionText(entry::kSkipFile));
    PushButton1->setText(captionText(entry::kConvertFiles));
    // Comes last because it measures the captions set above.
    fitToTexts();
}

// Makes room for captions that are longer in the current language than the layout allows. Controls
// only grow here; a short caption leaves its control at the layout's width.
void ConvertDialog::fitToTexts() {
    const auto widen = [this](QWidget* control, int left) {
        anchors_->relocate(control,
                           QRect(left, control->y(),
                                 std::max(control->width(), kvr::ui::captionWidth(control)),
                                 control->height()));
        // QRect::right() is the last column inside the rectangle, so one more is the first free
        // column: a label at 21 that is 96 wide ends at 116 and gives 117.
        return control->geometry().right() + 1;
    };
    // The folder fields begin after the wider of their captions.
    int fieldsLeft = TextField1->x();
    // In the layout the captions end at 117, and with the gap of 3 the fields stay at 120. A
    // caption that needs 130 ends at 151 and moves both fields to 154, so that they stay aligned
    // with each other.
    for (QLabel* caption : {StaticText1, StaticText2})
        fieldsLeft = std::max(fieldsLeft, widen(caption, caption->x()) + kCaptionGap);
    for (FolderField* field : {TextField1, TextField2}) {
        QRect place = field->geometry();
        // setLeft keeps the right edge, so the field gives up width instead of moving out of the
        // window: from 120 to 154 its 460 become 426.
        place.setLeft(fieldsLeft);
        anchors_->relocate(field, place);
    }
    widen(StaticText4, StaticText4->x());
    // The row of the unknown encoding: each option moves past what grew before it.
    QWidget* before = nullptr;
    for (QWidget* control :
         std::initializer_list<QWidget*>{StaticText3, RadioButton1, RadioButton2}) {
        // A control moves only when its neighbour reaches it. RadioButton1 at 214 with its 222
        // ends at 436, so RadioButton2 stays at 448; widened to 250 it ends at 464 and pushes
        // RadioButton2 to 467.
        const int left = before
                             ? std::max(control->x(), before->geometry().right() + 1 + kCaptionGap)
                             : control->x();
        widen(control, left);
        before = control;
    }
    // After the loop, before is RadioButton2, the last control of the row. The value is what the
    // row and its margin need beyond the window's width: a row that ends at 585 in a window 600
    // wide lacks 5; one that fits gives 0.
    const int wider = std::max(0, before->geometry().right() + 1 + kMargin - width());
    if (wider > 0) {
        setMinimumWidth(minimumWidth() + wider);
        resize(width() + wider, height());
    }
}

void ConvertDialog::Event_Open() {
    setWindowTitle(kvr::currentText(entry::kConvertTitle));
    VariablenUndMethoden::FensterpositionSetzen(this, kFensternummer);
}

// A close during a run only hides the window and asks the worker to stop, because the run still
// needs the window. The ignored event also keeps WA_DeleteOnClose from deleting it. closing_
// remembers this, so that a later close does not store the window's position a second time.
void ConvertDialog::closeEvent(QCloseEvent* event) {
    if (!closing_)
        kvr::storeWindowPosition(*this, kFensternummer);
    if (running_) {
        closing_ = true;
        // Only a request, without a join: waiting here would freeze the interface until the worker
        // reaches its next stop point.
        worker_.request_stop();
        // With the main window the program ends: an ANSEL text stops where it is and writes
        // nothing.
        if (!kvr::mainWindowAccess().isOpen())
            kvr::loadSignals().EinlesenAbbrechen = true;
        hide();
        event->ignore();
        return;
    }
    stopWorkers();
    event->accept();
}

// Reached from closeEvent, from the program's end and from the destructor, so it may run more than
// once; the joinable checks pass over a thread that was never started or has already been joined.
void ConvertDialog::stopWorkers() {
    // Once the program's end has begun neither is waited for: a stopped worker may still be in
    // a call that looks at no stop (a copy's sync to disk) or free a large file's text. Each
    // owns what it touches and hands the window nothing but through its posted calls; the end
    // of the process removes a copy's temporary file it leaves.
    const auto stop = [](std::jthread& thread) {
        // The request must come before the join, which would otherwise wait for the whole walk or
        // run.
        thread.request_stop();
        kvr::joinUnlessEnding(thread);
    };
    if (collector_.joinable())
        stop(collector_);
    if (worker_.joinable()) {
        // The program ends: an ANSEL text stops where it is and writes nothing.
        kvr::loadSignals().EinlesenAbbrechen = true;
        // The flag above has to be set before this call, since the call may wait for the very work
        // that the flag cuts short.
        stop(worker_);
    }
}

// Reads the controls and therefore belongs on the interface thread; a worker is given the returned
// copy, which later clicks do not change.
kvr::ConversionOptions ConvertDialog::options() const {
    kvr::ConversionOptions options;
    options.gedOnly = CheckBox1->isChecked();
    options.skipAnsel = CheckBox2->isChecked();
    options.addNote = CheckBox3->isChecked();
    options.utf8Suffix = CheckBox4->isChecked();
    options.subfolders = CheckBox5->isChecked();
    // The two radio buttons share a parent and so exclude each other; the state of the first one
    // tells that of the second.
    options.ansiForUnknown = RadioButton1->isChecked();
    return options;
}

void ConvertDialog::TextField1_TextChange() {
    kvr::guarded(QStringLiteral("ConvertDialog/TextField1.TextChange"), [&] {
        if (TextField1->text().isEmpty()) {
            TextField1->showPlaceholder(kvr::currentText(entry::kFolderFieldPlaceholder));
            return;
        }
        // The field can hold text while no source has been chosen, and then there is nothing to
        // walk. The walk takes its folder from QuellOrdner, which takeSource has set by now.
        if (!QuellOrdner.isEmpty())
            collect();
    });
}

void ConvertDialog::TextField2_TextChange() {
    if (TextField2->text().isEmpty())
        TextField2->showPlaceholder(kvr::currentText(entry::kFolderFieldPlaceholder));
}

// Drops the old list and starts a new walk of the source folder. The step given as then replaces
// one that is still waiting from an earlier walk, and it runs in collected, whether the walk
// succeeded or not.
void ConvertDialog::collect(std::function<void()> then) {
    Dateien.clear();
    skippedFolders.clear();
    PushButton1->setEnabled(false);
    PushButton1->setText(captionText(entry::kCountingFiles));
    // Painted at once, because replacing the walker below may block this thread until the previous
    // walk has stopped, and the event loop could not draw the new caption before that.
    PushButton1->repaint();
    afterCollection_ = std::move(then);
    collecting_ = true;
    // Marks this walk as the current one. If walk 3 has already posted its result when an option
    // starts walk 4, that result arrives with 3, no longer matches and is ignored.
    const quint64 generation = ++collectionGeneration_;
    // Folder and options are copied for the walker, so that it reads neither the members nor the
    // controls from its own thread.
    const QString folder = QuellOrdner;
    const kvr::ConversionOptions snapshot = options();
    // Replacing the walker stops the one before and waits for it. Where no thread starts, the
    // walk runs here.
    const bool started = kvr::guarded(QStringLiteral("ConvertDialog/DateienZusammensuchen"), [&] {
        // Made here, so that the walker's hand-over carries a pointer that is cheap to copy.
        auto files = std::make_shared<std::optional<kvr::CollectedFiles>>();
        collector_ = kvr::startThreadOrRunHere([this, generation, folder, snapshot, files,
                                                post = postedCalls_->post()](std::stop_token stop) {
            // A failure is caught on the walker itself and leaves files without a value, which
            // collected treats as a walk that counted nothing.
            kvr::guarded(QStringLiteral("ConvertDialog/DateienZusammensuchen"),
                         [&] { *files = kvr::DateienZusammensuchen(folder, snapshot, stop); });
            // A stopped walk hands over nothing: either a newer walk has taken its place or the
            // window is going.
            if (stop.stop_requested())
                return;
            kvr::postLast(post,
                          [this, generation, files] { collected(generation, std::move(*files)); });
        });
    });
    // With no walk there will be no hand-over, so the end is reported from here. Otherwise the
    // button would stay disabled with its counting caption, and the waiting step would never run.
    if (!started)
        collected(generation, std::nullopt);
}

// Ends a walk on the window's thread. Without a value in files the lists become empty, but the
// button and the waiting step are still served.
void ConvertDialog::collected(quint64 generation, std::optional<kvr::CollectedFiles> files) {
    if (generation != collectionGeneration_)
        return;
    // The hand-over is the last thing the walker does, so this join is short; it leaves no
    // finished thread behind for stopWorkers.
    if (collector_.joinable())
        collector_.join();
    // Cleared before the waiting step runs, so that a call of afterCollection from within that
    // step is carried out at once and does not wait for a walk that is over.
    collecting_ = false;
    // An incomplete walk still hands over the files it found, but its number is not shown as a
    // count. This is read before the lists are moved out of files.
    counted_ = files && !files->incomplete;
    Dateien = files ? std::move(files->files) : QStringList();
    skippedFolders = files ? std::move(files->skippedFolders) : kvr::SkippedFolders();
    PushButton1->setEnabled(true);
    setCountCaption();
    // The member is emptied before the step is called, so the step runs once and may itself leave
    // a new one.
    if (const std::function<void()> then = std::exchange(afterCollection_, {}))
        then();
    // Sent after the waiting step, so that a receiver finds the list, the caption and the button
    // in their final state.
    Q_EMIT collectionFinished();
}

// Runs step now, or after the walk in progress. Run too early, it could replace the counting
// caption and enable the button while the list is still empty. Only one step can wait: a later one
// replaces it.
void ConvertDialog::afterCollection(std::function<void()> step) {
    if (collecting_)
        afterCollection_ = std::move(step);
    else
        step();
}

void ConvertDialog::setCountCaption() {
    // A collection that failed did not count the files: the caption names no number.
    if (!counted_)
        PushButton1->setText(captionText(entry::kConvertFiles));
    else
        PushButton1->setText(countCaption(Dateien.size()));
}

void ConvertDialog::enableWhenBothFolders() {
    PushButton1->setEnabled(!QuellOrdner.isEmpty() && !Zielordner.isEmpty());
}

void ConvertDialog::takeSource(const QString& path) {
    // Must come before showFolder, whose text change starts the walk from this member; set
    // afterwards, the old folder would be walked.
    QuellOrdner = path;
    // The text change of a new path runs the collection; the same path shown again needs it run.
    const bool shownAlready = TextField1->text() == QDir::toNativeSeparators(path);
    TextField1->showFolder(path);
    if (shownAlready)
        collect();
    // The target follows the source while its field shows no folder, in whatever language
    // its placeholder is.
    if (!TextField2->showsFolder())
        takeTarget(path);
}

// Starts no walk, since the list of files depends on the source alone.
void ConvertDialog::takeTarget(const QString& path) {
    Zielordner = path;
    TextField2->showFolder(path);
}

void ConvertDialog::TextField1_MouseUp() {
    kvr::guarded(QStringLiteral("ConvertDialog/TextField1.MouseUp"), [&] {
        const QString title = kvr::currentText(entry::kSourceFolderTitle);
        const QString chosen = chooseFolder(title, title);
        if (!chosen.isEmpty()) {
            if (!QFileInfo::exists(chosen))
                VariablenUndMethoden::Hinweis(kvr::currentText(entry::kFolderMissing));
            takeSource(chosen);
        }
        // Also reached when the dialog was cancelled; the button is then simply brought in line
        // with the folders already chosen.
        afterCollection([this] {
            setCountCaption();
            enableWhenBothFolders();
        });
    });
}

void ConvertDialog::TextField2_MouseUp() {
    kvr::guarded(QStringLiteral("ConvertDialog/TextField2.MouseUp"), [&] {
        const QString chosen = chooseFolder(kvr::currentText(entry::kTargetFolderTitle),
                                            kvr::currentText(entry::kChooseTargetFolder));
        if (!chosen.isEmpty()) {
            if (!QFileInfo::exists(chosen))
                VariablenUndMethoden::Hinweis(kvr::currentText(entry::kFolderMissing));
            // From here on the field shows a folder, so a source chosen later no longer changes
            // the target.
            takeTarget(chosen);
        }
        afterCollection([this] { enableWhenBothFolders(); });
    });
}

void ConvertDialog::TextField1_DropObject(const QString& path) {
    kvr::guarded(QStringLiteral("ConvertDialog/TextField1.DropObject"), [&] {
        takeSource(path);
        // takeSource has usually just started a walk, so this normally runs from collected, after
        // the button was enabled there; the check of both folders thus has the last word.
        afterCollection([this] {
            setCountCaption();
            enableWhenBothFolders();
        });
    });
}

void ConvertDialog::TextField2_DropObject(const QString& path) {
    kvr::guarded(QStringLiteral("ConvertDialog/TextField1.DropObject"), [&] {
        takeTarget(path);
        afterCollection([this] {
            setCountCaption();
            enableWhenBothFolders();
        });
    });
}

void ConvertDialog::CheckBox1_Action() {
    kvr::guarded(QStringLiteral("ConvertDialog/CheckBox1.Action"), [&] {
        if (!QuellOrdner.isEmpty()) {
            // The option decides which files belong in the list, so the old count no longer holds
            // and the folder is walked again.
            collect();
            return;
        }
        Dateien.clear();
        // During a walk the button keeps its counting caption; collected sets the next one.
        if (!collecting_)
            setCountCaption();
    });
}

// The notice comes only when the tick is removed, since ANSEL files are converted only then. The
// tick set in CreateControls does not come through here, as it precedes the connection.
void ConvertDialog::CheckBox2_Action() {
    if (!CheckBox2->isChecked())
        VariablenUndMethoden::Hinweis(kAnselPatienceNotice);
}

void ConvertDialog::CheckBox5_Action() {
    kvr::guarded(QStringLiteral("ConvertDialog/CheckBox1.Action"), [&] {
        // With or without subfolders the list differs, so a chosen source is walked again; without
        // one, only the list is emptied.
        if (!QuellOrdner.isEmpty())
            collect();
        else
            Dateien.clear();
    });
}
