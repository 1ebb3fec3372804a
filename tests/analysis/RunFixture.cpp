/*
 * Takes an analysis run from its input to its list of messages for the tests. Lines or bytes
 * become a RunInput, runToEnd creates, starts and joins the run, and the message readers split the
 * collected messages at kMessageSeparator. The text table links both ends: a test can ask for a
 * source such as E289 because runTexts writes an entry's number into its text.
 */
#include "RunFixture.h"

#include "KvrTest.h"

#include "analysis/CheckThreads.h"
#include "analysis/HeadlessAnalysis.h"
#include "core/TextEntries.h"
#include "i18n/GermanTexts.h"

#include <QFile>

#include <chrono>
#include <future>

namespace kvr::test {

TextTable runTexts() {
    QStringList texts(kTextTableSize);
    // The numbered texts come first, so that the assignments below replace single entries: 289
    // stays E289, while 63 becomes Fehler.
    for (qsizetype i = 0; i < kTextTableSize; ++i)
        texts[i] = QStringLiteral("E%1").arg(i);
    texts[62] = QStringLiteral("Analyse mit <VAR1> Hinweisen abgeschlossen.");
    texts[entry::kAnalysisFinishedWithOneNote] =
        QStringLiteral("Analyse mit <VAR1> Hinweis abgeschlossen.");
    texts[63] = QStringLiteral("Fehler");
    texts[66] = QStringLiteral("Hinweis");
    texts[67] = QStringLiteral("Zeile");
    texts[315] = QStringLiteral("E315 (<VAR1>)");
    return std::make_shared<const QStringList>(texts);
}

QStringList wellFormedFile() {
    return {QStringLiteral("0 HEAD"),      QStringLiteral("1 SOUR Prog"),
            QStringLiteral("1 SUBM @U1@"), QStringLiteral("1 CHAR UTF-8"),
            QStringLiteral("0 @U1@ SUBM"), QStringLiteral("1 NAME Kalvora team"),
            QStringLiteral("0 @I1@ INDI"), QStringLiteral("1 NAME Ann /Doe/"),
            QStringLiteral("0 TRLR")};
}

void joinGuarded(AnalysisRun& run) {
    auto joined = std::async(std::launch::async, [&run] { run.join(); });
    // A timeout has to abort here. Returning would destroy the future, and a future from
    // std::async waits for its task in its destructor, so a hanging run would hang the test as
    // well.
    if (joined.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        qFatal("the analysis run did not end");
}

std::shared_ptr<AnalysisRun> runToEnd(RunInput input, RunChecks checks) {
    // A table set by the caller is kept, which is how germanRunInput gets German messages; a null
    // one is replaced.
    if (!input.LanguageStrings)
        input.LanguageStrings = runTexts();
    auto run = AnalysisRun::create(std::move(input), std::move(checks));
    run->start(makeCheckThreads);
    joinGuarded(*run);
    return run;
}

std::shared_ptr<AnalysisRun> runToEnd(const QStringList& lines, RunChecks checks) {
    RunInput input;
    input.lines = lines;
    input.decodedAsUtf8 = true;
    return runToEnd(std::move(input), std::move(checks));
}

QStringList messagesOf(AnalysisRun& run) {
    return run.Meldung().fetchFrom(0);
}

QStringList messagesFrom(AnalysisRun& run, const QStringList& sources) {
    QStringList selected;
    // The first field has to equal a source in full: E373 does not select a message whose source
    // is E373@I1@.
    for (const QString& message : messagesOf(run))
        if (sources.contains(message.section(kMessageSeparator, 0, 0)))
            selected.append(message);
    return selected;
}

qsizetype crossReferenceErrors(AnalysisRun& run) {
    const QStringList sources{QStringLiteral("E289"), QStringLiteral("E290"),
                              QStringLiteral("E546")};
    qsizetype errors = 0;
    // The severity is compared with the word that runTexts puts into entry 63, and the sources are
    // its numbered names, so the count depends on that table.
    for (const QString& message : messagesFrom(run, sources))
        errors += message.section(kMessageSeparator, 1, 1) == QStringLiteral("Fehler") ? 1 : 0;
    return errors;
}

RunInput germanRunInput(const QByteArray& bytes, bool gedcom551, qint64 release) {
    RunInput input = indexedRunInput(decodeGedcomBytes(bytes));
    input.GEDCOM551 = gedcom551;
    input.GEDCOM_L_Release = release;
    // The list has its full size before writeGermanTexts fills it.
    QStringList texts(kTextTableSize);
    i18n::writeGermanTexts(texts);
    input.LanguageStrings = std::make_shared<const QStringList>(texts);
    return input;
}

RunInput corpusInput(const QString& relative) {
    QFile file(corpusPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("corpus file missing: %s", qPrintable(relative));
    return indexedRunInput(decodeGedcomBytes(file.readAll()));
}

} // namespace kvr::test
