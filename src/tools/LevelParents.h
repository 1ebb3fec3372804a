#pragma once

#include <QStringView>
#include <QtGlobal>

#include <array>

namespace kvr {

/// The level digit of a line: the value of its first character after leading white space, 0
/// for a character that is no digit or an empty line. Level 10 and above read as their first
/// digit.
int levelDigit(QStringView line);

/// The parent lines of a forward walk: the parent of a line with level digit d is the nearest
/// line above it, down to index 1, whose digit is d - 1. Visiting the lines from index 1 upwards
/// keeps, per digit, the last index seen, so each lookup is constant time.
class LevelParents {
public:
    /// The parent of line index with digit, or -1 when it has none; then records the line.
    /// Index 0 is never a parent.
    qsizetype visit(qsizetype index, int digit) {
        const qsizetype parent = digit > 0 ? last_.at(std::size_t(digit - 1)) : -1;
        if (index >= 1)
            last_.at(std::size_t(digit)) = index;
        return parent;
    }

private:
    std::array<qsizetype, 10> last_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

} // namespace kvr
