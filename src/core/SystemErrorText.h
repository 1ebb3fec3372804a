#pragma once

#include <QString>

namespace kvr {

/// The reason a system error number stands for, as the user reads it: the common ones (no
/// permission, no space, not found, a folder, a name too long, a read-only file system, a file
/// too large) in the interface language, any other in the system's own words.
QString systemErrorText(int error);

/// systemErrorText(error), a colon and the path in the system's form: "No space left on the
/// disk: /x.ged".
QString systemErrorAt(int error, const QString& path);

/// The reason for a path that names something other than a regular file, with the path: a
/// folder's as systemErrorAt(EISDIR, path), a device's, pipe's or socket's "No regular file: /x".
QString noRegularFileAt(const QString& path, bool folder);

} // namespace kvr
