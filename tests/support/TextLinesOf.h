#pragma once

#include "gedcom/decoding/ByteLines.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kvr::test {

/// The lines of a text as opening finds them (TextLines), each copied.
inline QStringList textLinesOf(QStringView text) {
    QStringList lines;
    StringLines walk(text);
    QStringView line;
    while (walk.next(line))
        lines.append(line.toString());
    return lines;
}

inline QList<QByteArray> textLinesOf(QByteArrayView bytes) {
    QList<QByteArray> lines;
    ByteLines walk(bytes);
    QByteArrayView line;
    while (walk.next(line))
        lines.append(line.toByteArray());
    return lines;
}

/// The text with each of its line ends made one CR by the replacements the rule of TextLines
/// stands for: LF+CR, pass after pass until none is left, then CR+LF alike, then every LF left.
inline QByteArray lineEndsAsCr(QByteArray text) {
    const auto untilGone = [&text](QByteArrayView pair) {
        do
            text.replace(pair, "\r");
        while (text.contains(pair));
    };
    untilGone("\n\r");
    untilGone("\r\n");
    text.replace('\n', '\r');
    return text;
}

/// The text split at each CR: n CRs give n + 1 lines, an empty text none.
inline QList<QByteArray> splitAtCr(const QByteArray& text) {
    return text.isEmpty() ? QList<QByteArray>() : text.split('\r');
}

} // namespace kvr::test
