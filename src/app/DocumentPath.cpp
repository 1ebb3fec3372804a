#include "app/DocumentPath.h"

#include <QRegularExpression>
#include <QUrl>

namespace kvr {

std::optional<QString> documentPath(const QString& argument) {
    if (argument.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
    // A scheme of two or more characters before "://"; one letter would be a drive ("C:\…").
    static const QRegularExpression otherUri(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (otherUri.match(argument).hasMatch())
        return std::nullopt;
    return argument;
}

} // namespace kvr
