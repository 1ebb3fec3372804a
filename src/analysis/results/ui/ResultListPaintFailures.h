#pragma once

#include <QHashFunctions>
#include <QString>

#include <functional>
#include <unordered_set>

/// Remembers which paint handlers of the result lists have failed, so a handler that fails on
/// every cell reports once: the first failure under a label goes to the error report, the
/// later ones are dropped until the lists are filled again.
class ResultListPaintFailures {
public:
    /// Runs paint; a failure is reported under label unless one was reported since the last
    /// rearm. Returns whether paint completed.
    bool guarded(const QString& label, const std::function<void()>& paint);
    /// Lets every label report again (a new run fills the lists).
    void rearm();

private:
    std::unordered_set<QString> reported;
};
