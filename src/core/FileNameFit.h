#pragma once

#include <QString>

namespace kvr {

/// The longest file name, in bytes of the local encoding, that the file system of folder takes;
/// the common limit of 255 when the system does not say.
qsizetype fileNameLimit(const QString& folder);

/// stem + ending, the stem shortened at its end by whole characters until the name takes at
/// most limit bytes in the local encoding; empty when ending alone takes more.
QString fittedFileName(const QString& stem, const QString& ending, qsizetype limit);

} // namespace kvr
