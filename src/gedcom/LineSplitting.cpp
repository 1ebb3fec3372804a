/*
 * Cuts UTF-16 text into lines, dropping blank ones but recording where they stood, and joins the
 * results of separately scanned chunks into one line store. A finder is fed growing limits and
 * then finished once; it writes into its chunk's result, and the chunks are merged in text order.
 * Spans hold offsets into the whole text, so merging needs no shift for them, whereas indexes of
 * owned lines and blank positions count within a chunk and are rebased.
 */
#include "gedcom/LineSplitting.h"

#include "core/MemoryTuning.h"
#include "core/TextHelpers.h"

namespace kvr {

LineFinder::LineFinder(const char16_t* units, qsizetype begin, bool firstOfText, bool lfEndsLines,
                       ChunkLines& out)
    : units_(units), begin_(begin), lineStart_(begin), pos_(begin), atFirstLine_(firstOfText),
      lfEndsLines_(lfEndsLines), out_(out) {}

void LineFinder::take(qsizetype offset, qsizetype length) {
    const bool first = atFirstLine_;
    atFirstLine_ = false;
    // The text's first line is kept even when blank. A dropped line is noted by the index, within
    // this chunk, of the entry that would follow it.
    if (!first && TrimView(QStringView(units_ + offset, length)).isEmpty()) {
        ++out_.blank;
        ++out_.trailingBlank;
        out_.blankBefore.append(out_.entries.size());
        return;
    }
    out_.keptAny = true;
    out_.trailingBlank = 0;
    if (length <= LineStore::kMaxSpanLength) {
        out_.entries.append(LineStore::span(offset, length));
        return;
    }
    out_.entries.append(LineStore::owned(out_.owned.size()));
    out_.owned.append(QString(reinterpret_cast<const QChar*>(units_ + offset), length));
}

void LineFinder::scan(qsizetype limit, bool final) {
    while (true) {
        qsizetype end = pos_;
        while (end < limit && !isLineEnd(units_[end]))
            ++end;
        if (end == limit) {
            pos_ = limit;
            return;
        }
        // The run of line-end units from end; with a CR in it, each CR ends one line.
        qsizetype after = end;
        qsizetype crs = 0;
        while (after < limit && isLineEnd(units_[after])) {
            crs += units_[after] == u'\r';
            ++after;
        }
        // A run that touches the limit may go on in the next feed, and a later CR would change its
        // count, so the scan stays at its start and reads it again.
        if (after == limit && !final) {
            pos_ = end;
            return;
        }
        // "\r\n\r\n" has two CRs and ends two lines: the one before the run and one empty; "\n\n"
        // without a CR also ends two.
        const qsizetype ends = crs > 0 ? crs : after - end;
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
    // An empty text yields no line at all, while a text ending in a line end yields one last empty
    // line, which counts as blank.
    const bool emptyText = atFirstLine_ && end == begin_;
    if (lastOfText && !emptyText)
        take(lineStart_, end - lineStart_);
}

SplitLines mergeChunks(QString buffer, QList<ChunkLines> chunks) {
    SplitLines split;
    qsizetype total = 0;
    qsizetype ownedCount = 0;
    for (const ChunkLines& chunk : chunks) {
        total += chunk.entries.size();
        ownedCount += chunk.owned.size();
        split.blankLines += chunk.blank;
    }
    // Blank lines at the text's end are not counted; they may span several chunks, so the walk
    // goes back to the last chunk that kept a line.
    for (qsizetype k = chunks.size() - 1; k >= 0; --k) {
        split.blankLines -= chunks.at(k).trailingBlank;
        if (chunks.at(k).keptAny)
            break;
    }
    split.blankGaps.reserve(split.blankLines);
    QList<LineStore::Entry> entries;
    entries.reserve(total);
    adviseLargePages(entries.data(), std::size_t(total) * sizeof(LineStore::Entry));
    QList<QString> owned;
    owned.reserve(ownedCount);
    for (ChunkLines& chunk : chunks) {
        const qsizetype ownedBase = owned.size();
        // This must precede appending the chunk's entries, since entries.size() is still the
        // chunk's base. A position equal to total lies after the last kept line and is left out,
        // matching the count above.
        for (const qsizetype before : std::as_const(chunk.blankBefore))
            if (entries.size() + before < total)
                split.blankGaps.append(entries.size() + before);
        if (chunk.owned.isEmpty()) {
            entries.append(chunk.entries);
        } else {
            for (const LineStore::Entry entry : std::as_const(chunk.entries))
                entries.append(LineStore::isOwned(entry)
                                   ? LineStore::owned(ownedBase + LineStore::offsetOf(entry))
                                   : entry);
            owned.append(std::move(chunk.owned));
        }
        chunk = ChunkLines();
    }
    split.lines = LineStore::adopt(std::move(buffer), std::move(entries), std::move(owned));
    return split;
}

SplitLines splitText(QString text, bool lfEndsLines) {
    QList<ChunkLines> chunks(1);
    LineFinder finder(reinterpret_cast<const char16_t*>(text.constData()), 0, true, lfEndsLines,
                      chunks[0]);
    finder.finish(text.size(), true);
    return mergeChunks(std::move(text), std::move(chunks));
}

} // namespace kvr
