/*
 * Decides from a file's name and its lines how it is to be opened, and strips blank lines from a
 * list in place. The two language checks apply one rule to raw bytes and to decoded text, so they
 * must change together.
 */
#include "gedcom/OpenSteps.h"

#include "core/TextHelpers.h"

#include <QLatin1StringView>

namespace kvr {

namespace {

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
    // "a.GED" and a bare "ged" pass; "a.ged.bak" and "a." do not.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return EqualsNoCase(dot < 0 ? fileName : fileName.mid(dot + 1), u"ged");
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

// For {"a", "", "b", ""} the last line goes uncounted, lines becomes {"a", "b"}, textLines {0, 2},
// and the result is 1.
qsizetype RemoveBlankLines(QStringList& lines, QList<qint64>* textLines) {
    qsizetype size = lines.size();
    while (size > 0 && isBlank(lines.at(size - 1)))
        --size;
    qsizetype kept = 0;
    qsizetype removed = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (isBlank(lines.at(i))) {
            // Up to the first blank line each index is unchanged, so the list is filled in only
            // now, with 0 to kept - 1.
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
