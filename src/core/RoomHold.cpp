#include "core/RoomHold.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

namespace kvr {

namespace {

std::mutex probeMutex;
std::function<void(std::size_t)> holdProbe;
std::atomic<bool> probeSet = false;

void probeHold(std::size_t bytes) {
    if (!probeSet.load(std::memory_order_acquire))
        return;
    std::function<void(std::size_t)> probe;
    {
        std::lock_guard lock(probeMutex);
        probe = holdProbe;
    }
    if (probe)
        probe(bytes);
}

} // namespace

void setRoomHoldProbe(std::function<void(std::size_t bytes)> probe) {
    std::lock_guard lock(probeMutex);
    probeSet.store(bool(probe), std::memory_order_release);
    holdProbe = std::move(probe);
}

RoomHold::RoomHold(std::size_t bytes) {
    probeHold(bytes);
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
