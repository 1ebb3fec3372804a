#include "gedcom/decoding/ByteLines.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr bool isLineEnd(char c) {
    return isLineEndUnit(c);
}
constexpr bool isLineEnd(QChar c) {
    return isLineEndUnit(c.unicode());
}
constexpr bool isCr(char c) {
    return c == '\r';
}
constexpr bool isCr(QChar c) {
    return c == u'\r';
}

} // namespace

template <typename View> View TextLines<View>::firstLine() const {
    TextLines fromStart(text_, stop_);
    View line;
    fromStart.next(line);
    return line;
}

template <typename View> void TextLines<View>::passed(qsizetype n) {
    sinceLook_ += n;
    if (sinceLook_ >= kStopLookUnits) {
        sinceLook_ = 0;
        endIfStopped(stop_);
    }
}

template <typename View> bool TextLines<View>::next(View& line) {
    if (emptyLines_ > 0) {
        --emptyLines_;
        line = text_.sliced(pos_, 0);
        return true;
    }
    if (done_)
        return false;
    const qsizetype n = text_.size();
    // The line and the run of line ends after it, looked at in parts of kStopLookUnits.
    qsizetype end = pos_;
    while (true) {
        const qsizetype limit = std::min(n, end + kStopLookUnits);
        const qsizetype from = end;
        while (end < limit && !isLineEnd(text_[end]))
            ++end;
        passed(end - from);
        if (end < limit || end == n)
            break;
    }
    line = text_.sliced(pos_, end - pos_);
    if (end == n) {
        done_ = true;
        return true;
    }
    // The run of line ends after the line.
    qsizetype after = end;
    qsizetype crs = 0;
    while (true) {
        const qsizetype limit = std::min(n, after + kStopLookUnits);
        const qsizetype from = after;
        for (; after < limit && isLineEnd(text_[after]); ++after)
            crs += isCr(text_[after]);
        passed(after - from);
        if (after < limit || after == n)
            break;
    }
    emptyLines_ = linesEndedByRun(crs, after - end) - 1;
    pos_ = after;
    return true;
}

template class TextLines<QByteArrayView>;
template class TextLines<QStringView>;

} // namespace kvr
