#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>

namespace kvr {

/// Whether error is a shortage of memory or of threads: std::bad_alloc, OutOfMemoryException,
/// or a std::system_error saying that a resource (a thread, memory) is not available.
bool isResourceShortage(const std::exception_ptr& error);

/// What ran short: memory, threads, or memory for an edit of the lines, which then changed none
/// of them.
enum class Shortage { Memory, Threads, MemoryNoLineChanged };

/// The shortage of memory of an edit of the lines that changed nothing: the lines and their
/// changed state are as they were before the edit.
class EditShortage : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "no line was changed: out of memory"; }
};

/// In a catch block of an edit that has changed nothing: throws the exception being handled
/// again, a shortage of memory as EditShortage.
[[noreturn]] void rethrowAsEditShortage();

/// The shortage that error is: of threads for a thread that could not start
/// (ThreadStartFailure), of memory for an edit of the lines (EditShortage), of memory for any
/// other.
Shortage shortageOf(const std::exception_ptr& error);

/// The shortage reported instead of the error report (reportCurrentException calls it): counted,
/// logged under label, and told by one notice that the job could not be done for lack of what
/// ran short (for an edit of the lines: that no line was changed); while that notice is still
/// to be closed, no other is queued. Never throws.
void reportResourceShortage(const QString& label, Shortage what = Shortage::Memory);

/// The shortages reported so far in the process, of memory and of threads.
qint64 resourceShortageCount();
/// The shortages of threads among them.
qint64 threadShortageCount();

/// Whether a shortage has been told anywhere in the process since the watch was made (as a job
/// started): that one notice says that the job could not be done, so the job ends unfinished,
/// with no notice of its own and nothing of it applied.
class ShortageWatch {
public:
    bool toldSince() const { return resourceShortageCount() != atStart_; }

private:
    qint64 atStart_ = resourceShortageCount();
};

/// While one lives, the shortage's notice waits: a job that ends unfinished when a shortage is
/// told anywhere while it works holds it from its start to its end, so that the notice comes once
/// the job has ended and nothing of it was applied, not over the job's busy wheel. The notice of a
/// shortage told meanwhile is posted to the application's thread as the last hold ends; the
/// shortages are counted as they are told (ShortageWatch sees them at once). Never throws.
class ShortageNoticeHold {
public:
    ShortageNoticeHold();
    ~ShortageNoticeHold();
    ShortageNoticeHold(const ShortageNoticeHold&) = delete;
    ShortageNoticeHold& operator=(const ShortageNoticeHold&) = delete;
};

/// Keeps a block of address space in reserve for the windows: a shortage gives it back at once
/// (a failed `new` in any thread, or a reported shortage), so that the windows can still paint
/// and show the notice while the job that ran short unwinds; it is kept again once the notice
/// is closed. Untouched, the block takes address space and commit charge, not memory pages:
/// that is what runs out where allocations fail. Call once at start, on the GUI thread.
void keepShortageReserve();

/// The reserve is kept now.
bool shortageReserveKept();

/// The process's address space is bounded (a limit is set on it) and less than a margin of it
/// is left: the margin the windows need to go on painting while a job that takes memory ends.
/// False where the address space is unbounded or the system does not tell. Needs no memory.
bool addressSpaceRunningShort();

/// The address space, where a limit bounds it, leaves room to start: the reserve, and what the
/// windows need to open and paint. True where it is unbounded or the system does not tell.
bool roomToStart();

/// Throws std::bad_alloc unless growth bytes can be had with the room the windows need to go on
/// painting beside them: a job on a worker asks before its result takes that much more, so that
/// the job runs short, not the windows.
void roomBesideWindows(std::size_t growth);

/// The bytes a job's result has taken, asked of roomBesideWindows each time they have doubled
/// (from a first megabyte on), since the next doubling may take as much again.
class ResultGrowth {
public:
    /// Counts bytes more; throws std::bad_alloc where roomBesideWindows does.
    void add(std::size_t bytes) {
        taken_ += bytes;
        if (taken_ < nextLook_)
            return;
        roomBesideWindows(taken_);
        nextLook_ = taken_ * 2;
    }

private:
    std::size_t taken_ = 0;
    std::size_t nextLook_ = std::size_t(1) << 20;
};

/// list.reserve(size), throwing std::bad_alloc when the memory cannot be had: QList::reserve
/// copies the elements into its new block without checking that it got one.
template <typename T> void reserveOrThrow(QList<T>& list, qsizetype size) {
    if (list.isDetached() && size <= list.capacity())
        return;
    QList<T> grown;
    const qsizetype wanted = std::max(size, list.size());
    grown.reserve(wanted);
    if (grown.capacity() < wanted)
        throw std::bad_alloc();
    grown.append(std::move(list));
    list.swap(grown);
}

/// list.squeeze() when the tight block can be had; otherwise the list keeps its spare room
/// (QList::squeeze, like reserve, copies into a block it never checked it got).
template <typename T> void squeezeOrKeep(QList<T>& list) {
    if (list.isDetached() && list.capacity() == list.size())
        return;
    QList<T> tight;
    tight.reserve(list.size());
    if (tight.capacity() < list.size())
        return;
    tight.append(std::move(list));
    list.swap(tight);
}

} // namespace kvr
