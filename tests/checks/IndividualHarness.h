#pragma once

#include "CheckHarness.h"

#include <QString>
#include <QStringList>

namespace kvr::test {

/// The context of a record check as the record thread builds it: entry 373 and the record
/// line's second field.
QString individualContext(const QStringList& lines, qint64 index);

/// Compact messages, each prefixed with its source and ":" when that is not context.
QStringList compactWithSources(const QStringList& messages, const QString& context);

/// Runs the record check on the record whose level-0 line is at index.
template <typename Checker>
QStringList checkRecord(CheckHarness<Checker>& h, const QStringList& lines, qint64 index = 0) {
    const QString context = individualContext(lines, index);
    h.checker.CheckIndividualRecord(0, index, context);
    return compactWithSources(h.messages(), context);
}

/// The indexes of the INDI record lines of a file.
QList<qint64> individualRecords(const QStringList& lines);

} // namespace kvr::test
