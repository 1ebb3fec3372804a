#pragma once

#include "core/ResourceShortage.h"
#include "views/PersonenlisteOeffnen.h"
#include "views/PersonenlisteView.h"
#include "views/SurnameIndex.h"

#include <QObject>
#include <QStringView>

#include <memory>
#include <optional>

namespace kvr {

class Document;
class PostedCalls;

/// The surname index of one person list window and its two rebuilds: the full rebuild, whose
/// builder runs on a worker, and the given-name filter, which runs at once. It has one writer
/// at a time: each rebuild first stops a running build and drops its pending result. Every
/// call runs on the GUI thread; what it does to the window goes through view.
class SurnameIndexController : public QObject {
    Q_OBJECT
public:
    /// document holds the persons; both must outlive the controller.
    SurnameIndexController(const Document& document, PersonenlisteView& view,
                           QObject* parent = nullptr);
    /// Stops a running build without waiting for it; its result is dropped.
    ~SurnameIndexController() override;

    /// The index; complete only while AufbauBeendet() is set. After a full build an empty first
    /// surname already reads "?" with the flag of button 0.
    const SurnameIndex& index() const { return index_; }
    /// The full build has ended (or none runs).
    bool AufbauBeendet() const { return aufbauBeendet_; }
    /// The last full build failed: the index is empty, its letter flags cleared, until a
    /// rebuild or the given-name filter fills it.
    bool buildFailed() const { return buildFailed_; }
    /// A shortage has been told in the program since the last full build began: its one notice
    /// has said that the build could not be done, which then fails, and tells nothing more.
    bool shortageToldInBuild() const { return buildShortages_.toldSince(); }
    /// The builder of the last full rebuild, or null.
    const PersonenlisteOeffnen* ThreadPO() const { return threadPO_.get(); }

    /// The full rebuild: resets the lists and the window's scroll state, puts person 1 into the
    /// index with its letter flag and starts the builder for the rest; the window's timer then
    /// waits for AufbauBeendet. Without a person it ends the build at once; a failure before
    /// the builder starts ends it at once as failed, and so does a build during which a
    /// shortage was told, whatever its builder hands over.
    void AufbauUmlaut();
    /// The given-name filter: the index of the persons whose given names contain the filter
    /// text (ignoring case; an empty text matches everyone), with their letter buttons
    /// enabled and the others disabled, drawn before it returns. The letter flags stay.
    void suchen();
    /// Enables the letter button of surname when GetButton names one.
    void EnableButton(QStringView surname);
    /// Stops a running build (before a rebuild, or for good when the window closes):
    /// PersonenlisteAbbrechen is set, the result is dropped and AufbauBeendet set. Never waits
    /// for the builder. Returns whether a build was running.
    bool stopBuild();

Q_SIGNALS:
    /// A full rebuild has ended: its index installed, or no build started, or failed with the
    /// index empty. A stopped build does not signal.
    void buildEnded();

private:
    void startBuilder(QList<Datensatz> persons);
    /// Takes the result a builder of the given build has handed over; one of an older build is
    /// dropped.
    void takeBuiltIndex(quint64 generation, std::optional<SurnameIndex> built);
    /// Installs a build's index and ends the build; without one the build has failed.
    void install(std::optional<SurnameIndex> built);
    /// Ends a full build that failed: nothing of it, not even the seed, stays in the index.
    void failBuild();
    /// Completes the index (an empty first surname reads "?") and sets AufbauBeendet.
    void endBuild();
    void setPosIndexnummerFor(qsizetype persons);

    const Document& document_;
    PersonenlisteView& view_;
    SurnameIndex index_;
    bool aufbauBeendet_ = true;
    bool buildFailed_ = false;
    std::unique_ptr<PersonenlisteOeffnen> threadPO_;
    /// Numbers the full builds; a result of an older one is dropped.
    quint64 generation_ = 0;
    /// The shortages told since the last full build began.
    ShortageWatch buildShortages_;
    /// Where the builders hand their results to this object's thread.
    PostedCalls* postedCalls_;
};

/// The maximum of the surname scroll bar: surnames less the rows that fit into the canvas,
/// plus 1, cut toward zero (0 or negative for a short list).
qint64 surnameScrollMaximum(qsizetype surnames, double canvasHeight, double rowHeight);

/// One "8" per decimal digit of persons: the text whose width sets PosIndexnummer.
QString widthSample(qsizetype persons);

} // namespace kvr
