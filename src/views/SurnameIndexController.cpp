/*
 * Keeps the surname index of the person list and rebuilds it in two ways. AufbauUmlaut starts a
 * background builder over all persons, whose result comes back as a posted call through
 * takeBuiltIndex to install; suchen builds the index of the filter text before it returns and
 * redraws the list itself. A full build that is not stopped finishes in endBuild, directly or by
 * way of failBuild, and is announced by buildEnded. The build number generation_ and the flag
 * aufbauBeendet_ keep a stopped build from replacing newer lists.
 */
#include "views/SurnameIndexController.h"

#include "core/ErrorReport.h"
#include "core/FlowLog.h"
#include "core/PostedCalls.h"
#include "core/TextEntries.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvr {

namespace {

/// value cut toward zero to a whole number, held within the 32-bit range (NaN gives 0).
qint64 cutToWhole(double value) {
    // std::clamp would let NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(value))
        return 0;
    constexpr double kLimit = double(std::numeric_limits<qint32>::max());
    return qint64(std::clamp(std::trunc(value), -kLimit, kLimit));
}

} // namespace

SurnameIndexController::SurnameIndexController(const Document& document, PersonenlisteView& view,
                                               QObject* parent)
    : QObject(parent), document_(document), view_(view), postedCalls_(new PostedCalls(this)) {}

SurnameIndexController::~SurnameIndexController() {
    // A result posted from now on is dropped.
    delete postedCalls_;
    stopBuild();
}

void SurnameIndexController::EnableButton(QStringView surname) {
    guarded(QStringLiteral("Personenliste/EnableButton"), [&] {
        if (const qint64 button = GetButton(surname); isLetterButton(button))
            view_.setLetterButtonEnabled(int(button), true);
    });
}

// Returns true only when a build was still running. Emits no buildEnded; that is left to the
// callers.
bool SurnameIndexController::stopBuild() {
    if (!threadPO_ || aufbauBeendet_)
        return false;
    // Set before the stop request, so that a build failing because of the stop already finds it
    // and stays silent.
    PersonenlisteAbbrechen = true;
    // A result already posted carries the old number and is dropped in takeBuiltIndex.
    ++generation_;
    threadPO_->requestStop();
    aufbauBeendet_ = true;
    return true;
}

void SurnameIndexController::AufbauUmlaut() {
    stopBuild();
    buildFailed_ = false;
    buildShortages_ = ShortageWatch();
    bool started = false;
    const bool prepared = guarded(QStringLiteral("Personenliste/AufbauUmlaut"), [&] {
        setFlowLogMark();
        view_.dropGivenNamePicture(true);
        view_.clearCaption();
        index_.clearLists();
        view_.setSurnameScrollPosition(0);
        view_.setGivenNameScrollPosition(1);
        const QList<Datensatz>& persons = document_.Personendaten();
        // Element 0 holds no person: four elements mean three persons, and an empty list gives -1,
        // which the next check also catches.
        const qsizetype count = persons.size() - 1;
        if (count < 1)
            return;
        setPosIndexnummerFor(count);

        const PersonNames first = personNamesOf(persons.at(1));
        // The lists hold person 1 alone while the builder runs; install replaces them with the
        // full index.
        index_.appendSurname(first.Nachname, givenNameEntry(first, 1));
        if (const qint64 button = GetButton(first.Nachname); isLetterButton(button))
            index_.BS_Enabled[button] = true;

        // Both flags must be reset before the builder starts, since it may run within its
        // constructor: a PersonenlisteAbbrechen left over from a stopped build would silence its
        // failure.
        aufbauBeendet_ = false;
        PersonenlisteAbbrechen = false;
        // The builder reads the persons on its own thread, from a copy that shares them.
        startBuilder(persons);
        started = true;
        view_.startCompletionTimer();
    });
    // Without persons the build ends here with empty lists; once a builder has started, its posted
    // result ends the build.
    if (!prepared)
        failBuild();
    else if (!started)
        endBuild();
}

void SurnameIndexController::startBuilder(QList<Datensatz> persons) {
    const quint64 generation = ++generation_;
    // The result comes to this object's thread through its posted calls, which drop it once
    // this object has gone.
    // Made here, so that each try of the hand-over copies a pointer only.
    auto shared = std::make_shared<std::optional<SurnameIndex>>();
    // Runs on the builder's thread, so it only fills shared and posts; the members are touched
    // later, in the posted call.
    auto deliver = [this, post = postedCalls_->post(), generation,
                    shared](std::optional<SurnameIndex> built) {
        *shared = std::move(built);
        postLast(post,
                 [this, generation, shared] { takeBuiltIndex(generation, std::move(*shared)); });
    };
    // Replacing an earlier handle asks its build to stop but does not wait for its thread.
    threadPO_ = std::make_unique<PersonenlisteOeffnen>(std::move(persons), std::move(deliver));
}

