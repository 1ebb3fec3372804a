/*
 * Runs a paint handler, catches whatever it throws and reports it only if its label is not yet in
 * the reported set.
 */
#include "analysis/results/ui/ResultListPaintFailures.h"

#include "core/ErrorReport.h"

bool ResultListPaintFailures::guarded(const QString& label, const std::function<void()>& paint) {
    try {
        paint();
        return true;
    } catch (...) {
        if (reported.insert(label).second)
            kvr::reportCurrentException(label);
        return false;
    }
}

void ResultListPaintFailures::rearm() {
    reported.clear();
}
