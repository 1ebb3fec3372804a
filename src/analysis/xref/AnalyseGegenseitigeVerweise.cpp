#include "analysis/xref/AnalyseGegenseitigeVerweise.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/run/TagField.h"
#include "analysis/run/ThreadRows.h"
#include "core/ErrorReport.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/RecordDictionary.h"

#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace kvr {

/// What tells one kind of link from another: the tag in the record on the other side that
/// points back, the records of that side, the key ending under which they stand there, the
/// error position while the link is handled and the text of a missing link.
struct AnalyseGegenseitigeVerweise::LinkKind {
    BackLinks::Tag backTag;
    const RecordDictionary AnalysisRun::*targets;
    QStringView keyEnding;
    qint64 position;
    qsizetype missingText;
};

AnalyseGegenseitigeVerweise::AnalyseGegenseitigeVerweise()
    : CheckThread(kRowGegenseitigeVerweise, QStringLiteral("AnalyseGegenseitigeVerweise/Run")) {}

namespace {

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
/// waits for them, and raises what reading them raised.
class BackLinksReader {
public:
    explicit BackLinksReader(const AnalysisRun& run)
        : reader([this, &run] {
              try {
                  links.emplace(run.GEDCOMzeilen, linkedRecords(run),
                                [&run] { return run.stopped(); });
              } catch (...) {
                  failure = std::current_exception();
              }
          }) {}

    const BackLinks& take() {
        reader.join();
        if (failure)
            std::rethrow_exception(failure);
        return *links;
    }

private:
    std::optional<BackLinks> links;
    std::exception_ptr failure;
    std::jthread reader;
};

} // namespace

void AnalyseGegenseitigeVerweise::work(AnalysisRun& run) {
    try {
        BackLinksReader reader(run);
        VerweisAnalyse(run);
        const BackLinks& links = reader.take();
        if (!run.stopped())
            individualsPass(run, links);
        if (!run.stopped())
            familiesPass(run, links);
    } catch (...) {
        reportCurrentException(errorLabel());
    }
    closeRow(run, scale.maximum, scale.maximum);
}

void AnalyseGegenseitigeVerweise::individualsPass(AnalysisRun& run, const BackLinks& links) {
    const RecordDictionary& individuals = run.DictionaryINDIZeile;
    bis = individuals.count();
    scale = progressScaleFor(bis);
    i = 0;
    for (const RecordDictionary::Entry& entry : individuals) {
        step(Step::Individual, i);
        if (run.stopped())
            return;
        if (!report(run, i / scale.divisor, scale.maximum))
            break;
        position = 1;
        PruefeINDI = blankField(entry.key, 1);
        zi = entry.value;
        position = 2;
        walkRecord(run, links, Pass::Individuals);
        ++i;
    }
}

void AnalyseGegenseitigeVerweise::familiesPass(AnalysisRun& run, const BackLinks& links) {
    position = 6;
    i = 0;
    for (const RecordDictionary::Entry& entry : run.DictionaryFAMZeile) {
        step(Step::Family, i);
        if (run.stopped())
            return;
        if (!report(run, i / scale.divisor, scale.maximum))
            break;
        PruefeINDI = blankField(entry.key, 1);
        zi = entry.value;
        position = 7;
        walkRecord(run, links, Pass::Families);
        ++i;
    }
}

void AnalyseGegenseitigeVerweise::walkRecord(AnalysisRun& run, const BackLinks& links, Pass pass) {
    const kvr::LineStore& lines = run.GEDCOMzeilen;
    for (++zi; zi >= 0 && zi < lines.size(); ++zi) {
        step(Step::RecordLine, zi);
        if (run.stopped())
            return;
        s = lines.at(zi);
        const double level = Val(s);
        if (level < 1)
            return;
        if (level != 1)
            continue;
        if (pass == Pass::Individuals)
            checkFamilyLink(run, links);
        else
            checkMemberLink(run, links);
    }
}

void AnalyseGegenseitigeVerweise::checkFamilyLink(AnalysisRun& run, const BackLinks& links) {
    static const LinkKind child{BackLinks::Tag::CHIL, &AnalysisRun::DictionaryFAMZeile, u" FAM", 4,
                                365};
    static const LinkKind spouse{BackLinks::Tag::HusbandOrWife, &AnalysisRun::DictionaryFAMZeile,
                                 u" FAM", 5, 580};
    position = 3;
    const QStringView tag = blankField(s, 2);
    if (EqualsNoCase(tag, u"FAMC"))
        checkLink(run, links, tag, child);
    else if (EqualsNoCase(tag, u"FAMS"))
        checkLink(run, links, tag, spouse);
}

void AnalyseGegenseitigeVerweise::checkMemberLink(AnalysisRun& run, const BackLinks& links) {
    static const LinkKind spouse{BackLinks::Tag::FAMS, &AnalysisRun::DictionaryINDIZeile, u" INDI",
                                 9, 364};
    static const LinkKind child{BackLinks::Tag::FAMC, &AnalysisRun::DictionaryINDIZeile, u" INDI",
                                10, 363};
    position = 8;
    const QStringView tag = blankField(s, 2);
    if (EqualsNoCase(tag, u"HUSB") || EqualsNoCase(tag, u"WIFE"))
        checkLink(run, links, tag, spouse);
    else if (EqualsNoCase(tag, u"CHIL"))
        checkLink(run, links, tag, child);
}

void AnalyseGegenseitigeVerweise::checkLink(AnalysisRun& run, const BackLinks& links,
                                            QStringView tag, const LinkKind& kind) {
    position = kind.position;
    const QStringView pointer = TrimView(fieldAfterTag(s, tag));
    const bool opens = pointer.startsWith(u'@');
    const bool closes = pointer.endsWith(u'@');
    if (!opens || !closes) {
        const qsizetype text = !opens && !closes ? 337 : !opens ? 338 : 339;
        run.Meldung().MeldungHinzu(run.text(entry::kInvalidReference), Severity::Error, zi + 1,
                                   run.text(text));
        return;
    }
    sKey.clear();
    sKey += pointer;
    sKey += kind.keyEnding;
    s = sKey;
    const qint64* record = (run.*kind.targets).find(sKey);
    if (record) {
        zf = *record;
        if (links.has(zf, kind.backTag, PruefeINDI))
            return;
    }
    s1 = FillVars(run.text(kind.missingText), quoteFileText(PruefeINDI),
                  quoteFileText(NthFieldView(sKey, u" ", 1)));
    run.Meldung().MeldungHinzu(run.text(entry::kMissingReference), Severity::Error, zi + 1, s1);
}

QString AnalyseGegenseitigeVerweise::errorLabel() const {
    const QString end = EndOfLine();
    QString label;
    const auto line = [&](QStringView name, QStringView value) {
        label += name;
        label += value;
        label += end;
    };
    line(u"AnalyseGegenseitigeVerweise/Run, Fehlerposition=", Str(position));
    line(u"i=", Str(i));
    line(u"zi=", Str(zi));
    line(u"zf=", Str(zf));
    line(u"bis=", Str(bis));
    line(u"Zeile=", {});
    line(u"s=", s);
    line(u"sf=", {});
    line(u"PruefeINDI=", PruefeINDI);
    line(u"s1=", s1);
    line(u"ubound(IVerweis)=", u"-1");
    line(u"ubound(FAM)=", u"-1");
    line(u"ubound(INDI)=", u"-1");
    return label;
}

} // namespace kvr
