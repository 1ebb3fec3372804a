/*
 * Recognises lines with a mistyped level and keeps the level of the one in force, so that the
 * deeper lines after it are passed over too.
 */
#include "gedcom/BrokenLineHeads.h"

#include "core/TextHelpers.h"

namespace kvr {

std::optional<qint64> brokenLineLevel(QStringView line) {
    const LineForm form = readLineForm(line);
    return form.kind == LineKind::Mistyped ? std::optional<qint64>(form.level) : std::nullopt;
}

bool BrokenLineHeads::passesOverNear(QStringView line, LevelReading level, QStringView tag) {
    const bool afterBrokenLine = justSet_;
    justSet_ = false;
    if (!level.isNumber) {
        const std::optional<qint64> stands = brokenLineLevel(line);
        // With a head of level 1, a broken line standing for 0 takes over, while one standing for
        // 2 is a sub-line and leaves it.
        if (stands && (!head_ || *stands < *head_)) {
            head_ = stands;
            justSet_ = true;
        }
        return true;
    }
    if (head_ && level.level > *head_) {
        if (!afterBrokenLine)
            return true;
        if (tag.isNull())
            tag = lineTag(line);
        if (!EqualsNoCase(tag, u"CONT") && !EqualsNoCase(tag, u"CONC"))
            return true;
    }
    head_.reset();
    return false;
}

} // namespace kvr
