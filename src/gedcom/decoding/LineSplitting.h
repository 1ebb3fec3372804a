#pragma once

#include "gedcom/decoding/ByteLines.h"
#include "gedcom/LineStore.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace kvr {

/// Lines found in decoded text, blank lines removed.
struct SplitLines {
    LineStore lines;
    /// Number of inner blank lines removed.
    qsizetype blankLines = 0;
    /// For each inner blank line removed, the index of the line it stood before.
    QList<qsizetype> blankGaps;
};

/// The lines found in one chunk of a text, blank lines left out.
struct ChunkLines {
    /// Where the chunk's entries go, room for room of them; count are stored. A line past room
    /// is not stored but sets overflow.
    LineStore::Entry* entries = nullptr;
    qsizetype room = 0;
    qsizetype count = 0;
    bool overflow = false;
    /// Lines too long for a span, copied; their entries number them within the chunk.
    QList<QString> owned;
    /// Blank lines left out, and how many of them follow the chunk's last line kept.
    qsizetype blank = 0;
    qsizetype trailingBlank = 0;
    /// For each blank line left out, the index within the chunk of the line it stood before.
    QList<qsizetype> blankBefore;
    bool keptAny = false;
};

/// Finds the lines of a chunk of decoded text as its units arrive. Where lfEndsLines, the line
/// ends are those of the one rule (ByteLines.h: linesEndedByRun); else every CR ends a line and
/// an LF is none. A line that is blank (nothing left after Trim) is left out, wherever it stands.
class LineFinder {
public:
    LineFinder(const char16_t* units, qsizetype begin, bool lfEndsLines, ChunkLines& out);
    /// Takes the lines whose line end is followed by a unit before limit.
    void feed(qsizetype limit);
    /// Takes the lines up to end. A chunk must end after a line end unless it is the last of the
    /// text, whose last line is taken, as every line, unless it is blank.
    void finish(qsizetype end, bool lastOfText);

private:
    bool isLineEnd(char16_t unit) const {
        return lfEndsLines_ ? isLineEndUnit(unit) : unit == u'\r';
    }
    /// Takes the lines up to limit; a line end that reaches limit is taken only when final.
    void scan(qsizetype limit, bool final);
    void take(qsizetype offset, qsizetype length);

    const char16_t* units_;
    qsizetype lineStart_;
    qsizetype pos_;
    /// The run of line ends at pos_ as far as a limit let it be read; empty when none is begun.
    LineEndRun run_;
    bool lfEndsLines_;
    ChunkLines& out_;
};

/// The most lines a LineFinder keeps in a chunk of units (or of bytes of an encoding in which
/// the bytes CR, LF, blank and tab are those units): one per run of line ends after a line that
/// holds more than Trim removes, and one more (a last line without a line end). Blank lines take
/// no room.
qsizetype lineBound(QStringView units, bool lfEndsLines);

/// lineBound of bytes given in parts, in their order, LF ending lines: a long count can look at
/// its stop between two parts.
class LineBoundCount {
public:
    void add(QByteArrayView bytes);
    qsizetype bound() const;

private:
    qsizetype ends_ = 0;
    /// The bytes so far end in a line that holds text.
    bool text_ = false;
};

/// Room for count entries (zero until written), backed by large pages where the system has them.
QList<LineStore::Entry> entryRoom(qsizetype count);

/// The store of the chunks' lines over buffer, in order, with the count of inner blank lines:
/// blank lines at the end of the text are removed uncounted. The chunks' entries lie in
/// entries, one chunk after the other, which becomes the store's list of entries.
SplitLines mergeChunks(QString buffer, QList<LineStore::Entry> entries, QList<ChunkLines> chunks);

/// The lines of a whole decoded text (see LineFinder), sharing its buffer.
SplitLines splitText(QString text, bool lfEndsLines);

} // namespace kvr
