/*
 * Passes the record lines of one type to that type's check and adds two findings of its own. work
 * takes the list of line indexes from the run and lets checkInParts split it; each part makes a
 * check through the factory and calls handle for its records in order. The lists must therefore be
 * complete before the thread starts.
 */
#include "analysis/run/RecordThread.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/run/RecordTitle.h"
#include "analysis/run/ThreadRows.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/LineForm.h"

namespace kvr {

namespace {

struct RecordThreadSpec {
    int row;
    const char* label;
};

// Ties each record type to its row and label. Without a default case a compiler can warn when a
// new type is left out; the last return, row 0 with a null label, is reached only by a value that
// has no case.
RecordThreadSpec specOf(RecordType type) {
    switch (type) {
    case RecordType::FAM:
        return {kRowFamRecords, "FamRecords/Run"};
    case RecordType::INDI:
        return {kRowIndividualRecords, "IndividualRecords/Run"};
    case RecordType::OBJE:
        return {kRowMultimediaRecords, "MultimediaRecords/Run"};
    case RecordType::NOTE:
        return {kRowNoteRecords, "NoteRecords/Run"};
    case RecordType::REPO:
        return {kRowRepositoryRecords, "RepositoryRecords/Run"};
    case RecordType::SOUR:
        return {kRowSourceRecords, "SourceRecords/Run"};
    case RecordType::SUBM:
        return {kRowSubmitterRecords, "SubmitterRecords/Run"};
    case RecordType::SUBN:
        return {kRowSubmissionRecords, "SubmissionRecords/Run"};
    case RecordType::LOC:
        return {kRowLocRecords, "LocRecords/Run"};
    }
    return {};
}

/// Records per part below which checking in parallel does not pay.
constexpr qint64 kRecordsPerPart = 8192;

} // namespace

// The base class is initialised before the member type, so specOf works on the parameter here.
RecordThread::RecordThread(RecordType type)
    : CheckThread(specOf(type).row, QString::fromLatin1(specOf(type).label)), type(type) {}

QString RecordThread::contextText(const AnalysisRun& run, RecordType type, QStringView line) {
    return recordTitle(run, type, tagFieldOf(line));
}

// Takes what follows the third blank: "0 @N1@ NOTE Some text" gives "Some text", while "0 @N1@
// NOTE" has two blanks and gives an empty text. Two blanks in a row count as two.
QStringView RecordThread::noteText(QStringView line) {
    qsizetype blanks = 0;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == u' ' && ++blanks == 3)
            return TrimView(line.sliced(i + 1));
    return {};
}

void RecordThread::work(AnalysisRun& run) {
    const RunChecks::RecordCheckFactory& factory = run.checks().records[int(type)];
    const QList<qint64>& records = run.recordLines().of(type);
    checkInParts(run, *this, records.size(), kRecordsPerPart, [&](WorkPart& part) {
        // The factory is called once per part, on the part's thread, so it must bear calls at the
        // same time. A type without a factory gets an empty function, which handle tests before
        // calling.
        const RunChecks::RecordCheck check = factory ? factory(run) : RunChecks::RecordCheck();
        // goOn needs the line index, not k, because progress is measured in lines. k is compared
        // with the end first, so records.at(k) stays within the list.
        for (qint64 k = part.begin; k < part.end && part.goOn(records.at(k)); ++k)
            handle(run, check, records.at(k));
    });
    if (run.stopped())
        return;
    const ProgressScale scale = progressScaleFor(run.GEDCOMzeilen.size() - 1);
    closeRow(run, scale.maximum, scale.maximum);
}

void RecordThread::handle(AnalysisRun& run, const RunChecks::RecordCheck& check,
                          qint64 index) const {
    const QStringView line = run.GEDCOMzeilen.at(index);
    // With a release of 0 or below, a LOC record gets this hint in place of its check. The finding
    // carries index + 1, so the line at index 0 is given as 1.
    if (type == RecordType::LOC && run.GEDCOM_L_Release <= 0) {
        run.Meldung().MeldungHinzu(run.text(entry::kLocRecordTitle), Severity::Note, index + 1,
                                   run.text(entry::kLocRecordsHint), MessageKind::Finding,
                                   Repair::None, entry::kLocRecordsHint);
        return;
    }
    const QString context = contextText(run, type, line);
    if (check)
        check(0, index, context);
    // Comes after the type's check, so this finding follows the ones the check made for the same
    // record. The text is trimmed, so one of blanks alone counts as empty.
    if (type == RecordType::NOTE && noteText(line).isEmpty())
        run.Meldung().MeldungHinzu(context, Severity::Error, index + 1,
                                   run.text(entry::kSubmitterTextMandatory), MessageKind::Finding,
                                   Repair::None, entry::kSubmitterTextMandatory);
}

} // namespace kvr
