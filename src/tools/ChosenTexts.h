#pragma once

#include <QStringView>

#include <unordered_map>

namespace kvr {

/// The texts a pass chose, as the parents of a forward walk see them: per level the last one
/// with the placeholder of its continuation lines. A line stands below a chosen text when its
/// parent is the last chosen text one level up, which holds exactly when that parent was
/// chosen, since the parent is the last line of that level.
class ChosenTexts {
public:
    /// Records the text of the line at index.
    void add(qsizetype index, qint64 level, QStringView continuation) {
        last_[level] = {index, continuation};
    }

    /// Whether the line of level under parent stands below a chosen text.
    bool below(qsizetype parent, qint64 level) const {
        if (parent < 0 || level <= 0)
            return false;
        const auto found = last_.find(level - 1);
        return found != last_.end() && found->second.index == parent;
    }

    /// The placeholder of the CONT and CONC lines of the chosen text above a line of level
    /// under parent (below holds); empty when the text's row has none.
    QStringView continuation(qsizetype parent, qint64 level) const {
        return below(parent, level) ? last_.at(level - 1).continuation : QStringView();
    }

private:
    struct Text {
        qsizetype index = -1;
        QStringView continuation;
    };
    std::unordered_map<qint64, Text> last_;
};

} // namespace kvr
