#pragma once

#include <QByteArray>

class QFile;

namespace kvr {

/// Reads the rest of an open file into one buffer, a large one backed by large pages where the
/// system has them. Returns false on a read error; a file that shrinks while read gives what it
/// still held, one that grows gives what was read.
bool readRemainingBytes(QFile& file, QByteArray& bytes);

} // namespace kvr