// If build 4 is stopped, the number becomes 5 and the next build gets 6, so a late result of 4
// matches nothing.
void SurnameIndexController::takeBuiltIndex(quint64 generation, std::optional<SurnameIndex> built) {
    if (generation == generation_)
        install(std::move(built));
}

void SurnameIndexController::install(std::optional<SurnameIndex> built) {
    if (!built || shortageToldInBuild()) {
        failBuild();
        return;
    }
    // Copied before the move overwrites index_; a letter flag once set survives later successful
    // full builds.
    const std::array<bool, kLetterButtons> flags = index_.BS_Enabled;
    index_ = std::move(*built);
    for (int button = 0; button < kLetterButtons; ++button)
        index_.BS_Enabled[button] = index_.BS_Enabled[button] || flags[button];
    endBuild();
}

void SurnameIndexController::failBuild() {
    // A builder that may still run delivers nothing now.
    stopBuild();
    // Resets the letter flags too, which clearLists would keep.
    index_ = SurnameIndex();
    buildFailed_ = true;
    endBuild();
}

// The empty surname sorts lowest, so only the first element can need the "?", which belongs to
// button 0. aufbauBeendet_ is set before the signal, so that its receivers find the build ended.
void SurnameIndexController::endBuild() {
    if (index_.markEmptyFirstSurname())
        index_.BS_Enabled[0] = true;
    aufbauBeendet_ = true;
    Q_EMIT buildEnded();
}

void SurnameIndexController::suchen() {
    // stopBuild sets aufbauBeendet_, which Timer1 would otherwise take for a completed build.
    if (stopBuild())
        view_.stopCompletionTimer();
    guarded(QStringLiteral("Personenliste/Aufbau"), [&] {
        appendFlowLog(QStringLiteral(" Personenliste/Aufbau"), true);
        const QList<Datensatz>& persons = document_.Personendaten();
        const qsizetype count = persons.size() - 1;
        if (count < 1)
            return;
        for (int button = 0; button < kLetterButtons; ++button)
            view_.setLetterButtonEnabled(button, false);
        view_.dropSurnameBox();
        index_.clearLists();
        setPosIndexnummerFor(count);

        SurnameIndex filtered = givenNameIndex(persons, view_.filterText());
        // The buttons of the matching surnames, each enabled once; the letter flags of the
        // full builds stay.
        const std::array<bool, kLetterButtons> shown = filtered.BS_Enabled;
        filtered.BS_Enabled = index_.BS_Enabled;
        index_ = std::move(filtered);
        for (int button = 0; button < kLetterButtons; ++button) {
            if (shown[std::size_t(button)])
                view_.setLetterButtonEnabled(button, true);
        }
        // Enables the button in the window only; unlike endBuild, it leaves the stored flags
        // alone.
        if (index_.markEmptyFirstSurname())
            view_.setLetterButtonEnabled(0, true);
        buildFailed_ = false;

        // Holds back redraws while the maximum and the position change one after the other;
        // Changed(0) draws the list once at the end.
        view_.setNoChange(true);
        view_.setSurnameScrollMaximum(
            surnameScrollMaximum(index_.size(), view_.surnameCanvasHeight(), view_.rowHeight()));
        view_.setSurnameScrollPosition(0);
        view_.setNoChange(false);
        const bool picture = view_.newSurnamePicture();
        view_.dropGivenNamePicture(false);
        view_.repaintLists();
        view_.clearCaption();
        if (picture)
            view_.setSurnamePictureFont();
        else
            view_.showNotice(currentText(entry::kSurnamePictureFailed));
        view_.Changed(0);
    });
}

void SurnameIndexController::setPosIndexnummerFor(qsizetype persons) {
    view_.setPosIndexnummer(cutToWhole(view_.widthOnLocal(widthSample(persons)) + 3));
}

// For 100 surnames, a canvas of 410 and rows of 20 pixels, 100 - 20.5 + 1 = 80.5 is cut to 80.
qint64 surnameScrollMaximum(qsizetype surnames, double canvasHeight, double rowHeight) {
    return cutToWhole(double(surnames) - canvasHeight / rowHeight + 1);
}

// 12345 persons give "88888", one sample width for all numbers of up to five digits.
QString widthSample(qsizetype persons) {
    return QString(QString::number(persons).size(), u'8');
}

} // namespace kvr
