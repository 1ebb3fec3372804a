#include "core/FileBytes.h"

#include "core/MemoryTuning.h"

#include <QFile>

namespace kvr {

bool readRemainingBytes(QFile& file, QByteArray& bytes) {
    const qint64 expected = file.size() - file.pos();
    if (file.isSequential() || expected <= 0) {
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError;
    }
    bytes = QByteArray(expected, Qt::Uninitialized);
    adviseLargePages(bytes.data(), std::size_t(bytes.size()));
    qint64 filled = 0;
    while (filled < expected) {
        const qint64 got = file.read(bytes.data() + filled, expected - filled);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return true;
}

} // namespace kvr
