/*
 * Turns a text-table entry into lines with a matching line end and puts them into a document.
 * makeWelcomeText expands the markers, picks the line end and splits the result.
 * InstallWelcomeText does this on locals and touches the document's lines only in its last
 * statement.
 */
#include "app/WelcomeText.h"

#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "i18n/LanguageTable.h"

namespace kvr {

QStringList splitAtAnyLineEnd(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start).toString());
        // The opposite character right after belongs to the same break, so CR LF CR is two breaks:
        // the pair, then a lone CR.
        const QChar pair = c == u'\r' ? QChar(u'\n') : QChar(u'\r');
        i += (i + 1 < text.size() && text.at(i + 1) == pair) ? 2 : 1;
        start = i;
    }
    // A text that ends in a break gets a closing empty line.
    lines.append(text.mid(start).toString());
    return lines;
}

WelcomeText makeWelcomeText(const QString& entry, const QString& lineEnd,
                            const QString& previousZeilenende) {
    WelcomeText welcome;
    welcome.Dateiinhalt = entry;
    welcome.Dateiinhalt.replace(QStringLiteral("<CR>"), lineEnd);
    welcome.Zeilenende = previousZeilenende;
    // Pairs come before single characters, since a text with CR LF also contains CR.
    for (const char16_t* end : {u"\r\n", u"\n\r", u"\r", u"\n"}) {
        const QStringView candidate(end);
        if (welcome.Dateiinhalt.contains(candidate)) {
            welcome.Zeilenende = candidate.toString();
            break;
        }
    }
    welcome.GEDCOMzeilen = splitAtAnyLineEnd(welcome.Dateiinhalt);
    return welcome;
}

void InstallWelcomeText(Document& document) {
    WelcomeText welcome;
    LineStore lines;
    try {
        welcome = makeWelcomeText(kvr::languageTable().LanguageString(entry::kWelcomeDropHint),
                                  EndOfLine(), document.Zeilenende());
        lines = LineStore(welcome.GEDCOMzeilen);
    } catch (...) {
        // Made beside the document's lines, which stay.
        rethrowAsEditShortage();
    }
    document.setText(std::move(lines), welcome.Zeilenende, std::move(welcome.Dateiinhalt));
}

} // namespace kvr
