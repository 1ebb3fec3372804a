#include "core/ui/RowHeaderRoom.h"

#include <algorithm>

namespace kvr::ui {

namespace {

/// A row's header item; its list grows by doubling, so a block of twice the items at most.
constexpr std::size_t kHeaderBytesPerRow = 2 * 8;
/// A row's position in a list's layout: the block of twice the positions beside the one it
/// replaces.
constexpr std::size_t kLayoutBytesPerRow = 3 * 4;
/// What the view's other steps of the same change take.
constexpr std::size_t kFixedBytes = std::size_t(1) << 20;

RoomHold roomFor(qsizetype rows, std::size_t bytesPerRow) {
    return RoomHold(std::size_t(std::max<qsizetype>(rows, 0)) * bytesPerRow + kFixedBytes);
}

} // namespace

RoomHold rowHeaderRoom(qsizetype rows) {
    return roomFor(rows, kHeaderBytesPerRow);
}

RoomHold listLayoutRoom(qsizetype rows) {
    return roomFor(rows, kLayoutBytesPerRow);
}

} // namespace kvr::ui
