#pragma once

namespace kvr::test {

/// The threads started in this process so far, Qt Test's own (its watchdog) left out: a test
/// class that starts any runs under the thread checker. Counted by the test program's
/// pthread_create (ThreadStarts.cpp), which serves Qt's starts as well.
int startedThreads();

} // namespace kvr::test
