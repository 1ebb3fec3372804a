#include "core/RoomHold.h"

#include "core/TestProbe.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace kvr {

namespace {

TestProbe<std::function<void(std::size_t)>>& holdProbe() {
    static TestProbe<std::function<void(std::size_t)>> probe;
    return probe;
}

} // namespace

void setRoomHoldProbe(std::function<void(std::size_t bytes)> probe) {
    holdProbe().set(std::move(probe));
}

RoomHold::RoomHold(std::size_t bytes) {
    holdProbe()(bytes);
    // Untouched, the block takes address space, which is what a limit on it bounds, and no
    // memory pages.
    block_ = std::malloc(bytes == 0 ? 1 : bytes);
    if (!block_)
        throw std::bad_alloc();
}

RoomHold::RoomHold(RoomHold&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}

RoomHold& RoomHold::operator=(RoomHold&& other) noexcept {
    if (this != &other) {
        release();
        block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
}

RoomHold::~RoomHold() {
    release();
}

void RoomHold::release() noexcept {
    std::free(std::exchange(block_, nullptr));
}

} // namespace kvr
