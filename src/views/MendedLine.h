#pragma once

#include "gedcom/LineOutline.h"

#include <QStringView>

#include <memory>
#include <optional>

namespace kvr {

/// A line of a file as the file reads mended, the one way the header and person views read a
/// line: a mistyped line with its level as the outline settled it, a line with the texts that
/// belong to it joined on to its value (each after one blank, LineOutline::mendedText). A text
/// is no line of its own, since it is a part of the line above it; nor is an index past the last
/// line.
class MendedLine {
public:
    MendedLine(const LineOutline& outline, qint64 index);

    /// Whether there is a line to read: a GEDCOM or mistyped line of the file.
    bool exists() const { return level_ >= 0; }
    /// The level, as settled; -1 where there is no line.
    qint64 level() const { return level_; }
    /// The tag field (a record line's cross-reference); null where there is none.
    QStringView tag() const { return exists() ? reading_->tag(index_) : QStringView(); }
    /// The text after the own tag (the type of a record line) and one blank; null where none
    /// follows.
    QStringView value() const { return exists() ? reading_->value(index_) : QStringView(); }
    /// Whether this is a line of level with tag: the tag field as a whole, case ignored.
    bool is(qint64 level, QStringView tag) const;
    /// The value of a line of level with tag that a blank follows (is); nothing for any other.
    std::optional<QStringView> valueOf(qint64 level, QStringView tag) const;

private:
    /// The outline that reads the line: the file's, or the outline of the mended line alone
    /// when texts are joined on to it.
    const LineOutline* reading_;
    std::shared_ptr<const LineOutline> joined_;
    qint64 index_;
    qint64 level_ = -1;
};

} // namespace kvr
