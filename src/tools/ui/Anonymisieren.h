#pragma once

#include "tools/Anonymiser.h"

#include "core/ResourceShortage.h"
#include "gedcom/LineStore.h"
#include "gedcom/RecordIndex.h"
#include "preferences/WindowSlot.h"

#include <QDialog>
#include <QList>

#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <thread>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kvr {
class Document;
class PostedCalls;
} // namespace kvr

namespace kvr::ui {
class BusyWheel;
} // namespace kvr::ui

/// The anonymisation window: the choice of what to replace in the main window's lines, and the
/// button that replaces it. Modeless, one instance at a time, reached through
/// AnonymisierenInstance(); the choices are not stored, each new window starts with the
/// layout's.
class Anonymisieren : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 545;
    static constexpr int kHeight = 465;
    /// Window slot of the saved rectangle.
    static constexpr kvr::WindowSlot kFensternummer = kvr::WindowSlot::Anonymisation;

    Anonymisieren();

    // Controls, in their focus order after the description.
    QLabel* Label1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLineEdit* TextField1 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QPushButton* PushButton1 = nullptr;
    kvr::ui::BusyWheel* ProgressWheel1 = nullptr;

    /// What the controls choose now.
    kvr::AnonymiseOptions options() const;

    /// The run: shows the busy wheel, anonymises a snapshot of the main window's lines on a
    /// worker as the controls choose, then puts the replaced lines into the document, rebuilds
    /// the main window's views and closes. With no file loaded nothing changes. After a failure,
    /// or when the document changed meanwhile, the lines stay as they were and the window stays
    /// open with its button back; a change of the document meanwhile is told in a notice. The
    /// main window's view of the anonymised lines is made before the document takes them, so a
    /// shortage in it too leaves the lines, the main list and the person windows as they were.
    /// Closing the window during a run (its close box, the program's end, a change of language)
    /// stops the run at its next stop point and drops it: the document stays as it was. A
    /// shortage told anywhere in the program while the run works, up to the last step before the
    /// document takes the lines, stops it too: its one notice, which waits until the run has
    /// ended, says that the run could not be done, and the lines stay as they were with the
    /// window open and its button back. So the run is applied whole, or its notice comes once
    /// the run has ended and nothing changed.
    void PushButton1_Action();

    /// The replacement the run applies on its snapshot (tests put a failing one in place).
    std::function<std::optional<QList<qsizetype>>(kvr::LineStore&,
                                                  const std::shared_ptr<const kvr::LineOutline>&,
                                                  const kvr::AnonymiseOptions&, std::stop_token)>
        anonymiseLines = kvr::anonymiseLines;

    /// Whether a run is in progress.
    bool running() const { return worker_.joinable(); }

    /// Esc does nothing: the window has no cancel button.
    void reject() override {}

    /// The open window that is not closing, or a new one (not yet shown).
    static Anonymisieren* instance();
    /// The open window that is not closing; null when there is none.
    static Anonymisieren* openInstance();

Q_SIGNALS:
    /// A run has ended, whatever its outcome.
    void runFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void Event_Open();
    void Event_Close();
    /// Takes the worker's result on this thread: its failure, or the lines it replaced (none when
    /// it was stopped) with the index of the anonymised lines (none when no line changed); a
    /// failure is told after the run has ended, and so is a shortage told while it ran.
    void endRun(const std::exception_ptr& failure, kvr::LineStore lines,
                std::optional<QList<qsizetype>> replaced, std::optional<kvr::RecordIndex> index);
    /// endRun, but for the end of the hold on the shortage's notice.
    void finishRun(const std::exception_ptr& failure, kvr::LineStore lines,
                   std::optional<QList<qsizetype>> replaced, std::optional<kvr::RecordIndex> index);
    /// What applyRun did: the lines put in place, or not, with the failure that left the
    /// document as it was, to be told (none when a shortage told meanwhile, whose notice says
    /// it, kept them out).
    struct Applied {
        bool applied = false;
        std::exception_ptr failure;
    };
    /// Puts the anonymised lines, their index and the main window's view of them in place,
    /// whole or none; what it was given has gone when it returns. The view is made first; a
    /// shortage told since the run started (shortages) keeps the lines out, and then the
    /// document takes lines and index together, in one edit, and the view shows them.
    static Applied applyRun(kvr::LineStore lines, const QList<qsizetype>& changed,
                            std::optional<kvr::RecordIndex> index,
                            const kvr::ShortageWatch& shortages);
    void showButton();
    /// Stops the worker once a shortage has been told since the run started.
    void stopIfShortageTold();

    /// How often a run looks whether a shortage has been told.
    static constexpr int kShortageLookMs = 100;

    bool closing_ = false;
    /// The window closed during a run, whose result is not wanted.
    bool dropped_ = false;
    /// Set when the document changes while a run works on its snapshot.
    bool documentChanged_ = false;
    /// The worker's end, handed to this window's thread.
    kvr::PostedCalls* postedCalls_ = nullptr;
    /// The shortages told since the run started, looked at while it works and as it ends.
    kvr::ShortageWatch shortages_;
    /// Holds the notice of a shortage told while the run works until the run has ended.
    std::optional<kvr::ShortageNoticeHold> noticeHold_;
    QTimer* shortageLook_ = nullptr;
    std::jthread worker_;
};

/// The anonymisation of the loaded file.
QWidget* AnonymisierenInstance();
