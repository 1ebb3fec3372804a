/*
 * Keeps the program's flow log in memory and writes it, under a heading about date, system and
 * build, to a text file on the desktop. Entries gather in the shared report buffers, whose
 * reportMutex guards the log, the tick marks and the write flags. writeFlowLogBatched either
 * writes at once or marks a write as pending and starts a timer, and flushFlowLog carries out what
 * is pending. Both reach the file through Fehlerprotokoll, which also catches the writer's
 * failures and reports them.
 */
#include "core/FlowLog.h"

#include "core/BuildInfo.h"
#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/PostedCalls.h"
#include "core/ReportBuffers.h"
#include "core/SafeFileWrite.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextSource.h"
#include "core/Ticks.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTimer>

namespace kvr {

namespace {

// Ticks run at 60 to the second, as the conversion below shows, so trimming may take two seconds.
constexpr qint64 kTrimTimeoutTicks = 120;
constexpr int kFlowLogBatchMs = int(kFlowLogBatchTicks * 1000 / 60);

/// Set while a failure of the writer is being reported, so a writer that fails every time
/// does not report itself without end.
thread_local bool reportingWriterFailure = false;

QString entry(int index) {
    return kvr::textSource().LanguageString(index);
}

/// Writes the file; the caller holds the report mutex. Returns whether trimming took longer
/// than its limit. Throws when the file was created but could not be written.
bool writeFlowLogFile() {
    const QDateTime now = QDateTime::currentDateTime();
    auto& state = kvr::reportBuffers();
    // Both are set before anything can fail, so a skipped or failed write also starts a new
    // interval and clears the pending mark. The entries stay in memory for the next write.
    state.flowLogWrittenTicks = Ticks();
    state.flowLogWritePending = false;
    const QString desktop = Folders::path(Folders::Kind::Desktop);
    if (desktop.isEmpty() || !QDir(desktop).exists())
        return false;

    auto& log = state.Ablaufprotokoll;
    bool timedOut = false;
    if (log.size() > kFlowLogLimit) {
        const qint64 start = Ticks();
        log.remove(0, log.size() - kFlowLogLimit);
        timedOut = Ticks() - start > kTrimTimeoutTicks;
    }

    const QLocale locale = QLocale::system();
    const QDateTime built = buildDate().toLocalTime();
    const QString lineEnd = EndOfLine();
    QString text;
    // The heading is only estimated at 512 characters; a longer one costs a reallocation, nothing
    // more.
    qsizetype size = 512;
    for (const QString& line : std::as_const(log))
        size += line.size() + lineEnd.size();
    text.reserve(size);
    auto line = [&](const QString& content) {
        text += content;
        text += lineEnd;
    };
    line(entry(entry::kReportWrittenAfterError));
    line(entry(entry::kReportSendToSupport));
    line(entry(entry::kReportDate) + QStringLiteral(": ") +
         locale.toString(now.date(), QLocale::LongFormat) + QStringLiteral("; ") +
         entry(entry::kReportTime) + QStringLiteral(": ") +
         locale.toString(now.time(), QLocale::LongFormat));
    line(entry(entry::kReportOperatingSystem) + QLatin1Char(' ') + operatingSystemText());
    line(entry(entry::kReportBuildVersion) + QLatin1Char(' ') +
         locale.toString(built.date(), QLocale::ShortFormat) + QStringLiteral("   ") +
         locale.toString(built.time(), QLocale::ShortFormat));
    line(QString());
    for (const QString& logEntry : std::as_const(log))
        line(logEntry);

    const FileWriteResult written = writeFileSafely(
        QDir(desktop).filePath(QStringLiteral("Ablaufprotokoll.TXT")), text.toUtf8());
    // A file that cannot be opened is passed over in silence. A failure in a later step throws,
    // and Fehlerprotokoll reports it.
    if (!written.ok() && written.failedStep != FileWriteStep::Open)
        throw IOException(written.failure);
    return timedOut;
}

/// Makes the application's thread write the waiting entries one interval from now, and the end
/// of the application write what still waits; the caller holds the report mutex.
void scheduleFlowLogWrite(QCoreApplication* app) {
    static std::once_flag atEnd;
    // qAddPostRoutine would add the function again on each call, so it is registered once. It runs
    // while the application object is being destroyed, when the timer can no longer be counted on.
    std::call_once(atEnd, [] { qAddPostRoutine(flushFlowLog); });
    auto& state = kvr::reportBuffers();
    if (state.flowLogWriteScheduled)
        return;
    state.flowLogWriteScheduled = true;
    // The caller may be on a thread without an event loop, where a timer would not fire, so the
    // timer is started through a call posted to the application.
    postToApplication([app] {
        QTimer::singleShot(kFlowLogBatchMs, app, [] {
            {
                // Cleared before the flush, so that an entry arriving later can start a timer of
                // its own; left set, it would keep any further batch from being scheduled.
                std::lock_guard lock(kvr::reportBuffers().reportMutex);
                kvr::reportBuffers().flowLogWriteScheduled = false;
            }
            flushFlowLog();
        });
    });
}

} // namespace

void writeFlowLogBatched() {
    auto& state = kvr::reportBuffers();
    // runReport already holds this mutex when it calls here, and Fehlerprotokoll locks it once
    // more, so the mutex has to be recursive.
    std::lock_guard lock(state.reportMutex);
    QCoreApplication* app = QCoreApplication::instance();
    const bool due =
        !state.flowLogWrittenTicks || Ticks() - *state.flowLogWrittenTicks >= kFlowLogBatchTicks;
    if (due || !app) {
        VariablenUndMethoden::Fehlerprotokoll();
        return;
    }
    state.flowLogWritePending = true;
    // A waiting log is trimmed here as well, since the trimming in the writer comes only with the
    // write: three entries over the limit remove the three oldest.
    if (state.Ablaufprotokoll.size() > kFlowLogLimit)
        state.Ablaufprotokoll.remove(0, state.Ablaufprotokoll.size() - kFlowLogLimit);
    scheduleFlowLogWrite(app);
}

void flushFlowLog() {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    if (state.flowLogWritePending)
        VariablenUndMethoden::Fehlerprotokoll();
}

// The prefix is the time since the mark: with the mark at 1000 and the clock at 1030, the entry
// begins with 30. With setMark the next entry counts from 1030, without it still from 1000. Only
// memory changes; no write is scheduled.
void appendFlowLog(const QString& text, bool setMark) {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    const qint64 now = Ticks();
    state.Ablaufprotokoll.append(Str(now - state.LetzteProtokollTicks) + text);
    if (setMark)
        state.LetzteProtokollTicks = now;
}

void setFlowLogMark() {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    state.LetzteProtokollTicks = Ticks();
}

QString platformName() {
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("Mac OS");
#else
    return QStringLiteral("Linux");
#endif
}

QString operatingSystemText() {
    const QString nameAndVersion =
        QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelVersion();
#if defined(Q_OS_WIN)
    const QString version = QSysInfo::productVersion();
    const QString named =
        version == QLatin1String("7") || version == QLatin1String("8") ? version : nameAndVersion;
    // "x86_64" and "arm64" contain 64, "i386" does not.
    const bool wide = QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
    return QStringLiteral("Windows ") + named +
           (wide ? QStringLiteral(" (64 Bit)") : QStringLiteral(" (32 Bit)"));
#else
    return platformName() + QLatin1Char(' ') + nameAndVersion;
#endif
}

} // namespace kvr

namespace VariablenUndMethoden {

void Fehlerprotokoll() {
    bool timedOut = false;
    try {
        std::lock_guard lock(kvr::reportBuffers().reportMutex);
        timedOut = kvr::writeFlowLogFile();
    } catch (...) {
        // The report started below can lead back here through writeFlowLogBatched on the same
        // thread. A second failure then ends silently instead of starting another report.
        if (kvr::reportingWriterFailure)
            return;
        kvr::reportingWriterFailure = true;
        // The guard resets the flag even if the report itself throws; otherwise this thread would
        // never report a writer failure again.
        const auto reset = qScopeGuard([] { kvr::reportingWriterFailure = false; });
        kvr::reportCurrentException(QStringLiteral("VariablenUndMethoden/Fehlerprotokoll"));
    }
    // During a report on this thread the notice waits until the outermost one has released its
    // lock.
    if (timedOut)
        kvr::detail::afterReport([] { Hinweis(QStringLiteral("Timeout in Fehlerprotokoll")); });
}

} // namespace VariablenUndMethoden
