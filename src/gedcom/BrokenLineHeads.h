#pragma once

#include "gedcom/GedcomLine.h"

#include <QStringView>

#include <optional>

// The lines a broken line takes with it. A line without a level number that still reads as a
// GEDCOM line whose level was mistyped ("l BIRT", "O @I2@ INDI", a full-width "０ @U1@ SUBM",
// "-1 SOUR") evidently heads the lines below it that are deeper than the level it stands for:
// they are its sub-lines, not those of the line above it, and every reader passes over them
// with it. A record line so broken heads the lines up to the next line of level 0.
namespace kvr {

/// The level a line without a level number stands for when it evidently is a GEDCOM line with a
/// mistyped level: its first field a level written with a look-alike of a digit ("O", "o", "l",
/// "I", "|", a digit of another script) or with a stray "-" before it or a punctuation mark after
/// it, and its second field a tag in capitals or, for a record line (level 0), a pointer.
/// Nothing for a wrapped text ("Ambassador", "1. Ehe", "O Tannenbaum") and for a GEDCOM line.
std::optional<qint64> brokenLineLevel(QStringView line);

/// Tells, line after line in file order, whether a reader passes a line over: a line without a
/// level number, or a line that such a line heads (brokenLineLevel). A line of level 0 is never
/// passed over, so a reader may begin at one with a new object. A CONT or CONC line right below
/// a broken line continues the value above it, and ends what the broken line would head.
class BrokenLineHeads {
public:
    /// Whether the line after the lines asked about before it is passed over.
    bool passesOver(QStringView line) { return passesOver(line, readLevel(line), {}); }
    /// passesOver for a line whose level is read already; tag is the line's tag (lineTag), read
    /// from the line when it is null.
    bool passesOver(QStringView line, LevelReading level, QStringView tag) {
        // The common case, a GEDCOM line with no broken line in force, is decided here.
        if (level.isNumber && !head_)
            return false;
        return passesOverNear(line, level, tag);
    }
    /// Whether a broken line heads the lines that follow now.
    bool heading() const { return head_.has_value(); }

private:
    /// passesOver of a line without a level number or of one below a broken line.
    bool passesOverNear(QStringView line, LevelReading level, QStringView tag);

    /// The level the broken line in force stands for: the lines deeper than it are its own.
    std::optional<qint64> head_;
    /// Whether the line asked about last was the broken line that set head_.
    bool justSet_ = false;
};

} // namespace kvr
