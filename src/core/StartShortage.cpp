#include "core/StartShortage.h"

#include <cstdio>
#include <cstdlib>

namespace kvr {

namespace {

QtMessageHandler handlerBefore = nullptr;

void watchFatalMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (handlerBefore)
        handlerBefore(type, context, message);
    if (type == QtFatalMsg && addressSpaceRunningShort()) {
        sayStartShortage();
        std::_Exit(kStartShortageExit);
    }
}

} // namespace

void sayStartShortage(Shortage what) {
    std::fputs(what == Shortage::Threads
                   ? "Kalvora cannot start: the system starts no further thread.\n"
                   : "Kalvora cannot start: too little memory is left.\n",
               stderr);
}

StartShortageWatch::StartShortageWatch() {
    handlerBefore = qInstallMessageHandler(&watchFatalMessages);
}

StartShortageWatch::~StartShortageWatch() {
    qInstallMessageHandler(handlerBefore);
    handlerBefore = nullptr;
}

} // namespace kvr
