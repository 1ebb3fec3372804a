#pragma once

#include "analysis/run/ThreadRows.h"

#include <QtGlobal>

#include <memory>
#include <span>

namespace kvr {

class CheckThread;

/// In a row's catalogue: the literal "..." that closes the lists of the record threads.
inline constexpr qsizetype kCatalogueMore = -1;

/// Where the status window shows a row: on its page of rows, in row order, or beyond its width,
/// never seen.
enum class StatusPlace { Page, Beyond };

/// One check row of a run: the thread that works on it, the status window's caption and place
/// of the row and the catalogue of the messages its check can produce.
struct CheckRow {
    ThreadRow row;
    /// The status window's caption of the row.
    const char* caption;
    StatusPlace place;
    /// The text entries of the messages the row's check can produce, in the catalogue's fixed
    /// order, repeats kept; kCatalogueMore for the closing "...".
    std::span<const qsizetype> catalogue;
    /// Makes the row's thread, whose row is this one.
    std::unique_ptr<CheckThread> (*makeThread)();
};

/// The check rows in the order the driver starts their threads; each ThreadRow once.
std::span<const CheckRow> checkRows();
/// The check row numbered row (0 to kThreadRowCount - 1); null for another number.
const CheckRow* checkRowOf(qint64 row);

} // namespace kvr
