#include "checks/WalkLines.h"

#include <algorithm>

namespace kvr {

WalkLines WalkLines::of(std::shared_ptr<const LineOutline> table) {
    if (table->textLineCount() == 0 && table->mistypedLineCount() == 0) {
        WalkLines walk;
        walk.lines_ = table->lines();
        walk.table_ = std::move(table);
        return walk;
    }
    WalkLines walk = without(table->lines(), table->textLines());
    // The lines read as the file mended: a mistyped level written right, the texts joined on to
    // the line they belong to.
    QList<qsizetype> mended;
    QStringList texts;
    for (qsizetype i = 0; i < table->size(); ++i) {
        if (table->isMended(i)) {
            mended.push_back(walk.walkIndex(i));
            texts.push_back(table->mendedText(i));
        }
    }
    walk.lines_.replaceAt(mended, texts);
    walk.table_ = LineOutline::ofMended(*table, walk.lines_);
    return walk;
}

WalkLines WalkLines::of(LineStore lines) {
    return of(LineOutline::of(std::move(lines)));
}

WalkLines WalkLines::without(const LineStore& store, std::vector<qint64> omitted) {
    WalkLines walk;
    walk.lines_ = store.without(omitted);
    walk.omitted_ = std::make_shared<const std::vector<qint64>>(std::move(omitted));
    return walk;
}

qint64 WalkLines::omittedBefore(qint64 index) const {
    // The k-th omitted line (from 0) stands before the line read at index exactly when
    // its file index less k is at most index; that difference grows with k.
    const std::vector<qint64>& lines = *omitted_;
    std::size_t low = 0;
    std::size_t high = lines.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (lines[middle] - qint64(middle) <= index)
            low = middle + 1;
        else
            high = middle;
    }
    return qint64(low);
}

qint64 WalkLines::walkIndex(qint64 fileIndex) const {
    if (!omitted_)
        return fileIndex;
    return fileIndex - qint64(std::lower_bound(omitted_->begin(), omitted_->end(), fileIndex) -
                              omitted_->begin());
}

} // namespace kvr
