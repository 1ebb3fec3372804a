#include "app/mainlist/TreeRows.h"

#include "core/TextHelpers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace kvr {

namespace {

struct TypeName {
    QStringView name;
    RowType type;
};

constexpr TypeName kRecordTypes[] = {
    {u"INDI", RowType::INDI}, {u"FAM", RowType::FAM},   {u"NOTE", RowType::NOTE},
    {u"REPO", RowType::REPO}, {u"SUBM", RowType::SUBM}, {u"SUBN", RowType::SUBN},
    {u"SOUR", RowType::SOUR}, {u"OBJE", RowType::OBJE}, {u"_LOC", RowType::LOC}};

qint64 levelBelow(qint64 level) {
    return level == std::numeric_limits<qint64>::max() ? level : level + 1;
}

} // namespace

qint64 rowLevel(QStringView text) {
    return ValInt(text);
}

RowType recordRowType(QStringView text) {
    const QStringView third = NthFieldView(text, u" ", 3);
    for (const TypeName& entry : kRecordTypes) {
        if (EqualsNoCase(third, entry.name))
            return entry.type;
    }
    if (EqualsNoCase(NthFieldView(text, u" ", 2), u"HEAD"))
        return RowType::HEAD;
    return RowType::Other;
}

RowType rowTypeBelow(QStringView text, std::optional<RowType> above) {
    if (rowLevel(text) == 0)
        return recordRowType(text);
    return above.value_or(RowType::NoRecordRow);
}

QStringView lineText(const kvr::LineStore& lines, qint64 line) {
    if (line < 0 || line >= lines.size())
        return {};
    return lines.at(line);
}

qint64 WalkBlock(const kvr::LineStore& lines, qint64 firstLine, qint64 childLevel, qint32 depth,
                 RowType above, const ModifierProbe& probe, QList<TreeRow>& out) {
    struct Frame {
        qint64 childLevel;
        qint32 depth;
    };
    const qint64 last = lines.size() - 1;
    QVarLengthArray<Frame, 16> frames;
    frames.append(Frame{childLevel, depth});
    RowType type = above;
    qint64 i = std::max<qint64>(firstLine, 0);
    while (i <= last) {
        const QStringView text = lines.at(i);
        const qint64 level = rowLevel(text);
        const Frame frame = frames.back();
        if (level < frame.childLevel) {
            // This block ends here; the enclosing one goes on at the same line.
            frames.removeLast();
            if (frames.isEmpty())
                break;
            continue;
        }
        const bool folder = i + 1 <= last && rowLevel(lines.at(i + 1)) > level;
        TreeRow row{i, frame.childLevel, frame.depth, folder, false, rowTypeBelow(text, type)};
        type = row.type;
        if (folder && probe && probe()) {
            row.expanded = true;
            out.append(row);
            frames.append(Frame{levelBelow(level), frame.depth + 1});
            ++i;
            continue;
        }
        out.append(row);
        if (folder) {
            while (i + 1 <= last && rowLevel(lines.at(i + 1)) > level)
                ++i;
        }
        ++i;
    }
    return i - 1;
}

void TreeRows::reset(const kvr::LineStore& lines, const QList<TopRow>& top) {
    rows_.clear();
    rows_.reserve(top.size());
    ordered_ = true;
    std::optional<RowType> above;
    for (const TopRow& entry : top) {
        if (!rows_.isEmpty() && rows_.last().line >= entry.line)
            ordered_ = false;
        const RowType type = rowTypeBelow(lineText(lines, entry.line), above);
        rows_.append(TreeRow{entry.line, 0, 0, entry.folder, false, type});
        above = type;
    }
}

qint64 TreeRows::walkBelow(const kvr::LineStore& lines, qsizetype row, const ModifierProbe& probe,
                           QList<TreeRow>& out) const {
    const TreeRow& parent = rows_.at(row);
    const qint64 childLevel = levelBelow(rowLevel(lineText(lines, parent.line)));
    return WalkBlock(lines, parent.line + 1, childLevel, parent.depth + 1, parent.type, probe, out);
}

qsizetype TreeRows::insertBelow(const kvr::LineStore& lines, qsizetype row,
                                const QList<TreeRow>& block) {
    const qsizetype at = row + 1;
    if (block.isEmpty())
        return row;
    if (block.first().line <= rows_.at(row).line ||
        (at < rows_.size() && block.last().line >= rows_.at(at).line))
        ordered_ = false;
    rows_.insert(at, block.size(), TreeRow{});
    std::copy(block.begin(), block.end(), rows_.begin() + at);
    const qsizetype after = at + block.size();
    return after < rows_.size() ? refreshTypes(lines, after) : after - 1;
}

qsizetype TreeRows::childEnd(qsizetype row) const {
    const qint32 depth = rows_.at(row).depth;
    qsizetype end = row + 1;
    while (end < rows_.size() && rows_.at(end).depth > depth)
        ++end;
    return end;
}

qsizetype TreeRows::removeChildren(const kvr::LineStore& lines, qsizetype row) {
    const qsizetype end = childEnd(row);
    rows_.remove(row + 1, end - row - 1);
    return row + 1 < rows_.size() ? refreshTypes(lines, row + 1) : row;
}

qsizetype TreeRows::refreshTypes(const kvr::LineStore& lines, qsizetype row) {
    qsizetype r = row;
    for (; r < rows_.size(); ++r) {
        const std::optional<RowType> above =
            r > 0 ? std::optional<RowType>(rows_.at(r - 1).type) : std::nullopt;
        const RowType type = rowTypeBelow(lineText(lines, rows_.at(r).line), above);
        if (r > row && type == rows_.at(r).type)
            break;
        rows_[r].type = type;
    }
    return r - 1;
}

void TreeRows::refreshAllTypes(const kvr::LineStore& lines) {
    for (qsizetype r = 0; r < rows_.size(); ++r) {
        const std::optional<RowType> above =
            r > 0 ? std::optional<RowType>(rows_.at(r - 1).type) : std::nullopt;
        rows_[r].type = rowTypeBelow(lineText(lines, rows_.at(r).line), above);
    }
}

qsizetype TreeRows::rowOfLine(qint64 line) const {
    if (ordered_) {
        const auto found =
            std::lower_bound(rows_.begin(), rows_.end(), line,
                             [](const TreeRow& row, qint64 value) { return row.line < value; });
        if (found != rows_.end() && found->line == line)
            return found - rows_.begin();
        return -1;
    }
    for (qsizetype r = 0; r < rows_.size(); ++r) {
        if (rows_.at(r).line == line)
            return r;
    }
    return -1;
}

} // namespace kvr
