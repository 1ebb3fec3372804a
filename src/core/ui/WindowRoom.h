#pragma once

namespace kvr::ui {

/// Takes and gives back the room a window's widgets take, just before the window is made: where
/// it cannot be had, std::bad_alloc is thrown before any of its widgets exists, none is left
/// half made.
void holdWindowRoom();

} // namespace kvr::ui
