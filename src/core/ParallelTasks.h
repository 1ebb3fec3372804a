#pragma once

#include <QtGlobal>

#include <functional>

namespace kvr {

/// The number of threads the machine runs at once, at least 1.
int coreCount();

/// Runs task(0) to task(tasks - 1) on up to workers threads, the calling thread among them, each
/// thread taking the next task not yet taken. The first failure of a task is thrown again here
/// once every thread has ended; the tasks not yet begun then do not run.
void runTasks(qsizetype tasks, int workers, const std::function<void(qsizetype)>& task);

} // namespace kvr
