#pragma once

#include "tools/AnonymiseRules.h"

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace kvr {

/// The parts joined into one text, its room taken once.
QString joined(std::initializer_list<QStringView> parts);

/// text with each letter, digit and other character beyond ASCII replaced (capitals by "X",
/// digits by "0", the others by "x", a surrogate pair by one "x"); blanks, tabs, control
/// characters and ASCII signs stay, so a line keeps its fields, its length and the findings
/// about its form.
QString masked(QStringView text);

/// text with every character but blanks and TABs replaced (capitals by "X", the others by "x", a
/// surrogate pair by one "x"): words of letters only, which read as a text on a line of their own
/// and, joined on to a value, add no sign to it ("/", "@") nor a digit.
QString maskedWords(QStringView text);

/// A name text masked as rebuild hides a name: of a whole name the given name masks all but the
/// part from the first "/" to the second, the surname that part (all of a name without "/"); any
/// other rebuild masks all.
QString maskedName(Rebuild rebuild, QStringView value);

/// A text that stands on a line of its own (one that belongs to the line above it), masked so
/// that it still reads as a text: where its masked form would read as a GEDCOM line ("1900 zog
/// er" masked to a level 0), its digits become "x". firstLine tells that it is a
/// file's first line.
QString maskedTextLine(QStringView text, bool firstLine);

} // namespace kvr
