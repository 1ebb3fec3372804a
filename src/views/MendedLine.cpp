/*
 * Picks once, on construction, which outline answers for a line; the accessors then read through
 * that choice.
 */
#include "views/MendedLine.h"

#include "core/TextHelpers.h"

namespace kvr {

MendedLine::MendedLine(const LineOutline& outline, qint64 index)
    : reading_(&outline), index_(index) {
    // Leaving here keeps the level at -1, so the accessors never reach the outline with a bad
    // index.
    if (index < 0 || index >= outline.size() || !outline.hasLevel(index))
        return;
    level_ = outline.level(index);
    if (index + 1 < outline.size() && outline.isWrapped(index + 1)) {
        joined_ = LineOutline::of(LineStore{outline.mendedText(index)});
        // The pointer aims into the outline joined_ owns, which copies of this object share, so
        // views of a joined value need one of them alive.
        reading_ = joined_.get();
        index_ = 0;
    }
}

bool MendedLine::is(qint64 level, QStringView tag) const {
    return exists() && level_ == level && EqualsNoCase(this->tag(), tag);
}

std::optional<QStringView> MendedLine::valueOf(qint64 level, QStringView tag) const {
    if (!is(level, tag))
        return std::nullopt;
    const QStringView text = value();
    return text.isNull() ? std::nullopt : std::optional<QStringView>(text);
}

} // namespace kvr
