/*
 * Supplies the marker texts for header checks and shortens the messages that come back, so that
 * expected values can be written as entry number, value and line. HeaderHarness gives the table of
 * headerTexts to its sink and passes the sink's messages to compactHeaderMessages, which looks for
 * the words "HEAD", "Fehler" and "Zeile" that the table sets.
 */
#include "HeaderHarness.h"

namespace kvr::test {

TextTable headerTexts() {
    QStringList texts;
    texts.reserve(kTextTableSize);
    for (qsizetype n = 0; n < kTextTableSize; ++n)
        texts.append(QString::number(n) + QStringLiteral("[<VAR1>]"));
    for (qsizetype n : {474, 475})
        texts[n] = QString::number(n) + QStringLiteral("[<VAR1>/<VAR2>]");
    texts[63] = QStringLiteral("Fehler");
    texts[66] = QStringLiteral("Hinweis");
    texts[67] = QStringLiteral("Zeile");
    texts[473] = QStringLiteral("HEAD");
    texts[308] = QStringLiteral("CHARSET");
    texts[534] = QStringLiteral("HEADREC");
    texts[482] = QStringLiteral("N482");
    texts[483] = QStringLiteral("N483");
    return std::make_shared<const QStringList>(texts);
}

QStringList compactHeaderMessages(const QStringList& messages) {
    QStringList out;
    for (const QString& message : messages) {
        const QStringList parts = message.split(kMessageSeparator);
        // A message that does not split into exactly three parts is kept unchanged, so it still
        // shows up in a comparison.
        if (parts.size() != 3) {
            out.append(message);
            continue;
        }
        QString text = parts[2];
        if (text.startsWith(QStringLiteral("(Zeile "))) {
            const qsizetype close = text.indexOf(QStringLiteral(") "));
            // In "(Zeile 5) 472[SUBM]" close is 8: mid(10) gives the text and mid(7, 1) the
            // number, which makes "472[SUBM]@5".
            text = text.mid(close + 2) + QLatin1Char('@') + text.mid(7, close - 7);
        }
        if (parts[1] != u"Fehler")
            text = parts[1] + QLatin1Char(' ') + text;
        if (parts[0] != u"HEAD")
            text = parts[0] + QLatin1Char(':') + text;
        out.append(text);
    }
    return out;
}

QString headerFixture(const QString& body) {
    return QStringLiteral("0 HEAD\n") + body + QStringLiteral("\n0 TRLR");
}

} // namespace kvr::test
