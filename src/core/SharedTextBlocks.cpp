#include "core/SharedTextBlocks.h"

#include <algorithm>

namespace kvr {

QString SharedTextBlocks::keep(QString text) {
    if (text.isEmpty() || !text.isDetached() || text.size() > kLongestKept)
        return text;
    return copy(text);
}

QString SharedTextBlocks::copy(QStringView text) {
    return joined({text});
}

QString SharedTextBlocks::joined(std::initializer_list<QStringView> parts) {
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    if (size == 0)
        return QString();
    if (size > kLongestKept) {
        QString whole;
        whole.reserve(size);
        for (const QStringView part : parts)
            whole.append(part);
        return whole;
    }
    // Each text is followed by a terminating zero, which QString's readers may rely on.
    const qsizetype needed = size + 1;
    if (blockSize - used < needed) {
        blockSize = blockSize == 0 ? kFirstBlock : std::min(2 * blockSize, kLargestBlock);
        block = QString(blockSize, Qt::Uninitialized);
        used = 0;
    }
    // The block is written through the pointer taken before it was shared: the characters
    // written here lie after every text handed out so far, which no holder reads.
    QString::DataPointer& whole = block.data_ptr();
    char16_t* const start = whole.data() + used;
    char16_t* end = start;
    // copy_n takes the null pointer of an empty part, which memcpy must not be given.
    for (const QStringView part : parts)
        end = std::copy_n(part.utf16(), part.size(), end);
    *end = u'\0';
    used += needed;
    whole.d_ptr()->ref();
    return QString(QString::DataPointer(whole.d_ptr(), start, size));
}

} // namespace kvr
