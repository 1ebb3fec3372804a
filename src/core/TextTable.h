#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace kvr {

/// The interface texts by fixed number: 1,001 slots, indexes 0 to 1000.
constexpr qsizetype kTextTableSize = 1001;

/// An immutable snapshot of the text table. Readers on any thread keep the snapshot they took;
/// the GUI thread publishes a new one as a whole.
using TextTable = std::shared_ptr<const QStringList>;

/// A table of 1,001 empty slots.
TextTable emptyTextTable();

/// Entry index of the table, or an empty text when the index lies outside it.
QString textAt(const TextTable& table, qsizetype index);

} // namespace kvr
