/*
 * Keeps one beep handler for the whole process behind a mutex and calls a copy of it.
 */
#include "core/Beep.h"

#include <mutex>

namespace kvr {

namespace {
std::mutex handlerMutex;
std::function<void()> beepHandler;
} // namespace

void Beep() {
    std::function<void()> handler;
    {
        // The lock ends before the call, so a handler may itself call setBeepHandler without
        // deadlock.
        std::lock_guard lock(handlerMutex);
        handler = beepHandler;
    }
    if (handler)
        handler();
}

void setBeepHandler(std::function<void()> handler) {
    std::lock_guard lock(handlerMutex);
    beepHandler = std::move(handler);
}

} // namespace kvr
