#pragma once

#include <cstddef>
#include <functional>

namespace kvr {

/// A block of address space taken and checked now and given back by release(): the room that a
/// later call which does not check its own allocations (a widget's) then takes. Held while the
/// steps before that call can still fail, so that a shortage comes where it can be handled.
class RoomHold {
public:
    RoomHold() = default;
    /// Takes bytes of room; throws std::bad_alloc when they cannot be had.
    explicit RoomHold(std::size_t bytes);
    RoomHold(RoomHold&& other) noexcept;
    RoomHold& operator=(RoomHold&& other) noexcept;
    RoomHold(const RoomHold&) = delete;
    RoomHold& operator=(const RoomHold&) = delete;
    ~RoomHold();

    /// Gives the room back; a hold released holds nothing.
    void release() noexcept;
    bool held() const { return block_ != nullptr; }

private:
    void* block_ = nullptr;
};

/// Tests: called with the size of each hold before it is taken; an exception it throws is that
/// hold's failure. An empty function removes it.
void setRoomHoldProbe(std::function<void(std::size_t bytes)> probe);

} // namespace kvr
