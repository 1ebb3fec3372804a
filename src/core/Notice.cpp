#include "core/Notice.h"

#include "core/EndSignals.h"
#include "core/ErrorReport.h"
#include "core/FlowLog.h"

#include <cstdio>
#include <mutex>

namespace VariablenUndMethoden {

namespace {
std::mutex handlerMutex;
std::function<void(const QString&)> noticeHandler;
std::function<void(const QString&)> shortageHandler;

/// After an end signal nobody is there to close a notice: its text goes to standard error and
/// to the flow log file, where that can be written.
void tellWithoutWaiting(const QString& text) {
    std::fprintf(stderr, "Kalvora: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    kvr::appendFlowLog(text);
    Fehlerprotokoll();
}

/// Shows text through the handler (read under the lock), or tells it without waiting after an
/// end signal; the text of a notice that an end signal closed is told so too, since nobody has
/// read it.
void showThrough(const std::function<void(const QString&)>& chosen, const QString& text) {
    const QString label = QStringLiteral("VariablenUndMethoden/Hinweis");
    if (kvr::endSignalCount() > 0) {
        kvr::guarded(label, [&] { tellWithoutWaiting(text); });
        return;
    }
    std::function<void(const QString&)> handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = chosen;
    }
    if (handler)
        kvr::guarded(label, [&] { handler(text); });
    if (kvr::endSignalCount() > 0)
        kvr::guarded(label, [&] { tellWithoutWaiting(text); });
}
} // namespace

void setNoticeHandler(std::function<void(const QString&)> handler) {
    std::lock_guard lock(handlerMutex);
    noticeHandler = std::move(handler);
}

void setShortageNoticeHandler(std::function<void(const QString&)> handler) {
    std::lock_guard lock(handlerMutex);
    shortageHandler = std::move(handler);
}

void Hinweis(const QString& text) {
    showThrough(noticeHandler, text);
}

void shortageNotice(const QString& text) {
    bool installed = false;
    {
        std::lock_guard lock(handlerMutex);
        installed = bool(shortageHandler);
    }
    showThrough(installed ? shortageHandler : noticeHandler, text);
}

} // namespace VariablenUndMethoden
