#include "BenchStages.h"

#include "analysis/run/AnalysisRun.h"
#include "app/mainlist/TreeRows.h"
#include "app/RecordJump.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "gedcom/RecordIndex.h"
#include "gedcom/Utf8Save.h"
#include "views/DateSortKey.h"
#include "views/PersonenlisteOeffnen.h"
#include "views/SurnameIndex.h"

#include <QElapsedTimer>

#include <numeric>

namespace kvr::bench {

namespace {

QString sortKeys(const kvr::Document& document) {
    const LineOutline& outline = *document.outline();
    qsizetype dates = 0;
    qsizetype noYear = 0;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        if (!outline.hasLevel(i) || outline.tag(i) != u"DATE")
            continue;
        ++dates;
        if (VariablenUndMethoden::Sortierwert(TrimView(outline.rest(i)).toString()) == u"00000000")
            ++noYear;
    }
    return QStringLiteral("%1 dates, %2 without a year").arg(dates).arg(noYear);
}

/// The index pass again over the document's outline, as after a repair: the persons and the
/// record-type captions.
QString recordIndex(const kvr::Document& document) {
    const RecordIndex index = indexOf(document.outline());
    QStringList captions;
    for (const QString& caption : index.captions)
        captions.append(caption);
    return QStringLiteral("%1 persons, %2")
        .arg(index.Personendaten.size() - 1)
        .arg(captions.join(QStringLiteral(", ")));
}

/// The surname index of the document's persons: the full build as its builder makes it, then
/// the given-name filter "an", each timed on its own.
QString surnameIndex(const kvr::Document& document) {
    const QList<Datensatz>& persons = document.Personendaten();
    QElapsedTimer timer;
    timer.start();
    const std::optional<SurnameIndex> full = PersonenlisteOeffnen::Run(persons, {});
    const double buildSeconds = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    const SurnameIndex filtered = givenNameIndex(persons, u"an");
    const double filterSeconds = double(timer.nsecsElapsed()) / 1e9;
    return QStringLiteral("%1 persons, %2 surnames in %3 s; filter \"an\": %4 persons, %5 "
                          "surnames in %6 s")
        .arg(persons.size() - 1)
        .arg(full ? full->size() : 0)
        .arg(buildSeconds, 0, 'f', 3)
        .arg(std::accumulate(filtered.Personenzahl.begin(), filtered.Personenzahl.end(),
                             qsizetype(0)))
        .arg(filtered.size())
        .arg(filterSeconds, 0, 'f', 3);
}

/// The main list's rows and the record buttons' jumps of the document's outline and index, as
/// the main window makes them after the index pass.
QString mainListRows(const kvr::Document& document) {
    const RecordIndex& index = document.Tabellen();
    QElapsedTimer timer;
    timer.start();
    TreeRows rows;
    rows.reset(*document.outline(), index.rows);
    qsizetype jumps = 0;
    for (const RecordDictionary& lineIndexes : index.lineIndexes)
        jumps += RecordJump(lineIndexes).nextAfter(-1) >= 0 ? 1 : 0;
    return QStringLiteral("%1 rows, %2 record types in %3 s")
        .arg(rows.count())
        .arg(jumps)
        .arg(double(timer.nsecsElapsed()) / 1e9, 0, 'f', 3);
}

/// The bytes of a UTF-8 save of the document's lines.
QString utf8Save(const kvr::Document& document) {
    return QStringLiteral("%1 bytes").arg(Utf8SaveBytes(*document.outline(), EndOfLine()).size());
}

} // namespace

const std::vector<Stage>& stages() {
    static const std::vector<Stage> list{
        {"reindex", &recordIndex}, {"rows", &mainListRows},     {"save", &utf8Save},
        {"sortkey", &sortKeys},    {"surnames", &surnameIndex},
    };
    return list;
}

int analysisExitCode(const AnalysisRun& run, qsizetype errors, int reports) {
    if (run.failed())
        return 3;
    if (run.AnalyseReady.load() != errors)
        return 4;
    return reports > 0 ? 5 : 0;
}

} // namespace kvr::bench
