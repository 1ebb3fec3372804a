/*
 * Sorts the record lines of a line table by type. recordLineType decides on a single line; list
 * applies it to the whole table in parallel parts, each filling lists of its own, and then joins
 * them. The parts share one atomic flag, cut, which spreads a stop among them.
 */
#include "analysis/run/RecordLines.h"

#include "core/ParallelParts.h"
#include "core/TextHelpers.h"

#include <atomic>
#include <vector>

namespace kvr {

namespace {
std::array<QString, kRecordTypeCount> typeNames() {
    std::array<QString, kRecordTypeCount> names;
    for (int t = 0; t < kRecordTypeCount; ++t)
        names[t] = recordTypeName(RecordType(t));
    return names;
}
} // namespace

std::optional<RecordType> recordLineType(const LineOutline& outline, qsizetype index) {
    if (!outline.isRecordLine(index) || !outline.hasRest(index))
        return std::nullopt;
    const QStringView type = outline.thirdField(index);
    if (type.isEmpty())
        return std::nullopt;
    // Built on first use and then kept, so the names are not made anew for each line. Initialising
    // a local static is thread-safe, which matters because list calls this function on several
    // threads.
    static const std::array<QString, kRecordTypeCount> names = typeNames();
    // The position in names is the enumerator's value, so the types must run from 0 without gaps.
    for (int t = 0; t < kRecordTypeCount; ++t)
        if (EqualsNoCase(type, names[t]))
            return RecordType(t);
    return std::nullopt;
}

namespace {
/// Lines per part below which listing in parallel does not pay.
constexpr qsizetype kLinesPerPart = 100000;
} // namespace

RecordLines RecordLines::list(const LineOutline& table, const std::function<bool()>& stopped) {
    const qsizetype count = table.size();
    const std::vector<Part> parts = splitIntoParts(count, partCountFor(count, kLinesPerPart));
    std::vector<RecordLines> found(parts.size());
    std::atomic<bool> cut = false;
    runParts(parts, [&](const Part& part) {
        RecordLines& into = found[std::size_t(part.index)];
        for (qsizetype i = part.begin; i < part.end; ++i) {
            // The mask lets the test through at multiples of 4096 only. It looks at the line
            // index, not the position in the part: a part that begins at 100000 first asks at
            // 102400.
            if ((i & 0xFFF) == 0 && (cut.load(std::memory_order_relaxed) || stopped())) {
                cut.store(true, std::memory_order_relaxed);
                return;
            }
            // A record line by its type is a level-0 line: the table's record lines hold them all.
            if (const auto type = recordLineType(table, i))
                into.indexes[int(*type)].append(i);
        }
    });
    RecordLines result;
    // The sizes are summed first so that each list is allocated once. Joining in part order keeps
    // the indexes ascending without a sort: 3 and 40 from part 0, then 100007 from part 1.
    for (int t = 0; t < kRecordTypeCount; ++t) {
        qsizetype size = 0;
        for (const RecordLines& part : found)
            size += part.indexes[t].size();
        result.indexes[t].reserve(size);
        for (const RecordLines& part : found)
            result.indexes[t].append(part.indexes[t]);
    }
    return result;
}

} // namespace kvr
