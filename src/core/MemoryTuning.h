#pragma once

#include <cstddef>

namespace kvr {

/// Sets up the C library's allocator for this program, whose many threads make many small
/// blocks: few heaps shared by all threads, so memory one thread frees is reused by the next
/// instead of fresh pages being touched, each heap grown in steps of 64 MB (only the pages
/// written take memory); and threads that reserve 2 MB for their stacks, not the system's
/// default of 8 MB, so that more of them start under a limit of address space. Call once at
/// start, before any thread is made.
void tuneAllocator();

/// Asks the system to back the whole 2 MB pages within [data, data + bytes) with large pages;
/// call before the memory is first written. Does nothing where the system has no such pages.
void adviseLargePages(void* data, std::size_t bytes);

/// Gives the whole pages within [data, data + bytes) back to the system: their content is read
/// no more, and a page touched again reads as zeros. Does nothing where the system cannot.
void releasePages(void* data, std::size_t bytes);

} // namespace kvr
