#include "core/ErrorReport.h"

#include "core/ErrorKinds.h"
#include "core/Exceptions.h"
#include "core/FlowLog.h"
#include "core/PostedCalls.h"
#include "core/ProgramEnd.h"
#include "core/ReportBuffers.h"
#include "core/ResourceShortage.h"
#include "core/StartThread.h"
#include "core/TestProbe.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextSource.h"
#include "core/Ticks.h"

#include <QCoreApplication>
#include <QUrlQuery>

#include <cstdio>
#include <mutex>
#include <vector>

namespace kvr {

namespace {

bool isFileFailure(const std::exception_ptr& error) {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const IOException&) {
        return true;
    } catch (...) {
        return false;
    }
}

/// The name a report shows: the error's kind, or for a failed file operation its message (the
/// system's reason and the path), which says more than any kind name.
QString shownErrorName(const std::exception_ptr& error, const QString& message) {
    return isFileFailure(error) && !message.isEmpty() ? message : errorKindName(error);
}

constexpr qint64 kRepeatTicks = 300;
constexpr qsizetype kRecentTexts = 6;

std::mutex hooksMutex;
ReportFrontEnd frontEnd;

TestProbe<std::function<void(int)>>& stepProbe() {
    static TestProbe<std::function<void(int)>> probe;
    return probe;
}

thread_local int reportDepth = 0;
thread_local std::vector<std::function<void()>> pendingActions;

ReportFrontEnd currentFrontEnd() {
    std::lock_guard lock(hooksMutex);
    return frontEnd;
}

QString entry(int index) {
    return kvr::textSource().LanguageString(index);
}

/// Runs fn on the GUI thread: at once when called there (or without an application object),
/// else as one queued call.
void onGuiThread(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || onStartThread())
        fn();
    else
        kvr::postToApplication(std::move(fn));
}

void enqueueErrorText(const QString& text) {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    state.FehlerMeldungen.append(text);
}

void askToQuit(const ReportFrontEnd& ends) {
    if (ends.quit)
        ends.quit();
    else
        QCoreApplication::quit();
}

void runPendingActions() {
    while (!pendingActions.empty()) {
        std::vector<std::function<void()>> actions;
        actions.swap(pendingActions);
        for (auto& action : actions)
            action();
    }
}

void runGuiSteps(const ReportFrontEnd& ends, bool hide, const std::optional<QString>& shownText,
                 const QString& clipboardText);

/// The failure path: logs, queues and mails the code of the error being handled, then asks the
/// application to quit. What fails here passes on to the caller.
void takeFailurePath(int position, bool clipboardOpen, bool fileWritten,
                     std::function<void()> stepsDone = {}) {
    const std::exception_ptr failure = std::current_exception();
    const QString code = failureCodeName(failure, entry(entry::kReportUnknownError));
    const QString subject = Replace(entry(entry::kReportFailurePosition), u"<VAR1>", Str(position));
    const QString failureText = QStringLiteral("*** ") + code + subject + QStringLiteral(" ***");
    {
        auto& state = kvr::reportBuffers();
        std::lock_guard lock(state.reportMutex);
        // The file is written once per report, after its third entry; a report that fails
        // before leaves the file as the entries before the failure made it. The program quits
        // next, so a batched write that still waits is done now.
        if (position >= 1 && !fileWritten)
            VariablenUndMethoden::Fehlerprotokoll();
        else
            flushFlowLog();
        state.Ablaufprotokoll.append(failureText);
    }
    const ReportFrontEnd ends = currentFrontEnd();
    const QUrl mailLink = supportMailLink(code + subject);
    detail::afterReport([=] {
        onGuiThread([=] {
            if (stepsDone)
                stepsDone();
            if (clipboardOpen && ends.setClipboardText)
                ends.setClipboardText(failureText);
            enqueueErrorText(failureText);
            if (ends.openUrl)
                ends.openUrl(mailLink);
            askToQuit(ends);
        });
    });
}

/// The GUI steps of one report, in order: hide (3), then clipboard and queue (6).
void runGuiSteps(const ReportFrontEnd& ends, bool hide, const std::optional<QString>& shownText,
                 const QString& clipboardText) {
    int position = 3;
    try {
        if (hide && ends.hideBehindFrontmost)
            ends.hideBehindFrontmost();
        if (shownText) {
            position = 6;
            if (ends.setClipboardText)
                ends.setClipboardText(clipboardText);
            enqueueErrorText(*shownText);
        }
    } catch (...) {
        takeFailurePath(position, true, true);
    }
}

/// Once the program's end has begun no window is left to show a report: its text goes to
/// standard error, and the flow log file, which holds it, is written now rather than by a timer
/// of an event loop that has ended.
void tellAtTheEnd(const QString& reportText) {
    std::fprintf(stderr, "Kalvora: %s\n", reportText.toLocal8Bit().constData());
    std::fflush(stderr);
    VariablenUndMethoden::Fehlerprotokoll();
}

