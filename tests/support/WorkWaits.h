#pragma once

#include <QtTest>

namespace kvr::test {

/// The bound of a wait for work that will come: a scan giving up, a build or a load ending, a
/// window closing or being placed. It holds on any machine at any load and costs nothing when
/// the work is quick; a test that checks that nothing comes waits a short time of its own.
inline constexpr int kWorkWaitMs = 60000;

} // namespace kvr::test

/// QTRY_VERIFY and QTRY_COMPARE bounded by kWorkWaitMs.
#define KVR_TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, kvr::test::kWorkWaitMs)
#define KVR_TRY_COMPARE(actual, expected)                                                          \
    QTRY_COMPARE_WITH_TIMEOUT(actual, expected, kvr::test::kWorkWaitMs)
