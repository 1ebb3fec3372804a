#pragma once

#include <QString>
#include <QStringView>

namespace kvr {

/// Whether tag is, as a whole and without regard to case, a tag the program knows: one of the
/// grammars the checks read, one of the newer grammar, a record's type, or one a rule of the
/// anonymisation names.
bool isKnownTag(QStringView tag);

/// tag with its ASCII letters in capitals, its length kept.
QString inCapitals(QStringView tag);

/// Whether a line's own tag is a word of a text ("1 Karl Meier wohnte"): no user tag ("_"), no
/// cross-reference, and one the program does not know, nor would know once masked.
bool isTextTag(QStringView tag);

} // namespace kvr
