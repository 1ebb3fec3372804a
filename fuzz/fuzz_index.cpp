// Lines split at LF through the index pass. The pass ends at the outline's trailer line, one
// summary per INDI record line, every person's ordinal
// names the summary of its own record line, nothing after the first trailer indexed.

#include "FuzzTarget.h"
#include "IndexOracle.h"

#include "core/TextHelpers.h"
#include "gedcom/decoding/Utf8Decoder.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "gedcom/RecordIndex.h"

using namespace kvr;
using namespace kvr::fuzz;

KVR_FUZZ_TARGET(fuzz_index) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const LineStore before(decodeUtf8Lossless(bytes).split(u'\n'));
    LineStore lines = before;
    const RecordIndex index = BuildRecordIndex(lines);
    requireIndexEnd(index, before, lines);

    const qsizetype end = index.trailer < 0 ? lines.size() : index.trailer;
    qsizetype persons = 0;
    // A person's record line is a record line of the outline whose type is INDI.
    const std::shared_ptr<const LineOutline> outline = LineOutline::of(lines);
    const auto isPersonLine = [&outline](qsizetype i) {
        return recordTypeAt(*outline, i) == RecordType::INDI;
    };
    for (qsizetype i = 0; i < end; ++i)
        persons += isPersonLine(i) ? 1 : 0;
    require(index.Personendaten.size() == persons + 1, "not one summary per INDI record line");
    for (qsizetype n = 1; n < index.Personendaten.size(); ++n)
        require(index.Personendaten.at(n).GEDCOMzeile < end, "a summary after the trailer");

    const RecordDictionary& ordinals = index.ordinal(RecordType::INDI);
    const RecordDictionary& lineIndexes = index.lineIndex(RecordType::INDI);
    require(ordinals.count() == lineIndexes.count(), "ordinals and line indexes differ in keys");
    for (qsizetype p = 0; p < ordinals.count(); ++p) {
        const qint64 ordinal = ordinals.valueAt(p);
        const qint64* line = lineIndexes.find(ordinals.keyView(p));
        require(line != nullptr, "a person without a line index");
        // Ordinals count from 0; the summaries from element 1.
        require(ordinal >= 0 && ordinal + 1 < index.Personendaten.size(),
                "an ordinal out of range");
        // The key is the identifier and " INDI".
        const QStringView key = ordinals.keyView(p);
        require(EqualsNoCase(index.Personendaten.at(ordinal + 1).Indexnummer(), key.chopped(5)),
                "an ordinal names another record's summary");
        require(*line < end && isPersonLine(*line), "a line index names no INDI record line");
    }
    for (int type = 0; type < kRecordTypeCount; ++type)
        for (qsizetype p = 0; p < index.lineIndexes[type].count(); ++p)
            require(index.lineIndexes[type].valueAt(p) < end, "a record indexed after the trailer");
    for (const TopRow& row : index.rows)
        require(row.line <= end, "a top-level row after the trailer");
}
