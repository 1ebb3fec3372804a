#pragma once

#include "analysis/run/CheckThread.h"

namespace kvr {

/// Row 10: the header names the exporting program (a level-1 SOUR line).
class AnalyseSOUR : public CheckThread {
public:
    AnalyseSOUR();

protected:
    void work(AnalysisRun& run) override;
};

/// Row 11: the header names the submitter (a level-1 SUBM line).
class AnalyseSUBM : public CheckThread {
public:
    AnalyseSUBM();

protected:
    void work(AnalysisRun& run) override;
};

} // namespace kvr
