#include "tools/WalkedLine.h"

#include "tools/KnownTags.h"
#include "tools/TextMask.h"

namespace kvr {

WalkedLine::WalkedLine(const LineOutline& outline, qsizetype index)
    : tag_(outline.tag(index)), ownTag_(outline.ownTag(index)) {
    const QStringView line = outline.line(index);
    QStringView value = outline.value(index);
    // A cross-reference whose closing "@" is missing ("0 @I2 INDI"), which the outline reads as
    // none, still comes before the type: the record's lines take the rows of its type, so that
    // its names are masked as those of a whole record are.
    hasCrossReference_ =
        !outline.xref(index).isNull() || (tag_.startsWith(u'@') && outline.hasRest(index));
    if (hasCrossReference_ && outline.xref(index).isNull()) {
        ownTag_ = outline.thirdField(index);
        const QStringView rest = outline.rest(index);
        value = rest.size() > ownTag_.size() ? rest.sliced(ownTag_.size() + 1) : QStringView();
    }
    tagAt_ = tag_.isNull() ? line.size() : tag_.data() - line.data();
    ownTagAt_ = ownTag_.isNull() ? line.size() : ownTag_.data() - line.data();
    valueAt_ = value.isNull() ? -1 : value.data() - line.data();
}

QString WalkedLine::rebuilt(QStringView now, QStringView value) const {
    if (hasCrossReference_)
        return joined({now.first(tagAt_), tag_, u" ", inCapitals(ownTag_), u" ", value});
    return joined({now.first(tagAt_), inCapitals(tag_), u" ", value});
}

QString WalkedLine::withoutValue(QStringView now) const {
    if (hasCrossReference_)
        return joined({now.first(tagAt_), tag_, u" ", inCapitals(ownTag_)});
    return joined({now.first(tagAt_), inCapitals(tag_)});
}

QString WalkedLine::maskedValue(QStringView now, Rebuild rebuild) const {
    const QStringView value = valueOf(now);
    return joined({now.chopped(value.size()), maskedName(rebuild, value)});
}

} // namespace kvr
