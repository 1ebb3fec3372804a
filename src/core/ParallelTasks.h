#pragma once

#include "core/ThreadPriority.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <stop_token>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace kvr {

/// The number of threads the process may run at once (the cores it may use), at least 1.
int coreCount();

/// Runs task(0) on the calling thread and task(1) to task(tasks - 1) on it and the threads of a
/// pool kept for the program's life (one per core), each thread taking the next task not yet
/// taken; returns when
/// all have ended. A task may call this again: the calling thread then takes the inner tasks
/// itself while no worker is free, so nesting never waits for a worker. The first failure of a
/// task is thrown again here once every task has ended; the others still run. Workers that the
/// system cannot start are left out (tried again on a later call): the tasks then run on fewer
/// threads, at worst all on the calling thread.
void runOnWorkers(qsizetype tasks, const std::function<void(qsizetype)>& task);

namespace detail {
void beforeThreadStart();
} // namespace detail

/// What startThread throws when the system starts no further thread: a shortage of threads,
/// told apart from one of memory.
class ThreadStartFailure : public std::system_error {
public:
    explicit ThreadStartFailure(std::error_code code) : std::system_error(code) {}
};

/// Starts a std::jthread on job (which may take the thread's stop token), below the interface
/// thread's priority (lowerThisThreadPriority); throws ThreadStartFailure when the system cannot
/// start a thread. Every thread of our own starts here (Qt's shared pool starts its own threads).
template <typename Job> std::jthread startThread(Job&& job) {
    try {
        detail::beforeThreadStart();
        return std::jthread([job = std::forward<Job>(job)](std::stop_token stop) mutable {
            lowerThisThreadPriority();
            if constexpr (std::is_invocable_v<decltype(job)&, std::stop_token>)
                job(std::move(stop));
            else
                job();
        });
    } catch (const std::system_error& failure) {
        throw ThreadStartFailure(failure.code());
    }
}

/// Starts a thread on job as startThread does (job may take the thread's stop token); where the
/// system starts no further thread, job runs on the calling thread, with a stop token never
/// stopped, before this returns no thread (not joinable).
template <typename Job> std::jthread startThreadOrRunHere(Job job) {
    // Kept apart from the thread, so that it is still there when no thread can start.
    const auto shared = std::make_shared<Job>(std::move(job));
    const auto run = [shared](const std::stop_token& stop) {
        if constexpr (std::is_invocable_v<Job&, std::stop_token>)
            (*shared)(stop);
        else
            (*shared)();
    };
    try {
        return startThread(run);
    } catch (const ThreadStartFailure&) {
    }
    run(std::stop_token());
    return {};
}

/// Tests: called before every thread start; what it throws is thrown as the start's failure.
/// An empty function removes it.
void setThreadStartProbe(std::function<void()> probe);
/// Tests: called with the task's number before each task of runOnWorkers; what it throws is
/// that task's failure. An empty function removes it.
void setWorkerTaskProbe(std::function<void(qsizetype)> probe);

} // namespace kvr
