#pragma once

#include "core/TextHelpers.h"
#include "gedcom/LineOutline.h"
#include "tools/AnonymiseRules.h"
#include "tools/ChosenTexts.h"
#include "tools/WalkedLine.h"

#include <QStringView>

#include <initializer_list>

namespace kvr {

inline bool sameNoCase(QStringView a, QStringView b) {
    return a.size() == b.size() && EqualsNoCase(a, b);
}

/// The line an anonymisation's walk looks at, as the passes before left it.
struct WalkStep {
    qsizetype index;
    qint64 level;
    qsizetype parent;
    QStringView line;
    const WalkedLine& fields;

    QStringView value() const { return fields.valueOf(line); }
    bool isTag(QStringView tag) const { return sameNoCase(fields.tag(), tag); }
};

/// Where a line of the walk stands, as the rules ask it (Stands): its parent's tag or record
/// type, the header, the exporting program's SOUR; every answer read from the outline of the
/// walk's lines.
class RulePlaces {
public:
    explicit RulePlaces(const LineOutline& outline)
        : outline_(outline), header_(outline.headerLine()) {}

    /// Whether rule's place fits the line; texts are the texts its pass chose.
    bool stands(const AnonymiseRule& rule, const WalkStep& step, const ChosenTexts& texts) const;
    /// Whether the line is a record line or one with a cross-reference: its text after its type
    /// is no value a row names.
    bool isRecordForm(const WalkStep& step) const;
    bool parentTagIs(const WalkStep& step, std::initializer_list<QStringView> tags) const;

private:
    bool inHeader(qsizetype index) const;
    bool isHeaderSource(qsizetype index) const;
    bool parentRecordIs(const WalkStep& step, std::initializer_list<QStringView> types) const;

    const LineOutline& outline_;
    /// The header's record line; -1 in a file without one.
    const qsizetype header_;
};

} // namespace kvr
