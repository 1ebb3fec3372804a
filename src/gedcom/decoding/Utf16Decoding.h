#pragma once

#include <QByteArrayView>
#include <QString>

namespace kvr {

/// Whether bytes of UTF-16 text are little-endian: from the byte-order mark, else from the zero
/// bytes of the first 4 KiB (more at odd offsets means little-endian); little-endian when
/// undecided.
bool isLittleEndianUtf16(QByteArrayView bytes);

/// Decodes UTF-16 in the byte order that isLittleEndianUtf16 finds. An initial byte-order mark
/// stays as U+FEFF; a trailing odd byte becomes U+FFFD.
QString decodeUtf16(QByteArrayView bytes);

} // namespace kvr
