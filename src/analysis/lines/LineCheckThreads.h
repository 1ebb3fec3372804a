#pragma once

#include "analysis/run/CheckThread.h"
#include "analysis/run/RecordTitle.h"
#include "gedcom/LineOutline.h"

namespace kvr {

/// Line syntax, one line at a time: level jumps, control characters, cross-reference forms and
/// "@" signs that are not doubled in text values.
class Analyse_AT_Zeichen : public PartedLinePassThread {
public:
    Analyse_AT_Zeichen();

protected:
    void checkPart(AnalysisRun& run, WorkPart& part) const override;

private:
    /// previousLevel is the level of the line before, 0 before the first line.
    void checkLine(AnalysisRun& run, const LineOutline& table, qint64 index,
                   qint64& previousLevel) const;
    void checkPointerLine(AnalysisRun& run, const LineOutline& table, qint64 index) const;
    void checkRecordLine(AnalysisRun& run, const LineOutline& table, qint64 index) const;
};

/// Every line of a text decoded as UTF-8 holds valid UTF-8; the source names the record.
class Analyse_Encoding : public PartedLinePassThread {
public:
    Analyse_Encoding();

protected:
    void checkPart(AnalysisRun& run, WorkPart& part) const override;
};

/// User-defined tags (beginning with "_"), and the level of "_UID" under a GEDCOM-L release.
class AnalyseIndividualTags : public PartedLinePassThread {
public:
    AnalyseIndividualTags();

protected:
    void checkPart(AnalysisRun& run, WorkPart& part) const override;

private:
    void checkLine(AnalysisRun& run, const LineOutline& table, qint64 index) const;
};

/// Lines longer than 255 characters, and tags without a value (and, where the tag may stand
/// without one, without a substructure); value-less lines of a GEDCOM-L schema block pass. A
/// part takes the state of the lines before it from the record it begins in.
class AnalyseNoData : public PartedLinePassThread {
public:
    AnalyseNoData();

protected:
    void checkPart(AnalysisRun& run, WorkPart& part) const override;

private:
    /// What a line's check leaves for the next: the record in force and the schema block.
    struct State {
        RecordTitleCache context;
        bool inSchema = false;
    };
    /// Checks the line at index; without report it only moves the state on.
    void checkLine(AnalysisRun& run, const LineOutline& table, qint64 index, State& state,
                   bool report) const;
};

} // namespace kvr
