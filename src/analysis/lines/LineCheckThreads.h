#pragma once

#include "analysis/run/CheckThread.h"
#include "analysis/run/RecordTitle.h"

namespace kvr {

/// Line syntax, one line at a time: level jumps, control characters, cross-reference forms and
/// "@" signs that are not doubled in text values.
class Analyse_AT_Zeichen : public LinePassThread {
public:
    Analyse_AT_Zeichen();

protected:
    void work(AnalysisRun& run) override;
    void checkLine(AnalysisRun& run, qint64 index) override;

private:
    void checkPointerLine(AnalysisRun& run, QStringView line, qint64 index);
    void checkRecordLine(AnalysisRun& run, QStringView line, qint64 index);

    qint64 previousLevel = 0;
};

/// Every line of a text decoded as UTF-8 holds valid UTF-8; the source names the record.
class Analyse_Encoding : public LinePassThread {
public:
    Analyse_Encoding();

protected:
    void work(AnalysisRun& run) override;
    void checkLine(AnalysisRun& run, qint64 index) override;

private:
    RecordTitleCache context;
};

/// User-defined tags (beginning with "_"), and the level of "_UID" under a GEDCOM-L release.
class AnalyseIndividualTags : public LinePassThread {
public:
    AnalyseIndividualTags();

protected:
    void checkLine(AnalysisRun& run, qint64 index) override;
};

/// Lines longer than 255 characters, and tags without a value (and, where the tag may stand
/// without one, without a substructure); value-less lines of a GEDCOM-L schema block pass.
class AnalyseNoData : public LinePassThread {
public:
    AnalyseNoData();

protected:
    void work(AnalysisRun& run) override;
    void checkLine(AnalysisRun& run, qint64 index) override;

private:
    RecordTitleCache context;
    bool inSchema = false;
};

} // namespace kvr
