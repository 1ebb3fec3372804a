#pragma once

#include <QCursor>

#include <array>
#include <cstdint>

namespace kvr {

/// A 16 x 16 black-and-white cursor record: the image and the mask as 16 rows of 16-bit
/// big-endian words (the most significant bit is the leftmost pixel), then the hot spot as row
/// and column, 16-bit big-endian numbers. Image and mask 1 is black, image 0 and mask 1 white,
/// both 0 transparent, image 1 and mask 0 the inverse of the screen.
using CursorRecord = std::array<std::uint8_t, 68>;

/// An arrow up, two horizontal bars, an arrow down; hot spot row 7, column 8.
const CursorRecord& resizeVerticalRecord();
/// An arrow left, two vertical bars, an arrow right; hot spot row 7, column 8.
const CursorRecord& resizeHorizontalRecord();

/// A cursor record unpacked: image and mask as 32 bytes each, rows top first, two bytes a row,
/// most significant bit leftmost.
struct CursorBits {
    std::array<std::uint8_t, 32> image{};
    std::array<std::uint8_t, 32> mask{};
    int hotRow = 0;
    int hotColumn = 0;
};
CursorBits unpackCursor(const CursorRecord& record);

} // namespace kvr

namespace kvr::ui {

/// The splitter cursors, each built on first use from its record and kept.
const QCursor& resizeVerticalCursor();
const QCursor& resizeHorizontalCursor();

} // namespace kvr::ui
