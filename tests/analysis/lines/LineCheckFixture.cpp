/*
 * Runs the line checks over hand-written lines and both builds and selects messages in the form
 * the run gives them, so that expected and actual lists can be compared directly.
 */
#include "LineCheckFixture.h"

#include "RunFixture.h"

namespace kvr::test {

TextTable lineCheckTexts() {
    // Works on a copy, since the table from runTexts is shared and constant.
    QStringList texts = *runTexts();
    texts[511] = QStringLiteral("E511 <VAR1>");
    texts[517] = QStringLiteral("E517 <VAR1>");
    texts[601] = QStringLiteral("E601 <VAR1>");
    return std::make_shared<const QStringList>(texts);
}

std::shared_ptr<AnalysisRun> runLines(const QStringList& lines, bool utf8, qint64 release) {
    RunInput input;
    input.lines = lines;
    input.decodedAsUtf8 = utf8;
    input.GEDCOM_L_Release = release;
    input.LanguageStrings = lineCheckTexts();
    return runToEnd(std::move(input));
}

QStringList messagesWithText(AnalysisRun& run, const QStringList& prefixes) {
    QStringList selected;
    for (const QString& message : messagesOf(run)) {
        // From E373@I1@, Fehler and (Zeile 4) E510 the last field is taken, and cutting behind the
        // first closing bracket and blank leaves E510.
        QString text = message.section(kMessageSeparator, -1);
        if (text.startsWith(u'(') && text.contains(QStringLiteral(") ")))
            text = text.section(QStringLiteral(") "), 1);
        for (const QString& prefix : prefixes) {
            if (text.startsWith(prefix)) {
                selected.append(message);
                // One match is enough; without the break a message fitting two prefixes would be
                // listed twice.
                break;
            }
        }
    }
    return selected;
}

namespace {
QString message(const QString& source, const QString& severity, qint64 line, const QString& text) {
    return source + kMessageSeparator + severity + kMessageSeparator +
           QStringLiteral("(Zeile %1) ").arg(line) + text;
}
} // namespace

QString error(const QString& source, qint64 line, const QString& text) {
    // The severity words here have to equal entries 63 and 66 of runTexts.
    return message(source, QStringLiteral("Fehler"), line, text);
}

QString note(const QString& source, qint64 line, const QString& text) {
    return message(source, QStringLiteral("Hinweis"), line, text);
}

} // namespace kvr::test
