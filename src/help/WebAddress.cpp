/*
 * Decides which addresses may open: addressAtCaret cuts out the word with wordAtCaret, checks its
 * start and passes it to openableWebAddress, while linkCellAddress only completes a cell's text
 * without checking it.
 */
#include "help/WebAddress.h"

#include <algorithm>

namespace kvr::help {

namespace {

bool endsWord(QChar c) {
    return c == u'<' || c == u'>' || c.unicode() < 33;
}

} // namespace

std::optional<QUrl> openableWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme.compare(u"http", Qt::CaseInsensitive) != 0 &&
        scheme.compare(u"https", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return url;
}

QString linkCellAddress(QStringView cell) {
    if (cell.startsWith(u"http", Qt::CaseInsensitive))
        return cell.toString();
    return QStringLiteral("https://") + cell.toString();
}

QStringView wordAtCaret(QStringView text, qsizetype caret) {
    // A caret outside the text moves to its nearer end, which keeps the indexes below in range.
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    qsizetype start = caret;
    while (start > 0 && !endsWord(text[start - 1]))
        --start;
    qsizetype end = caret;
    while (end < text.size() && !endsWord(text[end]))
        ++end;
    // For "<abc>" and caret 2 this runs from 1 to 4 and gives "abc"; between two separators it is
    // empty. The view is valid only as long as text is.
    return text.sliced(start, end - start);
}

std::optional<QUrl> addressAtCaret(QStringView text, qsizetype caret) {
    const QStringView word = wordAtCaret(text, caret);
    if (!word.startsWith(u"http://", Qt::CaseInsensitive) &&
        !word.startsWith(u"https://", Qt::CaseInsensitive))
        return std::nullopt;
    return openableWebAddress(word.toString());
}

} // namespace kvr::help
