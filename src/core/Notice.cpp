#include "core/Notice.h"

#include "core/ErrorReport.h"

#include <mutex>

namespace VariablenUndMethoden {

namespace {
std::mutex handlerMutex;
std::function<void(const QString&)> noticeHandler;
} // namespace

void setNoticeHandler(std::function<void(const QString&)> handler) {
    std::lock_guard lock(handlerMutex);
    noticeHandler = std::move(handler);
}

void Hinweis(const QString& text) {
    std::function<void(const QString&)> handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = noticeHandler;
    }
    if (handler)
        kvr::guarded(QStringLiteral("VariablenUndMethoden/Hinweis"), [&] { handler(text); });
}

} // namespace VariablenUndMethoden
