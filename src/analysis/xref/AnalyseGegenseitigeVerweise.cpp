/*
 * Checks that links between individuals and families point both ways: a FAMC or FAMS line of an
 * individual needs its counterpart in the family, and a HUSB, WIFE or CHIL line of a family needs
 * one in the individual. work() collects the back-links on a second thread while VerweisAnalyse
 * runs, and needs both results before it walks the individuals and then the families. recordPass
 * splits a walk into parts, walkRecord picks out a record's level-1 lines and checkLink decides on
 * the message. The position number is set ahead of the step it stands for, because errorLabel
 * prints it after a failure.
 */
#include "analysis/xref/AnalyseGegenseitigeVerweise.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/run/TagField.h"
#include "analysis/run/ThreadRows.h"
#include "checks/CheckLine.h"
#include "core/ErrorReport.h"
#include "core/ParallelTasks.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/RecordDictionary.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kvr {

/// What tells one kind of link from another: the tag in the record on the other side that
/// points back, the records of that side, the key ending under which they stand there, the
/// error position while the link is handled, the text of a missing link and whether the pointer
/// pass reads the link's tag (and so tells a missing record itself).
struct AnalyseGegenseitigeVerweise::LinkKind {
    BackLinks::Tag backTag;
    const RecordDictionary AnalysisRun::*targets;
    QStringView keyEnding;
    qint64 position;
    qsizetype missingText;
    bool pointerPassReadsTag;
};

AnalyseGegenseitigeVerweise::AnalyseGegenseitigeVerweise()
    : CheckThread(kRowGegenseitigeVerweise, QStringLiteral("AnalyseGegenseitigeVerweise/Run")) {}

namespace {

/// Records per part below which checking in parallel does not pay.
constexpr qint64 kRecordsPerPart = 8192;

/// The level-0 lines of the records the passes look up: the families and the individuals.
std::vector<qint64> linkedRecords(const AnalysisRun& run) {
    std::vector<qint64> records;
    records.reserve(std::size_t(run.DictionaryFAMZeile.count() + run.DictionaryINDIZeile.count()));
    for (const RecordDictionary* dictionary : {&run.DictionaryFAMZeile, &run.DictionaryINDIZeile})
        for (const RecordDictionary::Entry& entry : *dictionary)
            records.push_back(entry.value);
    return records;
}

/// Reads the back-links on a thread of its own while the thread that made it goes on; take()
/// waits for them, and raises what reading them raised. When no thread can be started, take()
/// reads them itself.
class BackLinksReader {
public:
    // The line table is fetched before the thread starts, and the shared pointer keeps it alive
    // for as long as this object may read it.
    explicit BackLinksReader(AnalysisRun& run) : run(run), outline(run.lineTable()) {
        try {
            reader = startThread([this] { read(); });
        } catch (const ThreadStartFailure&) {
        }
    }

    // Meant to be called once: after the join the thread is no longer joinable, so a second call
    // would read everything again. The reference points into this object, which must outlive its
    // use.
    const BackLinks& take() {
        if (reader.joinable())
            reader.join();
        else
            read();
        // Looked at after the join, which makes what the other thread wrote visible here without a
        // lock.
        if (failure)
            std::rethrow_exception(failure);
        return *links;
    }

private:
    void read() {
        // An exception that left the thread's function would end the program, so it is stored for
        // take() to raise on the caller's thread.
        try {
            links.emplace(*outline, linkedRecords(run), [this] { return run.stopped(); });
        } catch (...) {
            failure = std::current_exception();
        }
    }

    const AnalysisRun& run;
    const std::shared_ptr<const LineOutline> outline;
    std::optional<BackLinks> links;
    std::exception_ptr failure;
    // Declared last so that it is destroyed first: its destructor joins the thread while the
    // members read() writes to still exist. This matters when VerweisAnalyse throws and take() is
    // never reached.
    std::jthread reader;
};

} // namespace

void AnalyseGegenseitigeVerweise::work(AnalysisRun& run) {
    try {
        // Must come before VerweisAnalyse, or the two readings would run one after the other.
        BackLinksReader reader(run);
        const PointerTargets targets = VerweisAnalyse(run);
        const LinkSources sources{reader.take(), targets};
        working.bis = run.DictionaryINDIZeile.count();
        scale = progressScaleFor(working.bis);
        if (!run.stopped())
            recordPass(run, sources, Pass::Individuals);
        // The label shows 6 for a failure in the family pass before a part has reached its first
        // family's lines; from there on it is 7 to 10.
        working.position = 6;
        if (!run.stopped())
            recordPass(run, sources, Pass::Families);
    } catch (...) {
        // The findings after the failure are missing: the run cannot count them.
        reportCurrentException(errorLabel());
        run.markThreadFailed();
    }
    // Outside the try block, so the row is closed after a stop or a failure too.
    closeRow(run, scale.maximum, scale.maximum);
}

