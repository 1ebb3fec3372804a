#pragma once

#include <QByteArrayView>

namespace kvr {

/// The lines of bytes as read, one at a time, as they are after their line ends are normalised
/// to CR and split at CR (see NormalizeLineEnds and SplitAtCR): n line ends give n + 1 lines,
/// no bytes give no line. A copy goes on from where the original is.
class ByteLines {
public:
    explicit ByteLines(QByteArrayView bytes) : bytes_(bytes), done_(bytes.isEmpty()) {}

    /// All the bytes, read or not.
    QByteArrayView bytes() const { return bytes_; }
    /// The first line of the bytes, which is empty when there is none.
    QByteArrayView firstLine() const;
    /// Sets line to the next line; false when there is none left.
    bool next(QByteArrayView& line);

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
    /// Empty lines still to give before the line at pos_.
    qsizetype emptyLines_ = 0;
    bool done_;
};

} // namespace kvr
