#pragma once

#include <QStringView>

namespace kvr {

/// The text after the first occurrence of a blank, tag and a blank in line (tag compared
/// ignoring case), up to the next such occurrence or the end of the line; empty when the
/// line has no such occurrence. It is field 2 of the line split at " " + tag + " ".
QStringView fieldAfterTag(QStringView line, QStringView tag);

/// Whether a text has the form of a cross-reference: "@" first and last, and not "@#" first.
bool hasReferenceForm(QStringView text);

} // namespace kvr
