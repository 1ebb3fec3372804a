#pragma once

#include <QByteArray>

namespace kvr::bench {

/// A valid GEDCOM file made of copies of source: the header, submitter and submission records
/// once, every other record once per copy, the trailer once at the end. In copy k every
/// cross-reference identifier that is not the submitter's or the submission's gets k times P
/// added to its number (the prefix kept), P being the smallest power of ten above the largest
/// number of any identifier, so the copies are disjoint. Only pointers change: the second field
/// of a level-0 line and a value that is exactly "@...@"; any other "@" stays. Line ends are
/// kept as the source has them.
QByteArray buildCopies(const QByteArray& source, qint64 copies);

/// The number of copies whose result reaches targetBytes (at least 1).
qint64 copiesForSize(const QByteArray& source, qint64 targetBytes);

} // namespace kvr::bench
