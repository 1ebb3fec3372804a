// A text of a help window with a double click in it: the input as UTF-8, the caret chosen by its
// first two bytes. The word at the caret is the stretch of the text around the caret up to "<",
// ">" or a character below 33, and its ends touch one or the end of the text; an address opened
// from it is an http or https address with a host, and it is opened only from a word beginning
// "http://" or "https://". A link cell's address holds the cell and begins with "http".

#include "FuzzTarget.h"

#include "help/WebAddress.h"

#include <QString>

#include <algorithm>

using namespace kvr::fuzz;

namespace {

bool endsWord(QChar c) {
    return c == u'<' || c == u'>' || c.unicode() < 33;
}

bool isWebScheme(const QString& scheme) {
    return scheme.compare(u"http", Qt::CaseInsensitive) == 0 ||
           scheme.compare(u"https", Qt::CaseInsensitive) == 0;
}

void requireOpenable(const std::optional<QUrl>& url) {
    if (url)
        require(url->isValid() && isWebScheme(url->scheme()) && !url->host().isEmpty(),
                "an address without http, https or a host is opened");
}

} // namespace

KVR_FUZZ_TARGET(fuzz_webaddress) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype caret =
        size < 2 ? 0 : qsizetype((data[0] << 8 | data[1]) % (text.size() + 3)) - 1;

    const QStringView word = kvr::help::wordAtCaret(text, caret);
    const qsizetype at = std::clamp<qsizetype>(caret, 0, text.size());
    const qsizetype start = word.isEmpty() ? at : word.data() - text.constData();
    require(start >= 0 && start <= at && start + word.size() >= at &&
                start + word.size() <= text.size(),
            "the word does not lie around the caret");
    for (const QChar c : word)
        require(!endsWord(c), "the word holds a character that ends words");
    require(start == 0 || endsWord(text.at(start - 1)), "the word stops short at its start");
    const qsizetype end = start + word.size();
    require(end == text.size() || endsWord(text.at(end)), "the word stops short at its end");

    const std::optional<QUrl> opened = kvr::help::addressAtCaret(text, caret);
    requireOpenable(opened);
    if (opened)
        require(word.startsWith(u"http://", Qt::CaseInsensitive) ||
                    word.startsWith(u"https://", Qt::CaseInsensitive),
                "an address opened from a word that does not begin http:// or https://");
    requireOpenable(kvr::help::openableWebAddress(text));

    const QString cell = kvr::help::linkCellAddress(text);
    require(cell.endsWith(text) && cell.startsWith(u"http", Qt::CaseInsensitive),
            "a link cell's address does not hold the cell after http");
    requireOpenable(kvr::help::openableWebAddress(cell));
}
