#pragma once

#include "analysis/run/AnalysisRun.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kvr::test {

/// The run texts with markers in the entries that take a tag or a code, so expected messages
/// show what was filled in.
TextTable lineCheckTexts();

/// Runs a full analysis over lines (decoded as UTF-8 or not, under a GEDCOM-L release) with the
/// line-check texts.
std::shared_ptr<AnalysisRun> runLines(const QStringList& lines, bool utf8 = true,
                                      qint64 release = 0);

/// The messages of a run whose text (after the line part) begins with one of prefixes, in their
/// order.
QStringList messagesWithText(AnalysisRun& run, const QStringList& prefixes);

/// A message as the sink builds it: source, severity "Fehler" (or severity), line part, text.
QString error(const QString& source, qint64 line, const QString& text);
QString note(const QString& source, qint64 line, const QString& text);

} // namespace kvr::test
