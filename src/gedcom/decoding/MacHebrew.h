#pragma once

#include <QByteArrayView>
#include <QString>

namespace kvr {

/// Decodes Mac OS Hebrew: bytes below 0x80 are ASCII, the upper half goes through the mapping
/// table of the code page.
QString decodeMacHebrew(QByteArrayView bytes);

} // namespace kvr
