#pragma once

#include "gedcom/Datensatz.h"
#include "views/SurnameIndex.h"

#include <QList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace kvr {

/// Set by the person list right before it stops a running build: a build that fails then
/// reports nothing. A new full rebuild clears it before it starts its builder.
inline std::atomic<bool> PersonenlisteAbbrechen = false;

/// One background build of the surname index over persons 1 to N of the document's person
/// summaries, a copy that shares their data (an edit of the document's list afterwards detaches
/// it and never reaches the build; the build's share is let go on the application object's
/// thread, so that a later write in place there follows the build's reads). The build runs on its
/// own thread from construction (where the system starts no further thread, within the
/// constructor): it reads the four fields of each person, makes the given-name entries and groups
/// the persons by surname. It touches no window; it hands its result to done, on its thread, unless
/// it was stopped.
class PersonenlisteOeffnen {
public:
    /// The finished index, or nothing when the build failed (the failure has been reported
    /// unless PersonenlisteAbbrechen was set, or a shortage has been told in the program since
    /// the build began: that one notice has said that the build could not be done).
    using Completion = std::function<void(std::optional<SurnameIndex>)>;

    PersonenlisteOeffnen(QList<Datensatz> persons, Completion done);
    /// Stops the build. A thread that still runs is joined when the application ends, unless the
    /// program's end has begun: then it is left to end by itself (detached). Destroying the
    /// handle never waits for it.
    ~PersonenlisteOeffnen();
    PersonenlisteOeffnen(const PersonenlisteOeffnen&) = delete;
    PersonenlisteOeffnen& operator=(const PersonenlisteOeffnen&) = delete;

    /// Asks the build to stop; it ends at the next person without handing anything over.
    void requestStop() { thread_.request_stop(); }
    /// The thread has ended, whichever way.
    bool finished() const { return finished_->load(); }

    /// The build's work on persons 1 to N of the summaries: their names and entries, then the
    /// index. Nothing when stop is requested before it ends. Throws what building throws.
    static std::optional<SurnameIndex> Run(const QList<Datensatz>& persons,
                                           const std::stop_token& stop);

private:
    std::shared_ptr<std::atomic<bool>> finished_ = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread_;
};

} // namespace kvr
