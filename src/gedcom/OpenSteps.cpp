#include "gedcom/OpenSteps.h"

#include "core/TextHelpers.h"

#include <QLatin1StringView>

namespace kvr {

namespace {

/// Normalises the line ends of data[0, size) in place and returns the new size (never larger).
template <typename Unit> qsizetype normalizeUnits(Unit* data, qsizetype size) {
    constexpr Unit lf = Unit(10);
    constexpr Unit cr = Unit(13);
    qsizetype out = 0;
    qsizetype in = 0;
    while (in < size) {
        if (data[in] != lf) {
            data[out++] = data[in++];
            continue;
        }
        qsizetype end = in;
        while (end < size && data[end] == lf)
            ++end;
        // The unit before the run was not an LF, so it is the last one written.
        const bool afterCr = out > 0 && data[out - 1] == cr;
        const bool beforeCr = end < size && data[end] == cr;
        if (!afterCr && !beforeCr) {
            for (qsizetype k = in; k < end; ++k)
                data[out++] = cr;
        }
        in = end;
    }
    return out;
}

template <typename Text, typename Unit> QList<Text> splitUnits(const Text& text, Unit cr) {
    QList<Text> lines;
    if (text.isEmpty())
        return lines;
    lines.reserve(text.count(cr) + 1);
    qsizetype from = 0;
    while (true) {
        const qsizetype hit = text.indexOf(cr, from);
        if (hit < 0) {
            lines.append(text.mid(from));
            return lines;
        }
        lines.append(text.mid(from, hit - from));
        from = hit + 1;
    }
}

bool holdsLanguageMarks(QStringView line) {
    return line.contains(u"LanguageStrings(", Qt::CaseInsensitive) &&
           line.contains(u")=", Qt::CaseInsensitive);
}

bool holdsLanguageMarks(QLatin1StringView line) {
    return line.contains(QLatin1StringView("LanguageStrings("), Qt::CaseInsensitive) &&
           line.contains(QLatin1StringView(")="), Qt::CaseInsensitive);
}

bool isBlank(const QString& line) {
    return TrimView(line).isEmpty();
}

} // namespace

bool HasGedExtension(QStringView fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return EqualsNoCase(dot < 0 ? fileName : fileName.mid(dot + 1), u"ged");
}

void NormalizeLineEnds(QByteArray& text) {
    if (!text.contains('\n'))
        return;
    text.truncate(normalizeUnits(text.data(), text.size()));
}

void NormalizeLineEnds(QString& text) {
    if (!text.contains(u'\n'))
        return;
    text.truncate(normalizeUnits(reinterpret_cast<char16_t*>(text.data()), text.size()));
}

QList<QByteArray> SplitAtCR(const QByteArray& text) {
    return splitUnits(text, '\r');
}

QStringList SplitAtCR(const QString& text) {
    return splitUnits(text, u'\r');
}

bool IsLanguageFile(ByteLines lines) {
    QByteArrayView line;
    for (int i = 0; i <= 10; ++i) {
        if (!lines.next(line))
            return false;
    }
    return holdsLanguageMarks(QLatin1StringView(line.data(), line.size()));
}

bool IsLanguageFile(const QStringList& lines) {
    return lines.size() > 10 && holdsLanguageMarks(QStringView(lines.at(10)));
}

qsizetype RemoveBlankLines(QStringList& lines, QList<qint64>* textLines) {
    qsizetype size = lines.size();
    while (size > 1 && isBlank(lines.at(size - 1)))
        --size;
    qsizetype kept = qMin<qsizetype>(size, 1);
    qsizetype removed = 0;
    for (qsizetype i = 1; i < size; ++i) {
        if (isBlank(lines.at(i))) {
            if (textLines && removed == 0) {
                textLines->reserve(size);
                for (qsizetype k = 0; k < kept; ++k)
                    textLines->append(k);
            }
            ++removed;
        } else {
            if (kept != i)
                lines[kept] = std::move(lines[i]);
            if (textLines && removed > 0)
                textLines->append(i);
            ++kept;
        }
    }
    lines.resize(kept);
    return removed;
}

} // namespace kvr
