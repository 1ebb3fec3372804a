/*
 * Supplies the check tests with fixtures and with messages short enough to compare. markerTexts
 * makes texts that show their own number, and compactMessage strips the layout around them, so an
 * expectation names message, value and line.
 */
#include "CheckHarness.h"

#include "KvrTest.h"

#include <QFile>

namespace kvr::test {

QStringList fixtureLines(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

TextTable markerTexts() {
    QStringList texts;
    texts.reserve(kTextTableSize);
    for (qsizetype n = 0; n < kTextTableSize; ++n)
        texts.append(QString::number(n) + QStringLiteral("[<VAR1>]"));
    texts[63] = QStringLiteral("Fehler");
    texts[66] = QStringLiteral("Hinweis");
    texts[67] = QStringLiteral("Zeile");
    return std::make_shared<const QStringList>(texts);
}

QString compactMessage(const QString& message) {
    const QStringList parts = message.split(kMessageSeparator);
    // A message of another form comes back unchanged, so it shows up in a failed comparison.
    if (parts.size() != 3 || !parts[2].startsWith(QStringLiteral("(Zeile ")))
        return message;
    const qsizetype close = parts[2].indexOf(QStringLiteral(") "));
    if (close < 0)
        return message;
    // "(Zeile " has 7 characters. In "(Zeile 5) 181[DATE]" close is 8, so the text starts at 10
    // and the result is "181[DATE]@5".
    return parts[2].mid(close + 2) + QLatin1Char('@') + parts[2].mid(7, close - 7);
}

QStringList compactMessages(const QStringList& messages) {
    QStringList out;
    for (const QString& message : messages)
        out.append(compactMessage(message));
    return out;
}

QStringList corpusLines(const QString& relative) {
    QFile file(corpusPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Pairs go first, or each would become two line ends and shift the line numbers.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace kvr::test
