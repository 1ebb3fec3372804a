#include "gedcom/Utf8Save.h"

#include "core/TextHelpers.h"
#include "gedcom/BrokenLineHeads.h"
#include "gedcom/GedcomLine.h"
#include "gedcom/Utf8Encoding.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr char16_t kCharUtf8[] = u"1 CHAR UTF-8";

bool isBlank(QStringView line) {
    return TrimView(line).isEmpty();
}

/// Calls segment with every text of the saved file in order: each line (the CHAR line replaced)
/// and its line end, with the inserted CHAR line after the header when there is none.
template <typename Fn>
void forEachSegment(const LineStore& lines, QStringView lineEnd, const CharLineSearch& search,
                    Fn&& segment) {
    const QStringView charUtf8(kCharUtf8);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!segment(i == search.charLine ? charUtf8 : lines.at(i)))
            return;
        if (!segment(lineEnd))
            return;
        if (i == search.header && search.charLine < 0) {
            if (!segment(charUtf8) || !segment(lineEnd))
                return;
        }
    }
}

template <typename Lines> CharLineSearch charLineSearch(const Lines& lines) {
    CharLineSearch search;
    if (lines.isEmpty())
        return search;
    // The header is the header line, past a title or other text before it; without one, the
    // first line that is not blank stands for it.
    search.header = findHeaderLine(lines);
    for (qsizetype i = 0; search.header < 0 && i < lines.size(); ++i) {
        if (!isBlank(lines.at(i)))
            search.header = i;
    }
    search.header = std::max<qsizetype>(search.header, 0);
    // A CHAR line that a broken line heads is that line's, not the header's.
    BrokenLineHeads heads;
    for (qsizetype i = search.header + 1; i < lines.size(); ++i) {
        // A line is read as opening keeps it, without its leading white space.
        const QStringView line = LTrimView(lines.at(i));
        if (line.isEmpty())
            continue;
        if (isLevelZeroLine(line)) {
            search.end = i;
            break;
        }
        if (!heads.passesOver(line) && isLine(line, 1, u"CHAR")) {
            search.charLine = i;
            break;
        }
    }
    return search;
}

} // namespace

QString savedCharLine() {
    return QString::fromUtf16(kCharUtf8);
}

CharLineSearch FindCharLine(const LineStore& lines) {
    return charLineSearch(lines);
}

CharLineSearch FindCharLine(const QStringList& lines) {
    return charLineSearch(lines);
}

bool SaveChangesEncoding(const LineStore& lines) {
    const CharLineSearch search = FindCharLine(lines);
    return search.charLine < 0 ||
           !lines.at(search.charLine).contains(u"UTF-8", Qt::CaseInsensitive);
}

QByteArray Utf8SaveBytes(const LineStore& lines, QStringView lineEnd) {
    if (lines.isEmpty())
        return {};
    const CharLineSearch search = FindCharLine(lines);

    bool startsWithBom = false;
    forEachSegment(lines, lineEnd, search, [&](QStringView s) {
        if (s.isEmpty())
            return true;
        startsWithBom = s.front() == QChar::ByteOrderMark;
        return false;
    });
    qsizetype size = startsWithBom ? 0 : 3;
    forEachSegment(lines, lineEnd, search, [&](QStringView s) {
        size += utf8LosslessSize(s);
        return true;
    });

    QByteArray bytes(size, Qt::Uninitialized);
    char* out = bytes.data();
    if (!startsWithBom) {
        *out++ = char(0xEF);
        *out++ = char(0xBB);
        *out++ = char(0xBF);
    }
    forEachSegment(lines, lineEnd, search, [&](QStringView s) {
        out = writeUtf8Lossless(s, out);
        return true;
    });
    Q_ASSERT(out == bytes.data() + bytes.size());
    return bytes;
}

} // namespace kvr
