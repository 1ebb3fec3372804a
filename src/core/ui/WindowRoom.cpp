#include "core/ui/WindowRoom.h"

#include "core/RoomHold.h"

#include <cstddef>

namespace kvr::ui {

namespace {

/// A window's widgets and its first paint.
constexpr std::size_t kWindowRoom = std::size_t(8) << 20;

} // namespace

void holdWindowRoom() {
    RoomHold(kWindowRoom).release();
}

} // namespace kvr::ui
