#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace kvr {

/// Many short texts kept in a few large blocks: each text handed out is a QString whose
/// characters lie in a block it shares with the texts handed out before and after it, so a
/// text costs no heap block of its own. A block is freed with the last text in it; the texts
/// are read and changed as any other. One owner thread; the texts handed out may go to any
/// thread.
class SharedTextBlocks {
public:
    /// Characters of the first block; each next one is twice as large up to kLargestBlock, so
    /// an owner of a few texts takes little memory.
    static constexpr qsizetype kFirstBlock = 512;
    static constexpr qsizetype kLargestBlock = 16 * 1024;
    /// Texts longer than this keep (or get) a heap block of their own.
    static constexpr qsizetype kLongestKept = kFirstBlock / 2;

    /// text, with its characters in a block unless they are shared with another holder
    /// already (a text of the text table, a literal) or too long: then text itself.
    QString keep(QString text);
    /// A copy of text, in a block unless it is too long.
    QString copy(QStringView text);
    /// The parts one after the other, in a block unless they are too long together.
    QString joined(std::initializer_list<QStringView> parts);

private:
    /// The block being filled, and where its unused rest begins.
    QString block;
    qsizetype used = 0;
    qsizetype blockSize = 0;
};

} // namespace kvr