void AnalyseGegenseitigeVerweise::recordPass(AnalysisRun& run, const LinkSources& sources,
                                             Pass pass) {
    const RecordDictionary& records =
        pass == Pass::Individuals ? run.DictionaryINDIZeile : run.DictionaryFAMZeile;
    const Step recordStep = pass == Pass::Individuals ? Step::Individual : Step::Family;
    const std::atomic<bool>& goesOn = run.progress().PB[row];
    // Copied before the parts start, since the first part changes the member while the others may
    // still be taking their starting values.
    const Working start = working;
    std::mutex failedMutex;
    std::map<qint64, Working> failedParts;
    bool firstFailed = false;
    try {
        checkInParts(run, *this, records.count(), kRecordsPerPart, [&](WorkPart& part) {
            const bool first = part.begin == 0;
            Working own = start;
            // The part that begins at record 0 works on the member itself and the others on a copy
            // of their own, so no two parts write the same values.
            Working& w = first ? working : own;
            // Estimates the number of parts from this part's size: 20000 records in parts of 10000
            // give 2. The inner maximum prevents a division by zero for an empty part.
            const qint64 parts =
                std::max<qint64>(1, records.count() / std::max<qint64>(1, part.end - part.begin));
            try {
                for (qint64 k = part.begin; k < part.end; ++k) {
                    w.i = k;
                    step(recordStep, k);
                    if (run.stopped())
                        return;
                    // The first part's progress stands for the whole pass: with 2 parts, its
                    // record 4000 is reported as 8000 of 20000.
                    const qint64 estimate = std::min(k * parts, records.count() - 1);
                    // Progress comes from the first part alone; the others just look at the row's
                    // go-on flag. Relaxed order is enough because no other data depends on the
                    // flag.
                    if (first ? !report(run, estimate / scale.divisor, scale.maximum)
                              : !goesOn.load(std::memory_order_relaxed))
                        return;
                    const RecordDictionary::Entry entry = records.at(k);
                    if (pass == Pass::Individuals)
                        w.position = 1;
                    // In the family pass this holds the family's field, whatever the name says.
                    w.PruefeINDI = blankField(entry.key, 1);
                    // This is the record's level-0 line; walkRecord steps past it before it reads.
                    w.zi = entry.value;
                    w.position = pass == Pass::Individuals ? 2 : 7;
                    walkRecord(run, sources, pass, w);
                }
            } catch (...) {
                if (first) {
                    firstFailed = true;
                } else {
                    // Several parts can fail at the same time. Keying the map by the part's
                    // beginning puts the earliest one in front, whichever failed first by the
                    // clock.
                    std::lock_guard lock(failedMutex);
                    failedParts.emplace(part.begin, w);
                }
                throw;
            }
        });
    } catch (...) {
        // The part that failed first in file order gives the label; the first part's values are
        // in place already.
        if (!firstFailed && !failedParts.empty())
            working = failedParts.begin()->second;
        // work() builds the label from the member, so the failed part's values have to be in place
        // before the exception goes on.
        throw;
    }
}

void AnalyseGegenseitigeVerweise::walkRecord(AnalysisRun& run, const LinkSources& sources,
                                             Pass pass, Working& w) const {
    const LineOutline& lines = *run.lineTable();
    // Ends at the next line below level 1, which starts another record, or at the end of the table
    // for the last record.
    for (++w.zi; w.zi >= 0 && w.zi < lines.size(); ++w.zi) {
        step(Step::RecordLine, w.zi);
        if (run.stopped())
            return;
        w.s = lines.line(w.zi);
        // A text belongs to the line above it; a mistyped line is read as the line it stands for.
        if (!lines.hasLevel(w.zi))
            continue;
        const qint64 level = lines.level(w.zi);
        if (level < 1)
            return;
        // Deeper lines, such as a level-2 line under a FAMC, belong to a link already handled and
        // are passed over.
        if (level != 1)
            continue;
        if (pass == Pass::Individuals)
            checkFamilyLink(run, sources, w);
        else
            checkMemberLink(run, sources, w);
    }
}

void AnalyseGegenseitigeVerweise::checkFamilyLink(AnalysisRun& run, const LinkSources& sources,
                                                  Working& w) const {
    static const LinkKind child{BackLinks::Tag::CHIL,
                                &AnalysisRun::DictionaryFAMZeile,
                                u" FAM",
                                4,
                                entry::kFamChildReferenceNotFound,
                                true};
    // One tag covers both spouses, so a FAMS line is answered by a HUSB or a WIFE line alike.
    static const LinkKind spouse{BackLinks::Tag::HusbandOrWife,
                                 &AnalysisRun::DictionaryFAMZeile,
                                 u" FAM",
                                 5,
                                 entry::kFamParentReferenceNotFound,
                                 true};
    // 3 stands for reading the tag; checkLink then sets 4 or 5, so the label tells which kind of
    // link failed.
    w.position = 3;
    const QStringView tag = run.lineTable()->tag(w.zi);
    if (EqualsNoCase(tag, u"FAMC"))
        checkLink(run, sources, child, w);
    else if (EqualsNoCase(tag, u"FAMS"))
        checkLink(run, sources, spouse, w);
}

