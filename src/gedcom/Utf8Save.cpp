#include "gedcom/Utf8Save.h"

#include "core/TestProbe.h"
#include "core/TextHelpers.h"
#include "gedcom/Utf8Encoding.h"

namespace kvr {

namespace {

constexpr char16_t kCharUtf8[] = u"1 CHAR UTF-8";

/// The lines a part of the preparation reads between two looks at its stop: a few milliseconds'
/// work on a slow machine.
constexpr qsizetype kPartLines = qsizetype(1) << 14;

TestProbe<std::function<void()>>& savePartProbe() {
    static TestProbe<std::function<void()>> probe;
    return probe;
}

/// Calls segment with every text of the saved file in order: each line (the CHAR line replaced)
/// and its line end, with the CHAR line inserted where the search says when there is none.
/// A pass over the whole file looks at stop before each part of the lines; one without stop
/// reads only the start.
template <typename Fn>
void forEachSegment(const LineStore& lines, QStringView lineEnd, const CharLineSearch& search,
                    const StopFlags* stop, Fn&& segment) {
    const QStringView charUtf8(kCharUtf8);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (stop && i % kPartLines == 0) {
            savePartProbe()();
            endIfStopped(*stop);
        }
        if (!segment(i == search.charLine ? charUtf8 : lines.at(i)))
            return;
        if (!segment(lineEnd))
            return;
        if (i + 1 == search.insertion && search.charLine < 0) {
            if (!segment(charUtf8) || !segment(lineEnd))
                return;
        }
    }
}

} // namespace

QString savedCharLine() {
    return QString::fromUtf16(kCharUtf8);
}

CharLineSearch FindCharLine(const LineOutline& outline) {
    CharLineSearch search;
    search.header = outline.headerLine();
    if (search.header < 0)
        return search;
    search.insertion = search.header + 1;
    while (search.insertion < outline.size() && !outline.hasLevel(search.insertion))
        ++search.insertion;
    for (qsizetype i = search.header + 1; i < outline.size(); ++i) {
        if (!outline.hasLevel(i))
            continue;
        const qint64 level = outline.level(i);
        if (level == 0) {
            search.end = i;
            break;
        }
        if (level == 1 && EqualsNoCase(outline.tag(i), u"CHAR")) {
            search.charLine = i;
            break;
        }
    }
    return search;
}

CharLineSearch FindCharLine(const LineStore& lines) {
    return FindCharLine(*LineOutline::of(lines));
}

bool SaveChangesEncoding(const LineOutline& outline) {
    const CharLineSearch search = FindCharLine(outline);
    return search.charLine < 0 ||
           !outline.line(search.charLine).contains(u"UTF-8", Qt::CaseInsensitive);
}

bool SaveChangesEncoding(const LineStore& lines) {
    return SaveChangesEncoding(*LineOutline::of(lines));
}

QByteArray Utf8SaveBytes(const LineStore& lines, QStringView lineEnd) {
    return Utf8SaveBytes(*LineOutline::of(lines), lineEnd);
}

QByteArray Utf8SaveBytes(const LineOutline& outline, QStringView lineEnd, const StopFlags& stop) {
    const LineStore& lines = outline.lines();
    if (lines.isEmpty())
        return {};
    const CharLineSearch search = FindCharLine(outline);

    bool startsWithBom = false;
    forEachSegment(lines, lineEnd, search, nullptr, [&](QStringView s) {
        if (s.isEmpty())
            return true;
        startsWithBom = s.front() == QChar::ByteOrderMark;
        return false;
    });
    qsizetype size = startsWithBom ? 0 : 3;
    forEachSegment(lines, lineEnd, search, &stop, [&](QStringView s) {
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
    forEachSegment(lines, lineEnd, search, &stop, [&](QStringView s) {
        out = writeUtf8Lossless(s, out);
        return true;
    });
    Q_ASSERT(out == bytes.data() + bytes.size());
    return bytes;
}

void setSavePartProbe(std::function<void()> probe) {
    savePartProbe().set(std::move(probe));
}

} // namespace kvr
