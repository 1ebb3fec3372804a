#pragma once

#include "analysis/run/CheckThread.h"

namespace kvr {

/// Row 10: the header names the exporting program (a line holding "1 SOUR").
class AnalyseSOUR : public CheckThread {
public:
    AnalyseSOUR();

protected:
    void work(AnalysisRun& run) override;
};

/// Row 11: the header names the submitter (a line holding "1 SUBM").
class AnalyseSUBM : public CheckThread {
public:
    AnalyseSUBM();

protected:
    void work(AnalysisRun& run) override;
};

} // namespace kvr
