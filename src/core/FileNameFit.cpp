#include "core/FileNameFit.h"

#include <QFile>
#include <QTextBoundaryFinder>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kvr {

namespace {

constexpr qsizetype kCommonNameLimit = 255;

qsizetype bytesOf(QStringView text) {
    return QFile::encodeName(text.toString()).size();
}

} // namespace

qsizetype fileNameLimit(const QString& folder) {
#ifdef Q_OS_UNIX
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (limit > 0)
        return qsizetype(limit);
#else
    Q_UNUSED(folder);
#endif
    return kCommonNameLimit;
}

QString fittedFileName(const QString& stem, const QString& ending, qsizetype limit) {
    const qsizetype room = limit - bytesOf(ending);
    if (room < 0)
        return {};
    // A character is what the user sees as one: a letter with its accents, an emoji with its
    // joiners; none is cut.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stem);
    qsizetype kept = 0;
    qsizetype used = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        used += bytesOf(QStringView(stem).sliced(kept, end - kept));
        if (used > room)
            break;
        kept = end;
    }
    return stem.first(kept) + ending;
}

} // namespace kvr