void runReport(const QString& message, const QString& label, const std::exception_ptr& error) {
    auto& state = kvr::reportBuffers();
    const ReportFrontEnd ends = currentFrontEnd();
    const QString lineEnd = EndOfLine();

    int position = 0;
    bool clipboardOpen = false;
    bool fileWritten = false;
    std::optional<QString> shownText;
    QString clipboardText;
    QString reportText;
    auto beginStep = [&](int step) {
        position = step;
        stepProbe()(step);
    };

    std::unique_lock lock(state.reportMutex);
    try {
        beginStep(0);
        clipboardOpen = true;
        state.Ablaufprotokoll.append(Str(Ticks() - state.LetzteProtokollTicks) +
                                     QStringLiteral("*** ") + entry(entry::kReportErrorHandling) +
                                     QStringLiteral(" (") + platformName() +
                                     QStringLiteral(") *** ") + message);
        state.LetzteProtokollTicks = Ticks();

        beginStep(1);
        const QString name = shownErrorName(error, message);

        beginStep(2);
        state.Ablaufprotokoll.append(Str(Ticks() - state.LetzteProtokollTicks) + name +
                                     QLatin1Char(' ') + entry(entry::kWordIn) +
                                     QStringLiteral(": ") + label);

        beginStep(3);

        beginStep(4);
        QString shownLabel = label;
        const qsizetype lineBreak = shownLabel.indexOf(lineEnd);
        if (lineBreak >= 0)
            shownLabel.insert(lineBreak, QLatin1Char('<'));
        reportText = entry(entry::kReportErrorInRoutine) + QStringLiteral(" >") + shownLabel +
                     lineEnd + QLatin1Char('(') + entry(entry::kReportErrorMessage) +
                     QStringLiteral(": ") + name + QLatin1Char(')');
        state.Ablaufprotokoll.append(reportText);
        writeFlowLogBatched();
        fileWritten = true;

        beginStep(5);
        bool repeat = false;
        if (Ticks() < state.LetzteFehlerTicks + kRepeatTicks)
            for (const QString& recent : std::as_const(state.LetzteFehler))
                if (EqualsNoCase(recent, reportText))
                    repeat = true;
        state.LetzteFehler.append(reportText);

        beginStep(6);
        if (!repeat && !EqualsNoCase(reportText, state.LetzterFehler)) {
            clipboardText = QStringLiteral("###") + lineEnd + entry(entry::kReportErrorMessage) +
                            QStringLiteral(": ") + lineEnd + reportText + lineEnd +
                            QStringLiteral("###");
            shownText = reportText;
            state.LetzterFehler = reportText;
        }

        beginStep(7);
        if (state.LetzteFehler.size() > kRecentTexts)
            state.LetzteFehler.removeFirst();
        state.LetzteFehlerTicks = Ticks();
    } catch (...) {
        lock.unlock();
        // The steps the report had passed still reach the windowing side, before the failure.
        const bool hide = position > 3;
        if (position <= 6)
            shownText.reset();
        std::function<void()> stepsDone;
        if (hide)
            stepsDone = [ends, shownText, clipboardText] {
                runGuiSteps(ends, true, shownText, clipboardText);
            };
        takeFailurePath(position, clipboardOpen, fileWritten, std::move(stepsDone));
        return;
    }
    lock.unlock();
    if (programEnding())
        tellAtTheEnd(reportText);
    detail::afterReport([ends, shownText, clipboardText] {
        onGuiThread([ends, shownText, clipboardText] {
            runGuiSteps(ends, true, shownText, clipboardText);
        });
    });
}

} // namespace

void reportCurrentException(const QString& label) {
    const std::exception_ptr error = std::current_exception();
    // A job short of memory fails with a notice; the report would need memory itself.
    if (isResourceShortage(error)) {
        reportResourceShortage(label, shortageOf(error));
        return;
    }
    VariablenUndMethoden::Fehlerbehandlung(errorMessage(error), label, error);
}

void setReportFrontEnd(ReportFrontEnd ends) {
    std::lock_guard lock(hooksMutex);
    frontEnd = std::move(ends);
}

void setReportStepProbe(std::function<void(int)> probe) {
    stepProbe().set(std::move(probe));
}

std::optional<QString> nextQueuedErrorText() {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    if (state.FehlerMeldungen.isEmpty())
        return std::nullopt;
    return state.FehlerMeldungen.first();
}

void dropShownErrorText() {
    auto& state = kvr::reportBuffers();
    bool drained = false;
    {
        std::lock_guard lock(state.reportMutex);
        if (!state.FehlerMeldungen.isEmpty())
            state.FehlerMeldungen.removeFirst();
        drained = state.FehlerMeldungen.isEmpty();
    }
    const ReportFrontEnd ends = currentFrontEnd();
    if (drained && ends.showHiddenWindows)
        onGuiThread(ends.showHiddenWindows);
}

QUrl supportMailLink(const QString& subject) {
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(QStringLiteral(KVR_SUPPORT_ADDRESS));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    link.setQuery(query);
    return link;
}

} // namespace kvr

namespace kvr::detail {

void afterReport(std::function<void()> action) {
    if (reportDepth > 0)
        pendingActions.push_back(std::move(action));
    else
        action();
}

} // namespace kvr::detail

namespace VariablenUndMethoden {

void Fehlerbehandlung(const QString& message, const QString& label, std::exception_ptr error) {
    ++kvr::reportDepth;
    try {
        kvr::runReport(message, label, error);
    } catch (...) {
        if (--kvr::reportDepth == 0)
            kvr::runPendingActions();
        throw;
    }
    if (--kvr::reportDepth == 0)
        kvr::runPendingActions();
}

} // namespace VariablenUndMethoden
