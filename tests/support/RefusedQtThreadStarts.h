#pragma once

namespace kvr::test {

/// While alive, the system refuses Qt's own start of a thread (QThread::start) once: the
/// `refused`-th of Qt's starts from now on, counted from 1, as when another process of the user
/// took the last place meanwhile. Every other start, ours (startThread) included, goes on. Built
/// into the test program, whose pthread_create then serves Qt's as well.
class RefusedQtThreadStarts {
public:
    explicit RefusedQtThreadStarts(int refused);
    ~RefusedQtThreadStarts();
    RefusedQtThreadStarts(const RefusedQtThreadStarts&) = delete;
    RefusedQtThreadStarts& operator=(const RefusedQtThreadStarts&) = delete;

    /// Qt's starts tried so far, refused or not.
    int tried() const;
};

} // namespace kvr::test
