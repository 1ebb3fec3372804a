#pragma once

#include "RunFixture.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/xref/AnalyseGegenseitigeVerweise.h"
#include "gedcom/RecordIndex.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kvr::test {

/// The run texts with the placeholders of the entries that the cross-reference thread fills.
inline TextTable crossReferenceTexts() {
    QStringList texts = *runTexts();
    for (const int entry : {195, 244, 282, 493, 576})
        texts[entry] = QStringLiteral("E%1 <VAR1>").arg(entry);
    for (const int entry : {363, 364, 365, 580})
        texts[entry] = QStringLiteral("E%1 <VAR1> <VAR2>").arg(entry);
    return std::make_shared<const QStringList>(texts);
}

/// The header line, the body and the trailer.
inline QStringList gedcomFile(const QStringList& body) {
    QStringList lines{QStringLiteral("0 HEAD")};
    lines += body;
    lines.append(QStringLiteral("0 TRLR"));
    return lines;
}

/// An error or note as the thread adds it: source entry, line number, text.
inline QString errorAt(int source, qint64 line, const QString& text) {
    return QStringLiteral("E%1|#|Fehler|#|(Zeile %2) %3").arg(source).arg(line).arg(text);
}
inline QString noteAt(int source, qint64 line, const QString& text) {
    return QStringLiteral("E%1|#|Hinweis|#|(Zeile %2) %3").arg(source).arg(line).arg(text);
}

/// The cross-reference thread alone, run on the calling thread inside a run that is marked
/// running and whose dictionaries are indexed from the lines (the lines stay as given).
struct CrossReferenceRun {
    explicit CrossReferenceRun(const QStringList& lines, qint64 release = 0) {
        LineStore indexed = lines;
        const RecordIndex index = BuildRecordIndex(indexed);
        RunInput input;
        input.lines = lines;
        input.decodedAsUtf8 = true;
        input.GEDCOM_L_Release = release;
        input.LanguageStrings = crossReferenceTexts();
        input.DictionaryINDIZeile = index.lineIndex(RecordType::INDI);
        input.DictionaryFAMZeile = index.lineIndex(RecordType::FAM);
        run = AnalysisRun::create(std::move(input), RunChecks());
    }

    /// Executes the thread and returns the run's messages.
    QStringList execute() {
        run->AnalyseIsRunning.store(true);
        thread.execute(*run);
        return messagesOf(*run);
    }

    std::shared_ptr<AnalysisRun> run;
    AnalyseGegenseitigeVerweise thread;
};

} // namespace kvr::test
