#pragma once

#include "core/ResourceShortage.h"

#include <QtMessageHandler>

namespace kvr {

/// The exit code of a program that could not start for lack of memory or threads.
inline constexpr int kStartShortageExit = 3;

/// Says on standard error that the program cannot start for lack of what ran short. Needs no
/// memory, and nothing of the language table, which holds no language yet at start.
void sayStartShortage(Shortage what = Shortage::Memory);

/// Says the shortage as sayStartShortage does and ends the process at once with
/// kStartShortageExit, waiting for no thread.
[[noreturn]] void endForStartShortage(Shortage what = Shortage::Memory);

/// Whether message is Qt's of a thread that it could not start, which it tells in no other way.
bool tellsRefusedThreadStart(const QString& message);

/// While it lives, a fatal message of Qt's while the address space runs short (such as the
/// failed connection to the display, which a refused block causes) ends the program with
/// sayStartShortage and kStartShortageExit instead of a core dump, and so does a thread that Qt
/// could not start (the display connection's reader, the bus connection's), for which Qt would
/// wait without end; every other message goes to the handler installed before.
class StartShortageWatch {
public:
    StartShortageWatch();
    ~StartShortageWatch();
    StartShortageWatch(const StartShortageWatch&) = delete;
    StartShortageWatch& operator=(const StartShortageWatch&) = delete;
};

} // namespace kvr
