#include "views/PersonenlisteOeffnen.h"

#include "core/ErrorReport.h"
#include "core/ParallelTasks.h"
#include "core/PostedCalls.h"
#include "core/ProgramEnd.h"
#include "core/ResourceShortage.h"

#include <QCoreApplication>

#include <exception>
#include <mutex>
#include <utility>

namespace kvr {

namespace {

/// Stopped builders that were still running when their handle went, each let go of as soon as it
/// is seen finished; those left when the application object ends are joined then, unless the
/// program's end has begun (the program's own end always has): then none is waited for but each
/// is left to end by itself (detached), since a stopped builder frees what it built, which the
/// end of the process frees faster, and it uses nothing the application object's end takes.
class StoppedBuilders {
public:
    void add(std::jthread thread, std::shared_ptr<std::atomic<bool>> finished) {
        std::vector<Builder> done;
        {
            std::lock_guard lock(mutex_);
            std::erase_if(builders_, [&](Builder& builder) {
                if (!builder.finished->load())
                    return false;
                done.push_back(std::move(builder));
                return true;
            });
            builders_.push_back({std::move(thread), std::move(finished)});
        }
        std::call_once(postRoutine_, [] {
            if (QCoreApplication::instance())
                qAddPostRoutine(&StoppedBuilders::endAll);
        });
    }

    static void endAll() {
        std::vector<Builder> all;
        {
            std::lock_guard lock(instance().mutex_);
            all.swap(instance().builders_);
        }
        for (Builder& builder : all)
            joinUnlessEnding(builder.thread);
    }

    static StoppedBuilders& instance() {
        static StoppedBuilders builders;
        return builders;
    }

private:
    struct Builder {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mutex_;
    std::vector<Builder> builders_;
    std::once_flag postRoutine_;
};

} // namespace

PersonenlisteOeffnen::PersonenlisteOeffnen(QList<Datensatz> persons, Completion done)
    : thread_(startThreadOrRunHere([finished = finished_, persons = std::move(persons),
                                    done = std::move(done),
                                    shortages = ShortageWatch()](std::stop_token stop) mutable {
          const QString label = QStringLiteral("PersonenlisteOeffnen/Run");
          std::optional<SurnameIndex> index;
          std::exception_ptr failure;
          try {
              index = Run(persons, stop);
          } catch (...) {
              failure = std::current_exception();
          }
          // The thread's share of the summaries goes before the thread counts as finished, on
          // the thread that writes the document's summaries in place (after an edit, the person
          // details), unless the program's end has begun, which leaves it to the end of the
          // process.
          leaveToProgramEnd(std::move(persons));
          if (!persons.isEmpty())
              releaseOnApplicationThread(std::exchange(persons, {}));
          if (!stop.stop_requested())
              guarded(label, [&] { done(std::move(index)); });
          // A failure is told after the build has ended, unless a shortage told meanwhile has
          // said that the build could not be done.
          if (failure && !PersonenlisteAbbrechen && !stop.stop_requested() &&
              !(isResourceShortage(failure) && shortages.toldSince()))
              guarded(label, [&] { std::rethrow_exception(failure); });
          finished->store(true);
      })) {}

PersonenlisteOeffnen::~PersonenlisteOeffnen() {
    thread_.request_stop();
    if (finished())
        return;
    StoppedBuilders::instance().add(std::move(thread_), finished_);
}

std::optional<SurnameIndex> PersonenlisteOeffnen::Run(const QList<Datensatz>& summaries,
                                                      const std::stop_token& stop) {
    std::vector<IndexedPerson> persons = indexedPersons(summaries);
    if (stop.stop_requested())
        return std::nullopt;
    addEntries(persons, stop);
    if (stop.stop_requested())
        return std::nullopt;
    SurnameIndex index = buildSurnameIndex(persons, stop);
    if (stop.stop_requested())
        return std::nullopt;
    return index;
}

} // namespace kvr
