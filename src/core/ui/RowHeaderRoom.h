#pragma once

#include "core/RoomHold.h"

#include <QtGlobal>

namespace kvr::ui {

/// The room that a table view takes when its model's rows grow to rows, held until the model
/// tells the view: the view's row header keeps an item per row in a list that it grows without
/// checking its new block, and writes into a null one where memory is short. Throws
/// std::bad_alloc when the room cannot be had; the rows are then left as they were.
RoomHold rowHeaderRoom(qsizetype rows);

/// The room that a list view's layout takes for rows, held until the view lays them out: it
/// keeps a position per row in a list that it grows without checking its new block. Throws
/// std::bad_alloc when the room cannot be had.
RoomHold listLayoutRoom(qsizetype rows);

} // namespace kvr::ui
