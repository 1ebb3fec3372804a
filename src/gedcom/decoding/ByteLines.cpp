/*
 * Walks a text of bytes or UTF-16 units line by line, giving views into it rather than copies.
 * Each step scans to the next line end and then over the whole run of CR and LF there, keeping
 * count of the empty lines the run holds, which later calls give first. Both scans go in parts, so
 * the stop flags are looked at even within one huge line.
 */
#include "gedcom/decoding/ByteLines.h"

#include <algorithm>

namespace kvr {

namespace {

const char* unitsOf(QByteArrayView text) {
    return text.data();
}
const char16_t* unitsOf(QStringView text) {
    return text.utf16();
}

} // namespace

template <typename View> View TextLines<View>::firstLine() const {
    // A fresh walk, so this one's position stays as it is.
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

template <typename View>
template <typename Scan>
qsizetype TextLines<View>::scanInParts(qsizetype from, Scan scan) {
    const qsizetype n = text_.size();
    while (true) {
        const qsizetype limit = std::min(n, from + kStopLookUnits);
        const qsizetype to = scan(from, limit);
        passed(to - from);
        // Reaching limit only means the part is used up, so the scan goes on.
        if (to < limit || to == n)
            return to;
        from = to;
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
    const auto* const units = unitsOf(text_);
    const qsizetype end = scanInParts(
        pos_, [units](qsizetype from, qsizetype limit) { return lineEndFrom(units, from, limit); });
    line = text_.sliced(pos_, end - pos_);
    // "a\n" gets here on its second call, with an empty last line.
    if (end == text_.size()) {
        done_ = true;
        return true;
    }
    LineEndRun run;
    pos_ = scanInParts(end, [units, &run](qsizetype from, qsizetype limit) {
        return run.readOn(units, from, limit);
    });
    // In "a\r\n\r\nb" the run ends two lines, leaving one empty line before "b".
    emptyLines_ = run.lines() - 1;
    return true;
}

template class TextLines<QByteArrayView>;
template class TextLines<QStringView>;

} // namespace kvr
