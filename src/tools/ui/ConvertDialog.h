#pragma once

#include "tools/ConversionOptions.h"
#include "tools/FileCollection.h"

#include "preferences/WindowSlot.h"

#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class FolderField;
namespace kvr {
class PostedCalls;
} // namespace kvr
namespace kvr::ui {
class Anchors;
} // namespace kvr::ui
class QCheckBox;
class QLabel;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

/// The batch conversion: every GEDCOM file of a source folder (and on request its subfolders)
/// gets a UTF-8 copy in the mirrored place below a target folder, with a protocol of each step.
/// The file list is collected and the files are converted on worker threads that never touch
/// the window: their results come back as queued calls. While a run lasts the fields, options
/// and start button are disabled; closing the window then hides it and lets the run stop at the
/// next stop point of its current file (no copy that is not complete is written or replaces its
/// source, and an ANSEL text stops at once when the main window has closed), and the window goes
/// when the run has ended. One instance at a time,
/// reached through ConvertDialogInstance().
class ConvertDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 560;
    /// Window slot of the saved rectangle.
    static constexpr kvr::WindowSlot kFensternummer = kvr::WindowSlot::BatchConversion;
    /// The fields' text when the window opens, in every language.
    static const QString kLayoutPlaceholder;
    /// The notice when the ANSEL option is switched off, in every language.
    static const QString kAnselPatienceNotice;

    ConvertDialog();
    ~ConvertDialog() override;

    // Controls, in their focus order.
    QLabel* StaticText1 = nullptr;
    FolderField* TextField1 = nullptr;
    FolderField* TextField2 = nullptr;
    QLabel* StaticText2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QLabel* StaticText3 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPlainTextEdit* TextArea1 = nullptr;
    QLabel* StaticText4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;

    /// The source folder; empty until one is chosen or dropped.
    QString QuellOrdner;
    /// The target folder; empty until one is chosen, dropped or taken over from the source.
    QString Zielordner;
    /// The files the next run converts, as the last collection found them.
    QStringList Dateien;
    /// The folders of Dateien that the collection passed over, with the reason.
    kvr::SkippedFolders skippedFolders;
    /// The copies the last run wrote.
    qint64 Anzahl = 0;

    // What the window asks; the dialogs unless a test puts its own in place.
    /// The folder chooser with its title and prompt; an empty path when cancelled.
    std::function<QString(const QString& title, const QString& prompt)> chooseFolder;
    /// The overwrite question: true for its action button; none when the window went meanwhile.
    std::function<std::optional<bool>()> askOverwrite;
    /// The ANSEL note: false for its cancel button; none when the window went meanwhile.
    std::function<std::optional<bool>()> askAnselNote;

    /// The question before copies that keep their sources' names are written.
    static std::unique_ptr<QMessageBox> makeOverwriteQuestion(QWidget* parent);
    /// The note before a run that passes over ANSEL files.
    static std::unique_ptr<QMessageBox> makeAnselNote(QWidget* parent);

    /// A collection of the file list is being walked.
    bool collecting() const { return collecting_; }
    /// A run is converting.
    bool running() const { return running_; }
    /// The window was closed during a run and waits for its end to go.
    bool closing() const { return closing_; }

    // Handlers.
    void TextField1_TextChange();
    void TextField2_TextChange();
    void TextField1_MouseUp();
    void TextField2_MouseUp();
    void TextField1_DropObject(const QString& path);
    void TextField2_DropObject(const QString& path);
    void CheckBox1_Action();
    void CheckBox2_Action();
    void CheckBox5_Action();
    /// The run: the questions, then the files on a worker.
    void PushButton1_Action();

Q_SIGNALS:
    /// A collection's result is in place.
    void collectionFinished();
    /// A run has ended and the button shows the file count again.
    void runFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void openControls();
    /// Widens the captions that need more than their design width; the controls after a
    /// grown one in its row move right (a folder field keeps its right edge), and the window
    /// grows when a row would reach past its edge.
    void fitToTexts();
    void Event_Open();

    kvr::ConversionOptions options() const;
    /// Empties the list and walks the source folder on a worker; then runs after the result.
    void collect(std::function<void()> then = {});
    /// Takes a collection's result; none when the collection failed (reported).
    void collected(quint64 generation, std::optional<kvr::CollectedFiles> files);
    /// Runs step now, or after the collection being walked.
    void afterCollection(std::function<void()> step);
    void setCountCaption();
    void enableWhenBothFolders();
    /// Takes a source folder, and it as the target while the target field shows no folder.
    void takeSource(const QString& path);
    void takeTarget(const QString& path);

    void startRun();
    void endRun(qint64 count);
    void addProtocolLine(const QString& line);
    void showAnselPage(bool converting);
    void setInputsEnabled(bool enabled);
    void stopWorkers();

    bool collecting_ = false;
    /// The last collection counted its files; false after one that failed, whole or in part.
    bool counted_ = true;
    bool running_ = false;
    /// The files of the run that could not be read or written; one notice tells of them.
    qint64 failures_ = 0;
    bool closing_ = false;
    /// The next protocol line replaces the text of the last run.
    bool protocolStarts_ = false;
    /// Only the newest collection's result is taken.
    quint64 collectionGeneration_ = 0;
    std::function<void()> afterCollection_;
    /// The main window shows its loading page for an ANSEL conversion of this window.
    bool anselPageShown_ = false;
    /// Shared with the run's worker, which at the program's end may outlive the window.
    std::shared_ptr<std::atomic<int>> anselProgress_ = std::make_shared<std::atomic<int>>(0);
    QTimer* anselTimer_ = nullptr;

    /// What the workers hand back runs through it, in the order they sent it.
    kvr::PostedCalls* postedCalls_ = nullptr;

    // Last, so that they end before the window's other members.
    std::jthread collector_;
    std::jthread worker_;
    kvr::ui::Anchors* anchors_ = nullptr;
};

/// The batch conversion of a folder of files.
QWidget* ConvertDialogInstance();
