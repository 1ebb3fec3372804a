/*
 * Two splitter cursors are kept as 68-byte big-endian records computed at compile time and become
 * QCursor objects on demand. makeRecord packs 16-bit rows into a record, unpackCursor splits it
 * into bitmaps and hot spot, and makeCursor hands those to Qt. Each QCursor lives in a
 * function-local static and is built on the first call, which has to come after the application
 * object exists, as bitmaps need it.
 */
#include "core/ui/SplitterCursors.h"

#include <QBitmap>

#include <cstddef>

namespace kvr {

namespace {

using Rows = std::array<std::uint16_t, 16>;

// Bytes 0 to 31 take the image, 32 to 63 the mask, 64 to 67 the hot spot, high byte first. An
// image row 1 of 0x0080 gives record[2] = 0x00 and record[3] = 0x80, which is the pixel in column
// 8.
constexpr CursorRecord makeRecord(const Rows& image, const Rows& mask, std::uint16_t row,
                                  std::uint16_t column) {
    CursorRecord record{};
    for (std::size_t i = 0; i < 16; ++i) {
        record[2 * i] = std::uint8_t(image[i] >> 8);
        record[2 * i + 1] = std::uint8_t(image[i] & 0xFF);
        record[32 + 2 * i] = std::uint8_t(mask[i] >> 8);
        record[32 + 2 * i + 1] = std::uint8_t(mask[i] & 0xFF);
    }
    record[64] = std::uint8_t(row >> 8);
    record[65] = std::uint8_t(row & 0xFF);
    record[66] = std::uint8_t(column >> 8);
    record[67] = std::uint8_t(column & 0xFF);
    return record;
}

constexpr CursorRecord kResizeVertical =
    makeRecord({0x0000, 0x0080, 0x01C0, 0x03E0, 0x0080, 0x0080, 0x3FFE, 0x0000, 0x3FFE, 0x0080,
                0x0080, 0x03E0, 0x01C0, 0x0080, 0x0000, 0x0000},
               {0x01C0, 0x03E0, 0x07F0, 0x01C0, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF,
                0x7FFF, 0x01C0, 0x07F0, 0x03E0, 0x01C0, 0x0000},
               7, 8);

constexpr CursorRecord kResizeHorizontal =
    makeRecord({0x0000, 0x0000, 0x0140, 0x0140, 0x0140, 0x0140, 0x0948, 0x194C, 0x3F7E, 0x194C,
                0x0948, 0x0140, 0x0140, 0x0140, 0x0140, 0x0000},
               {0x0000, 0x07F0, 0x07F0, 0x07F0, 0x07F0, 0x17F4, 0x37F6, 0x7FFF, 0x7FFF, 0x7FFF,
                0x37F6, 0x17F4, 0x07F0, 0x07F0, 0x07F0, 0x07F0},
               7, 8);

// The byte at the lower index counts 256 times: 0x00, 0x07 gives 7. The caller keeps at + 1 inside
// the record.
int bigEndian(const CursorRecord& record, std::size_t at) {
    return (record[at] << 8) | record[at + 1];
}

} // namespace

const CursorRecord& resizeVerticalRecord() {
    return kResizeVertical;
}

const CursorRecord& resizeHorizontalRecord() {
    return kResizeHorizontal;
}

CursorBits unpackCursor(const CursorRecord& record) {
    CursorBits bits;
    for (std::size_t i = 0; i < 32; ++i) {
        bits.image[i] = record[i];
        bits.mask[i] = record[32 + i];
    }
    bits.hotRow = bigEndian(record, 64);
    bits.hotColumn = bigEndian(record, 66);
    return bits;
}

} // namespace kvr

namespace kvr::ui {

namespace {

QCursor makeCursor(const CursorRecord& record) {
    const CursorBits bits = unpackCursor(record);
    // Format_Mono has to be named: the default reads the least significant bit as leftmost and
    // would mirror each group of eight pixels.
    const QBitmap image = QBitmap::fromData(QSize(16, 16), bits.image.data(), QImage::Format_Mono);
    const QBitmap mask = QBitmap::fromData(QSize(16, 16), bits.mask.data(), QImage::Format_Mono);
    // QCursor wants x before y, so the column goes first, the reverse of the record's order.
    return QCursor(image, mask, bits.hotColumn, bits.hotRow);
}

} // namespace

const QCursor& resizeVerticalCursor() {
    static const QCursor cursor = makeCursor(resizeVerticalRecord());
    return cursor;
}

const QCursor& resizeHorizontalCursor() {
    static const QCursor cursor = makeCursor(resizeHorizontalRecord());
    return cursor;
}

} // namespace kvr::ui
