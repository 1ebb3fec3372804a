#pragma once

#include "gedcom/LineForm.h"

#include <QByteArrayView>
#include <QStringView>

// How the lines around a line settle what it is, in file order: the level of a mistyped line,
// whether a look-alike of a level inside a wrapped text is a line at all, and whether a text
// continues the value above it. The outline (LineOutline) settles every line of a file by this
// rule, over UTF-16 text; the encoding search settles the header's undecoded lines by it, over
// bytes.
namespace kvr {

/// A line with a level as the settling reads it.
template <typename View> struct LevelledLine {
    /// The level, as settled for a mistyped line.
    qint64 level = 0;
    /// The tag field; null when the line has no blank.
    View tag;
    /// The text after the tag field and one blank; null when no blank follows the tag field.
    View rest;

    /// The cross-reference: the tag field where it is a pointer and a blank follows it; null
    /// otherwise.
    View xref() const { return !rest.isNull() && detail::isPointerField(tag) ? tag : View(); }
    /// The own tag: the field after the cross-reference, else the tag field.
    View ownTag() const;
    /// The text after the own tag and one blank; null when none follows.
    View value() const;
};

/// A mistyped line as the settling reads it.
template <typename View> struct MistypedLine {
    /// The level its first field shows.
    qint64 shown = 0;
    View tag;
    /// As LevelledLine::rest.
    View rest;
    /// Whether its level is written on to its tag ("1NAME", "0@I2@ INDI").
    bool glued = false;
};

/// Whether line holds free text that a text below it continues: a note, a place, a name, an
/// address line, a user tag's value, a NOTE record's text, SOUR outside the header; never a
/// pointer. inHeader tells that its record is the header.
template <typename View> bool holdsFreeText(const LevelledLine<View>& line, bool inHeader);

/// The level of the mistyped line, settled by the lines around it: above is the nearest line
/// above it with a level (null when none), whose record is the header where inHeader is set;
/// below is the nearest GEDCOM line below it, mistyped lines and texts passed over (null when
/// none). The level it shows where that is a valid place (at most one deeper than the line
/// above; level 0 only for a record line that no line deeper than 1 follows, the header and
/// the trailer, which always have it), else that of the line below less one, else that of the
/// line below, where either is valid. Inside a wrapped text (the line above is a NOTE, CONT,
/// CONC or TEXT line that holds free text) a look-alike of a level must be confirmed by what
/// follows: a sub-line other than CONT and CONC, or a value of its tag's own form (a date, a
/// sex, a pointer). -1 where the line is a text.
template <typename View>
qint64 settledLevel(const MistypedLine<View>& line, const LevelledLine<View>* above, bool inHeader,
                    const LevelledLine<View>* below);

/// Where the settling walk stands: the nearest line above with a level, the record it is in and
/// the header (the first line of level 0 whose tag is HEAD); -1 where there is none yet.
struct SettleWalk {
    qsizetype above = -1;
    qsizetype record = -1;
    qsizetype header = -1;

    /// Whether the record of the line above is the header; so are the lines before any record.
    bool inHeader() const { return record == header; }
    /// Takes the line at index, of level, as the line above the next; isHead (asked only for a
    /// line of level 0 before the header) tells whether its tag is HEAD, case ignored.
    template <typename IsHead> void reached(qsizetype index, qint64 level, IsHead isHead) {
        above = index;
        if (level != 0)
            return;
        record = index;
        if (header < 0 && isHead())
            header = index;
    }
};

extern template struct LevelledLine<QStringView>;
extern template struct LevelledLine<QByteArrayView>;
extern template bool holdsFreeText(const LevelledLine<QStringView>&, bool);
extern template bool holdsFreeText(const LevelledLine<QByteArrayView>&, bool);
extern template qint64 settledLevel(const MistypedLine<QStringView>&,
                                    const LevelledLine<QStringView>*, bool,
                                    const LevelledLine<QStringView>*);
extern template qint64 settledLevel(const MistypedLine<QByteArrayView>&,
                                    const LevelledLine<QByteArrayView>*, bool,
                                    const LevelledLine<QByteArrayView>*);

} // namespace kvr
