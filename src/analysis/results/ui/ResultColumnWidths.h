#pragma once

#include "core/TextTable.h"

#include <array>

class QHeaderView;
class QTableView;

/// The widths of a result list's check, result and line columns.
using ResultColumnWidths = std::array<int, 3>;

/// The widths a list is made with.
inline constexpr ResultColumnWidths kDesignColumnWidths{220, 75, 70};

/// The design widths, the check and result columns wider where their longest texts in the
/// language of texts need more room in the list's font.
ResultColumnWidths resultColumnWidths(const QTableView& list, const kvr::TextTable& texts);

/// Gives the header's check, result and line columns these widths.
void applyColumnWidths(QHeaderView& header, const ResultColumnWidths& widths);
