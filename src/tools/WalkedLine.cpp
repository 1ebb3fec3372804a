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
    // The level, which the TABs before it may precede, ends at the first TAB after it; what
    // follows that TAB up to the tag field is text.
    const QStringView levelField = outline.levelField(index);
    qsizetype at = 0;
    while (at < levelField.size() && levelField[at] == u'\t')
        ++at;
    const qsizetype tab = levelField.indexOf(u'\t', at);
    if (outline.kind(index) == LineKind::Gedcom && tab >= 0 &&
        masked(levelField.sliced(tab)) != levelField.sliced(tab)) {
        levelTextAt_ = tab;
        levelTextEnd_ = levelField.size();
    }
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

QString WalkedLine::levelTextMasked(QStringView now) const {
    if (levelTextAt_ < 0 || now.size() < levelTextEnd_)
        return now.toString();
    return joined({now.first(levelTextAt_),
                   masked(now.sliced(levelTextAt_, levelTextEnd_ - levelTextAt_)),
                   now.sliced(levelTextEnd_)});
}

} // namespace kvr
