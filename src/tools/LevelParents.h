#pragma once

#include <QtGlobal>

#include <unordered_map>

namespace kvr {

/// The parent lines of a forward walk: the parent of a line of level d (as the outline settles
/// it) is the nearest line above it, down to the first, whose level is d - 1. Visiting the lines
/// from the first upwards keeps, per level, the last index seen, so each lookup is constant time.
class LevelParents {
public:
    /// The parent of line index of level, or -1 when it has none (a level of 0 or less has
    /// none); then records the line.
    qsizetype visit(qsizetype index, qint64 level) {
        qsizetype parent = -1;
        if (level > 0) {
            const auto found = last_.find(level - 1);
            if (found != last_.end())
                parent = found->second;
        }
        last_[level] = index;
        return parent;
    }

private:
    std::unordered_map<qint64, qsizetype> last_;
};

} // namespace kvr
