#include "gedcom/decoding/LineSplitting.h"

#include "core/MemoryTuning.h"
#include "core/TextHelpers.h"

#include <cstring>

namespace kvr {

LineFinder::LineFinder(const char16_t* units, qsizetype begin, bool lfEndsLines, ChunkLines& out)
    : units_(units), lineStart_(begin), pos_(begin), lfEndsLines_(lfEndsLines), out_(out) {}

void LineFinder::take(qsizetype offset, qsizetype length) {
    if (isBlankLine(QStringView(units_ + offset, length))) {
        ++out_.blank;
        ++out_.trailingBlank;
        out_.blankBefore.append(out_.count);
        return;
    }
    out_.keptAny = true;
    out_.trailingBlank = 0;
    if (out_.count == out_.room) {
        out_.overflow = true;
        return;
    }
    if (length <= LineStore::kMaxSpanLength) {
        out_.entries[out_.count++] = LineStore::span(offset, length);
        return;
    }
    out_.entries[out_.count++] = LineStore::owned(out_.owned.size());
    out_.owned.append(QString(reinterpret_cast<const QChar*>(units_ + offset), length));
}

void LineFinder::scan(qsizetype limit, bool final) {
    const auto isEnd = [this](char16_t unit) { return isLineEnd(unit); };
    while (true) {
        const qsizetype end = lineEndFrom(units_, pos_, limit, isEnd);
        if (end == limit) {
            pos_ = limit;
            return;
        }
        // The run of line-end units from end; one that reached the limit before goes on from
        // where its reading stopped.
        const qsizetype after = run_.readOn(units_, end + run_.length, limit, isEnd);
        if (after == limit && !final) {
            pos_ = end;
            return;
        }
        const qsizetype ends = run_.lines();
        run_ = {};
        take(lineStart_, end - lineStart_);
        for (qsizetype k = 1; k < ends; ++k)
            take(after, 0);
        lineStart_ = pos_ = after;
    }
}

void LineFinder::feed(qsizetype limit) {
    scan(limit, false);
}

void LineFinder::finish(qsizetype end, bool lastOfText) {
    scan(end, true);
    if (lastOfText)
        take(lineStart_, end - lineStart_);
}

namespace {

/// A run of line ends keeps at most the line before it, and that only when the line holds more
/// than Trim removes; the last line of a text, which no line end follows, may be kept besides.
constexpr qsizetype kLinesBesideEnds = 1;

/// The line ends of units that end a line holding text, with text telling whether the units
/// before them ended in such a line, and telling it of these units' end on return.
template <typename Unit>
qsizetype endsAfterText(const Unit* units, qsizetype size, bool lfEndsLines, bool& text) {
    constexpr Unit cr = Unit('\r');
    constexpr Unit lf = Unit('\n');
    qsizetype ends = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const Unit unit = units[i];
        if (unit == cr || (lfEndsLines && unit == lf)) {
            ends += text;
            text = false;
        } else if (unit != Unit(' ') && unit != Unit('\t') && unit != lf) {
            text = true;
        }
    }
    return ends;
}

} // namespace

qsizetype lineBound(QStringView units, bool lfEndsLines) {
    bool text = false;
    return kLinesBesideEnds + endsAfterText(units.utf16(), units.size(), lfEndsLines, text);
}

void LineBoundCount::add(QByteArrayView bytes) {
    ends_ += endsAfterText(bytes.data(), bytes.size(), true, text_);
}

qsizetype LineBoundCount::bound() const {
    return kLinesBesideEnds + ends_;
}

SplitLines mergeChunks(QString buffer, QList<LineStore::Entry> entries, QList<ChunkLines> chunks) {
    SplitLines split;
    qsizetype ownedCount = 0;
    for (const ChunkLines& chunk : chunks) {
        ownedCount += chunk.owned.size();
        split.blankLines += chunk.blank;
    }
    for (qsizetype k = chunks.size() - 1; k >= 0; --k) {
        split.blankLines -= chunks.at(k).trailingBlank;
        if (chunks.at(k).keptAny)
            break;
    }
    split.blankGaps.reserve(split.blankLines);
    qsizetype total = 0;
    for (const ChunkLines& chunk : std::as_const(chunks))
        total += chunk.count;
    QList<QString> owned;
    owned.reserve(ownedCount);
    // The chunks' entries move down to follow each other; a chunk never lies before its place.
    LineStore::Entry* const first = entries.data();
    qsizetype merged = 0;
    for (ChunkLines& chunk : chunks) {
        const qsizetype ownedBase = owned.size();
        for (const qsizetype before : std::as_const(chunk.blankBefore))
            if (merged + before < total)
                split.blankGaps.append(merged + before);
        LineStore::Entry* const place = first + merged;
        if (place != chunk.entries)
            std::memmove(place, chunk.entries, std::size_t(chunk.count) * sizeof(LineStore::Entry));
        if (!chunk.owned.isEmpty()) {
            for (qsizetype j = 0; j < chunk.count; ++j)
                if (LineStore::isOwned(place[j]))
                    place[j] = LineStore::owned(ownedBase + LineStore::offsetOf(place[j]));
            owned.append(std::move(chunk.owned));
        }
        merged += chunk.count;
        chunk = ChunkLines();
    }
    entries.resize(total);
    split.lines = LineStore::adopt(std::move(buffer), std::move(entries), std::move(owned));
    return split;
}

QList<LineStore::Entry> entryRoom(qsizetype count) {
    QList<LineStore::Entry> entries;
    entries.reserve(count);
    adviseLargePages(entries.data(), std::size_t(count) * sizeof(LineStore::Entry));
    entries.resize(count);
    return entries;
}

SplitLines splitText(QString text, bool lfEndsLines) {
    QList<LineStore::Entry> entries = entryRoom(lineBound(text, lfEndsLines));
    QList<ChunkLines> chunks(1);
    chunks[0].entries = entries.data();
    chunks[0].room = entries.size();
    LineFinder finder(reinterpret_cast<const char16_t*>(text.constData()), 0, lfEndsLines,
                      chunks[0]);
    finder.finish(text.size(), true);
    return mergeChunks(std::move(text), std::move(entries), std::move(chunks));
}

} // namespace kvr
