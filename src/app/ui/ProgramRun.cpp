#include "app/ui/ProgramRun.h"

#include "app/ui/App.h"
#include "core/EndSignals.h"
#include "core/MemoryTuning.h"
#include "core/ProcessEnd.h"
#include "core/ProgramEnd.h"
#include "core/StartShortage.h"
#include "gedcom/Document.h"

#include <QMetaObject>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>

namespace {

/// The documents of the command line opened, started called, then the event loop; its result.
int runEventLoop(App& app, const std::function<void(App&)>& started) {
    const QStringList documents = app.arguments().mid(1);
    for (const QString& document : documents) {
        QMetaObject::invokeMethod(
            &app, [&app, document] { app.OpenDocument(document); }, Qt::QueuedConnection);
    }
    if (started)
        started(app);
    return app.exec();
}

int runApplication(int argc, char** argv, const std::function<void(App&)>& started) {
    kvr::tuneAllocator();
#ifdef SIGXFSZ
    // Past a file-size limit a write then fails with a notice instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    try {
        auto startWatch = std::make_unique<kvr::StartShortageWatch>();
        App app(argc, argv);
        // Before the first window: an end signal while the start's language chooser or question
        // is open ends the program as from any other window.
        kvr::installEndSignals([&app] { app.EndProgram(); });
        if (!app.StartWithRoom())
            return kvr::kStartShortageExit;
        startWatch.reset();
        // An end begun at the start leaves the event loop out.
        const int result = kvr::programEnding() ? 0 : runEventLoop(app, started);
        app.Close();
        // The loaded file is left to the system at the end of the process: freeing a large one
        // block by block would keep the process alive for seconds after its windows are gone.
        new std::shared_ptr<kvr::Document>(app.document());
        return result;
    } catch (const std::bad_alloc&) {
        kvr::sayStartShortage();
        return kvr::kStartShortageExit;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Kalvora could not start: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Kalvora could not start.\n");
    }
    return 1;
}

} // namespace

void runProgram(int argc, char** argv, const std::function<void(App&)>& started) {
    kvr::endProcess(runApplication(argc, argv, started));
}
