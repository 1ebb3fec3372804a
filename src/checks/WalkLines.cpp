#include "checks/WalkLines.h"

#include "gedcom/GedcomLine.h"

#include <algorithm>

namespace kvr {

WalkLines WalkLines::of(std::shared_ptr<const LineTable> table) {
    if (table->textLineCount() == 0) {
        WalkLines walk;
        walk.lines_ = table->lines();
        walk.table_ = std::move(table);
        return walk;
    }
    std::vector<qint64> omitted;
    omitted.reserve(std::size_t(table->textLineCount()));
    for (qsizetype i = 1; i < table->size(); ++i)
        if (!table->hasLevel(i))
            omitted.push_back(i);
    WalkLines walk = without(table->lines(), omitted);
    walk.table_ = LineTable::of(walk.lines_);
    return walk;
}

WalkLines WalkLines::of(LineStore lines) {
    std::vector<qint64> omitted;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!isGedcomLine(lines.at(i)))
            omitted.push_back(i);
    if (omitted.empty()) {
        WalkLines walk;
        walk.lines_ = std::move(lines);
        return walk;
    }
    return without(lines, omitted);
}

WalkLines WalkLines::without(const LineStore& store, const std::vector<qint64>& omitted) {
    auto kept = std::make_shared<std::vector<qint64>>();
    kept->reserve(std::size_t(store.size()) - omitted.size());
    auto next = omitted.begin();
    for (qint64 i = 0; i < store.size(); ++i) {
        if (next != omitted.end() && *next == i)
            ++next;
        else
            kept->push_back(i);
    }
    WalkLines walk;
    walk.lines_ = store.picked(*kept);
    walk.fileLines_ = store.size();
    walk.fileIndexes_ = std::move(kept);
    return walk;
}

qint64 WalkLines::walkIndex(qint64 fileIndex) const {
    if (!fileIndexes_)
        return fileIndex;
    return qint64(std::lower_bound(fileIndexes_->begin(), fileIndexes_->end(), fileIndex) -
                  fileIndexes_->begin());
}

} // namespace kvr
