#pragma once

#include "analysis/results/ui/ResultRowsModel.h"

#include <QStringList>

namespace kvr::test {

/// The rows of a results list, each its cells joined by "/".
inline QStringList cellsOf(const ResultRowsModel* rows) {
    QStringList cells;
    for (int row = 0; row < rows->rowCount(); ++row)
        cells.append(
            QStringList(rows->row(row).cells.begin(), rows->row(row).cells.end()).join(u'/'));
    return cells;
}

} // namespace kvr::test
