/*
 * Ends the process with a message and a fixed exit code when memory or threads run short during
 * start. While a StartShortageWatch lives, its handler receives Qt's messages, passes each to the
 * handler before it, then checks it for a shortage.
 */
#include "core/StartShortage.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace kvr {

namespace {

// Holds one handler, so watches must not nest: a second would store watchFatalMessages here, and
// it would call itself.
QtMessageHandler handlerBefore = nullptr;

void watchFatalMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (handlerBefore)
        handlerBefore(type, context, message);
    // Qt aborts once the handler returns from a fatal message, so the exit must happen here.
    if (type == QtFatalMsg && addressSpaceRunningShort())
        endForStartShortage();
    if (tellsRefusedThreadStart(message))
        endForStartShortage(Shortage::Threads);
}

} // namespace

void sayStartShortage(Shortage what) {
    std::fputs(what == Shortage::Threads
                   ? "Kalvora cannot start: the system starts no further thread.\n"
                   : "Kalvora cannot start: too little memory is left.\n",
               stderr);
}

bool tellsRefusedThreadStart(const QString& message) {
    return message.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

void endForStartShortage(Shortage what) {
    sayStartShortage(what);
    std::_Exit(kStartShortageExit);
}

StartShortageWatch::StartShortageWatch() {
    handlerBefore = qInstallMessageHandler(&watchFatalMessages);
}

StartShortageWatch::~StartShortageWatch() {
    qInstallMessageHandler(handlerBefore);
    handlerBefore = nullptr;
}

} // namespace kvr
