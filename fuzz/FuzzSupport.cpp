/*
 * Runs a fuzz body on one input at a time and turns unaccepted error reports into a crash. Setup
 * installs a probe that counts reports. Each run zeroes the counters, calls the body, delivers
 * posted events and then compares the count with what the body accepted. Setup must come before
 * the first run, or reports go uncounted.
 */
#include "FuzzTarget.h"

#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/ReportBuffers.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/LoadSignals.h"
#include "i18n/GermanTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace kvr::fuzz {

namespace {

std::atomic<int> reports = 0;
int acceptedReports = 0;

// A local static is built on first use, so static initializers in other source files can register
// whatever order they run in.
std::map<std::string, Body>& targets() {
    static std::map<std::string, Body> table;
    return table;
}

/// Empties what the error report keeps between calls, so a long run does not grow.
void clearReportBuffers() {
    ReportBuffers& buffers = reportBuffers();
    const std::scoped_lock lock(buffers.reportMutex);
    buffers.Ablaufprotokoll.clear();
    buffers.FehlerMeldungen.clear();
    buffers.LetzteFehler.clear();
    buffers.LetzterFehler.clear();
}

} // namespace

void initialize(int& argc, char** argv) {
    // QCoreApplication keeps the reference to argc, so argc must outlive it.
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folders;
    if (!folders.isValid())
        fail("no temporary folder");
    Folders::setRoot(folders.path());
    QDir().mkpath(Folders::preferencesKvr());
    VariablenUndMethoden::LanguageStringsBelegen();
    setReportStepProbe([](int step) {
        if (step == 0)
            ++reports;
    });
}

void runInput(Body body, const std::uint8_t* data, std::size_t size) {
    reports = 0;
    acceptedReports = 0;
    clearReportBuffers();
    body(data, size);
    // Reports made by handlers of events the body posted still count against this input.
    QCoreApplication::sendPostedEvents();
    if (reports.load() != acceptedReports)
        fail("an error report was made");
    // Cleared only after the check, because fail prints the flow log.
    clearReportBuffers();
}

int reportsSoFar() {
    return reports.load();
}

// count is the total for the input, not an increment: a report made after acceptance still fails
// the run.
bool acceptReports(int count, const char* mark) {
    if (reports.load() != count)
        return false;
    ReportBuffers& buffers = reportBuffers();
    const std::scoped_lock lock(buffers.reportMutex);
    int marked = 0;
    for (const QString& entry : std::as_const(buffers.Ablaufprotokoll))
        marked += entry.contains(QLatin1StringView(mark)) ? 1 : 0;
    if (marked != count)
        return false;
    acceptedReports = count;
    return true;
}

// Locks reportMutex itself, so call it with that lock released.
void fail(const char* what) {
    std::fprintf(stderr, "fuzz oracle failed: %s\n", what);
    {
        ReportBuffers& buffers = reportBuffers();
        const std::scoped_lock lock(buffers.reportMutex);
        for (const QString& entry : std::as_const(buffers.Ablaufprotokoll))
            std::fprintf(stderr, "  flow log: %s\n", qUtf8Printable(entry.left(300)));
    }
    std::fflush(stderr);
    std::abort();
}

void answerQuestion(const QByteArray& bytes) {
    const QStringList& names = encodingQuestionNames();
    // With 5 names the divisor is 7: byte 9 gives 2 and picks names.at(2), byte 12 gives 5 and an
    // empty choice, byte 13 gives 6 and cancels.
    const int choice = bytes.isEmpty() ? 0 : quint8(bytes.back()) % int(names.size() + 2);
    LoadSignals& load = loadSignals();
    load.EncodingAbfrageAbbruch = choice == names.size() + 1;
    load.GewaehlteKodierung = choice < names.size() ? names.at(choice) : QString();
}

bool registerTarget(const char* name, Body body) {
    targets()[name] = body;
    return true;
}

Body targetNamed(const char* name) {
    const auto found = targets().find(name);
    return found == targets().end() ? nullptr : found->second;
}

} // namespace kvr::fuzz

#ifndef KVR_FUZZ_REPLAY
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kvr::fuzz::initialize(*argc, *argv);
    return 0;
}
#endif
