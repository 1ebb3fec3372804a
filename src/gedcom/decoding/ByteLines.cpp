#include "gedcom/decoding/ByteLines.h"

namespace kvr {

namespace {

constexpr bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

QByteArrayView ByteLines::firstLine() const {
    ByteLines fromStart(bytes_);
    QByteArrayView line;
    fromStart.next(line);
    return line;
}

bool ByteLines::next(QByteArrayView& line) {
    if (emptyLines_ > 0) {
        --emptyLines_;
        line = bytes_.sliced(pos_, 0);
        return true;
    }
    if (done_)
        return false;
    const qsizetype n = bytes_.size();
    qsizetype end = pos_;
    while (end < n && !isLineEnd(bytes_[end]))
        ++end;
    line = bytes_.sliced(pos_, end - pos_);
    if (end == n) {
        done_ = true;
        return true;
    }
    // A run of line ends: with a CR in it, each CR ends one line, else each LF does.
    qsizetype after = end;
    qsizetype crs = 0;
    while (after < n && isLineEnd(bytes_[after])) {
        crs += bytes_[after] == '\r';
        ++after;
    }
    emptyLines_ = (crs > 0 ? crs : after - end) - 1;
    pos_ = after;
    return true;
}

} // namespace kvr
