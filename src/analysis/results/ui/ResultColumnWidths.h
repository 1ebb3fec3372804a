#pragma once

#include "core/TextTable.h"

#include <array>

namespace kvr {
class Document;
}

class QHeaderView;
class QTableView;

/// The widths of a result list's check, result and line columns.
using ResultColumnWidths = std::array<int, 3>;

/// The widths a list is made with.
inline constexpr ResultColumnWidths kDesignColumnWidths{220, 75, 70};

/// The share of the list's width the check column takes at most, the design width at least.
inline constexpr double kCheckColumnShare = 0.5;

/// The design widths, the check and result columns wider where their longest texts in the
/// language of texts, the record titles with the widest cross-references of document's records
/// among them (none without a document), need more room in the list's font; the check column
/// at most its share of the list's width, a longer title being cut there.
ResultColumnWidths resultColumnWidths(const QTableView& list, const kvr::TextTable& texts,
                                      const kvr::Document* document);

/// Gives the header's check, result and line columns these widths.
void applyColumnWidths(QHeaderView& header, const ResultColumnWidths& widths);
