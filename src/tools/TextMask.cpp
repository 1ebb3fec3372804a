/*
 * Replaces the letters and digits of a text by placeholders but keeps its shape. masked() is the
 * base: maskedName() applies it to parts of a name and maskedTextLine() adjusts its result, while
 * maskedWords() is stricter and keeps only spaces and tabs.
 */
#include "tools/TextMask.h"

#include "gedcom/LineForm.h"

namespace kvr {

QString joined(std::initializer_list<QStringView> parts) {
    qsizetype size = 0;
    for (QStringView part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (QStringView part : parts)
        text.append(part);
    return text;
}

QString masked(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character and gives one "x", so the result is then shorter than
        // the text.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(u'x');
            // Only ASCII signs stay: "Müller-2" gives "Xxxxxx-0", while a long dash becomes "x".
            ++i;
        } else if (c.unicode() < 128 && !c.isLetterOrNumber()) {
            out.append(c);
        } else if (c.isDigit()) {
            out.append(u'0');
        } else {
            out.append(c.isUpper() ? u'X' : u'x');
        }
    }
    return out;
}

QString maskedWords(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u'\t')
            out.append(c);
        else
            out.append(c.isUpper() ? u'X' : u'x');
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return out;
}

QString maskedName(Rebuild rebuild, QStringView value) {
    const qsizetype first = value.indexOf(u'/');
    if (first < 0 || (rebuild != Rebuild::GivenName && rebuild != Rebuild::Surname))
        return masked(value);
    const qsizetype second = value.indexOf(u'/', first + 1);
    // Without a second slash the surname runs to the end.
    const qsizetype end = second < 0 ? value.size() : second + 1;
    const QStringView before = value.first(first);
    const QStringView surname = value.sliced(first, end - first);
    const QStringView after = value.sliced(end);
    // "Karl /Meier/ jr" gives "Xxxx /Meier/ xx" here, and "Karl /Xxxxx/ jr" for Surname.
    if (rebuild == Rebuild::GivenName)
        return joined({masked(before), surname, masked(after)});
    return joined({before, masked(surname), after});
}

QString maskedTextLine(QStringView text, bool firstLine) {
    QString out = masked(text);
    // Masking turns "1 Karl" into "0 Xxxx", which may read as a line with a level; the zeros then
    // become "x", giving "x Xxxx".
    if (readLineForm(QStringView(out), firstLine).kind == LineKind::Text)
        return out;
    for (QChar& c : out) {
        if (c == u'0')
            c = u'x';
    }
    return out;
}

} // namespace kvr
