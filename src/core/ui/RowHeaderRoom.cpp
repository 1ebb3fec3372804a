#include "core/ui/RowHeaderRoom.h"

#include <algorithm>

namespace kvr::ui {

namespace {

/// A row's header item; its list grows by doubling, so a block of twice the items at most.
constexpr std::size_t kBytesPerRow = 2 * 8;
/// What the view's other steps of the same change take.
constexpr std::size_t kFixedBytes = std::size_t(1) << 20;

} // namespace

RoomHold rowHeaderRoom(qsizetype rows) {
    return RoomHold(std::size_t(std::max<qsizetype>(rows, 0)) * kBytesPerRow + kFixedBytes);
}

} // namespace kvr::ui
