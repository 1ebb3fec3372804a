#pragma once

#include "analysis/run/AnalysisRun.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kvr::test {

/// A text table with the entries the run uses: the severities, the closing text and "E<n>"
/// for every other entry, so expected messages name their entry.
TextTable runTexts();

/// A small file: a header naming program and submitter, one INDI record and the trailer.
QStringList wellFormedFile();

/// Runs an analysis to its end (a run that does not end aborts the test program).
std::shared_ptr<AnalysisRun> runToEnd(RunInput input, RunChecks checks = {});
std::shared_ptr<AnalysisRun> runToEnd(const QStringList& lines, RunChecks checks = {});
/// Waits for a started run, guarded against a hang.
void joinGuarded(AnalysisRun& run);

/// The messages of a run.
QStringList messagesOf(AnalysisRun& run);
/// The messages of a run whose source is one of sources, in their order.
QStringList messagesFrom(AnalysisRun& run, const QStringList& sources);

/// The number of errors of a run from the cross-reference thread (its three sources).
qsizetype crossReferenceErrors(AnalysisRun& run);

/// The bytes of a file decoded and indexed for a run under the grammar and GEDCOM-L release
/// given, with the built-in German texts.
RunInput germanRunInput(const QByteArray& bytes, bool gedcom551, qint64 release);

/// Reads, decodes and indexes a corpus file for a run.
RunInput corpusInput(const QString& relative);

} // namespace kvr::test
