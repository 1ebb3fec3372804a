#include "analysis/lines/LineCheckThreads.h"
#include "analysis/run/AnalysisRun.h"
#include "analysis/run/TagField.h"
#include "analysis/run/ThreadRows.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/decoding/Utf8Decoder.h"

namespace kvr {

namespace {

/// The title of a record line: the identifier is field 2 after each pair of blanks has become
/// one; the type follows blank + identifier + blank in the line itself.
QString titleOf(const AnalysisRun& run, QStringView line) {
    const QString single =
        line.contains(u"  ") ? ReplaceAll(line.toString(), u"  ", u" ") : line.toString();
    const QStringView identifier = blankField(single, 2);
    return recordTitle(run, identifier, fieldAfterTag(line, identifier));
}

} // namespace

Analyse_Encoding::Analyse_Encoding()
    : PartedLinePassThread(kRowEncoding, QStringLiteral("Analyse_Encoding/Run")) {}

void Analyse_Encoding::checkPart(AnalysisRun& run, WorkPart& part) const {
    // Only a text decoded as UTF-8 keeps bytes that were not valid; any other decoding yields
    // valid text throughout.
    if (!run.decodedAsUtf8)
        return;
    const LineOutline& table = *run.lineTable();
    RecordTitleCache context;
    for (qint64 i = part.begin; i < part.end && part.goOn(i); ++i) {
        if (!holdsUndecodableByte(table.line(i)))
            continue;
        context.setRecordLine(table.recordLine(i));
        const QString& source =
            context.title([&](qint64 at) { return titleOf(run, table.line(at)); });
        run.Meldung().MeldungHinzu(
            source, Severity::Error, i + 1, run.text(entry::kEncodingDiffersFromHeader),
            MessageKind::Finding, Repair::None, entry::kEncodingDiffersFromHeader);
    }
}

} // namespace kvr
