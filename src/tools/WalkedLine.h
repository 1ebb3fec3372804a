#pragma once

#include "gedcom/LineOutline.h"
#include "tools/AnonymiseRules.h"

#include <QString>
#include <QStringView>

namespace kvr {

/// Where the fields of a line an anonymisation rebuilds stand, as the outline reads them: the
/// level field, the tag field (a record line's cross-reference, followed by its type) and the
/// value. A rebuild changes the value and writes the tags in capitals; what comes before the tag
/// field stays as written.
class WalkedLine {
public:
    WalkedLine(const LineOutline& outline, qsizetype index);

    /// The tag field; null for a line without a blank.
    QStringView tag() const { return tag_; }
    /// The tag after the cross-reference, else the tag field.
    QStringView ownTag() const { return ownTag_; }
    /// Whether the tag field is a cross-reference, closed or not, with a type after it.
    bool hasCrossReference() const { return hasCrossReference_; }

    /// The value of the line as it now stands (the value read of the line it was, as a rebuild
    /// left it); null when it has none.
    QStringView valueOf(QStringView now) const {
        return valueAt_ < 0 || now.size() < valueAt_ ? QStringView() : now.sliced(valueAt_);
    }
    qsizetype ownTagAt() const { return ownTagAt_; }

    /// The line with value after its tags, written in capitals, and one blank.
    QString rebuilt(QStringView now, QStringView value) const;
    /// The line without its value: up to its tags, written in capitals.
    QString withoutValue(QStringView now) const;
    /// The line with its value masked as rebuild hides it, all else as it stands.
    QString maskedValue(QStringView now, Rebuild rebuild) const;
    /// Whether the level field holds a text after the level and a TAB ("1<TAB>NOTE<TAB>Karl
    /// Meier" is level 1 with that text, the tag "Meier"): a text that no reader reads.
    bool hasLevelText() const { return levelTextAt_ >= 0; }
    /// The line with the text of its level field masked, all else as it stands.
    QString levelTextMasked(QStringView now) const;

private:
    QStringView tag_;
    QStringView ownTag_;
    bool hasCrossReference_ = false;
    qsizetype tagAt_ = 0;
    qsizetype ownTagAt_ = 0;
    qsizetype valueAt_ = -1;
    qsizetype levelTextAt_ = -1;
    qsizetype levelTextEnd_ = -1;
};

} // namespace kvr
