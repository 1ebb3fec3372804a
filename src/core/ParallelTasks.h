#pragma once

#include <QtGlobal>

#include <functional>

namespace kvr {

/// The number of threads the machine runs at once, at least 1.
int coreCount();

/// Runs task(0) on the calling thread and task(1) to task(tasks - 1) on it and the threads of a
/// pool kept for the program's life (one per core), each thread taking the next task not yet
/// taken; returns when
/// all have ended. A task may call this again: the calling thread then takes the inner tasks
/// itself while no worker is free, so nesting never waits for a worker. The first failure of a
/// task is thrown again here once every task has ended; the others still run.
void runOnWorkers(qsizetype tasks, const std::function<void(qsizetype)>& task);

} // namespace kvr