void AnalyseGegenseitigeVerweise::checkMemberLink(AnalysisRun& run, const LinkSources& sources,
                                                  Working& w) const {
    // The mirror of checkFamilyLink: HUSB and WIFE are answered by FAMS, and CHIL by FAMC. The
    // last value is false here, so checkLink itself has to tell of an individual that does not
    // exist.
    static const LinkKind spouse{BackLinks::Tag::FAMS,
                                 &AnalysisRun::DictionaryINDIZeile,
                                 u" INDI",
                                 9,
                                 entry::kIndiParentReferenceNotFound,
                                 false};
    static const LinkKind child{BackLinks::Tag::FAMC,
                                &AnalysisRun::DictionaryINDIZeile,
                                u" INDI",
                                10,
                                entry::kIndiChildReferenceNotFound,
                                false};
    w.position = 8;
    const QStringView tag = run.lineTable()->tag(w.zi);
    if (EqualsNoCase(tag, u"HUSB") || EqualsNoCase(tag, u"WIFE"))
        checkLink(run, sources, spouse, w);
    else if (EqualsNoCase(tag, u"CHIL"))
        checkLink(run, sources, child, w);
}

void AnalyseGegenseitigeVerweise::checkLink(AnalysisRun& run, const LinkSources& sources,
                                            const LinkKind& kind, Working& w) const {
    w.position = kind.position;
    QString joined;
    const QStringView pointer = TrimView(mendedValue(*run.lineTable(), w.zi, joined));
    const bool opens = pointer.startsWith(u'@');
    const bool closes = pointer.endsWith(u'@');
    if (!opens || !closes) {
        // "F1" is told as not enclosed, "F1@" as lacking the opening sign and "@F1" as lacking the
        // closing one. An empty value counts as not enclosed.
        const qsizetype text = !opens && !closes ? entry::kReferenceNotEnclosed
                               : !opens          ? entry::kReferenceWithoutOpeningAt
                                                 : entry::kReferenceWithoutClosingAt;
        // Line indexes count from 0 here and message lines from 1, hence the 1 added.
        run.Meldung().MeldungHinzu(run.text(entry::kInvalidReference), Severity::Error, w.zi + 1,
                                   run.text(text), MessageKind::Finding, Repair::None,
                                   qint32(text));
        return;
    }
    w.sKey.clear();
    w.sKey += pointer;
    // For a link to a family, "@F1@" becomes the dictionary key "@F1@ FAM". A pointer to a record
    // of another kind is therefore not found.
    w.sKey += kind.keyEnding;
    w.s = w.sKey;
    const qint64* record = (run.*kind.targets).find(w.sKey);
    if (record) {
        w.zf = *record;
        // The other side points back, so there is nothing to tell. Without a back-link the code
        // goes on to the missing reference at the end.
        if (sources.links.has(w.zf, kind.backTag, w.PruefeINDI))
            return;
    } else if (kind.pointerPassReadsTag) {
        const std::vector<qint64>& told = sources.targets.missingRecordLines;
        // The search needs the pointer pass's line indexes in ascending order. A line found there
        // already has its message and must not get a second one.
        if (std::binary_search(told.begin(), told.end(), w.zi))
            return;
    } else if (const std::optional<IdentifierIndex>& ids = sources.targets.identifiers;
               ids && ids->positionOf(pointer) < 0) {
        // Reached when the identifier index exists and does not know the pointer. Without an
        // index, or when the identifier is known but not as an individual, the missing reference
        // below is told instead.
        w.s1 = FillVars(run.text(entry::kRecordDoesNotExist), quoteFileText(pointer));
        run.Meldung().MeldungHinzu(run.text(entry::kInvalidReference), Severity::Error, w.zi + 1,
                                   w.s1, MessageKind::Finding, Repair::None,
                                   qint32(entry::kRecordDoesNotExist));
        return;
    }
    w.s1 = FillVars(run.text(kind.missingText), quoteFileText(w.PruefeINDI),
                    quoteFileText(NthFieldView(w.sKey, u" ", 1)));
    run.Meldung().MeldungHinzu(run.text(entry::kMissingReference), Severity::Error, w.zi + 1, w.s1,
                               MessageKind::Finding, Repair::None, qint32(kind.missingText));
}

QString AnalyseGegenseitigeVerweise::errorLabel() const {
    const QString end = EndOfLine();
    QString label;
    const auto line = [&](QStringView name, QStringView value) {
        label += name;
        label += value;
        label += end;
    };
    const Working& w = working;
    line(u"AnalyseGegenseitigeVerweise/Run, Fehlerposition=", Str(w.position));
    line(u"i=", Str(w.i));
    line(u"zi=", Str(w.zi));
    line(u"zf=", Str(w.zf));
    line(u"bis=", Str(w.bis));
    // This line, sf and the three ubound lines carry fixed text and say nothing about the failure.
    line(u"Zeile=", {});
    line(u"s=", w.s);
    line(u"sf=", {});
    line(u"PruefeINDI=", w.PruefeINDI);
    line(u"s1=", w.s1);
    line(u"ubound(IVerweis)=", u"-1");
    line(u"ubound(FAM)=", u"-1");
    line(u"ubound(INDI)=", u"-1");
    return label;
}

} // namespace kvr
