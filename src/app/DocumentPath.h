#pragma once

#include <QString>

#include <optional>

namespace kvr {

/// The local path a document argument names: a "file:" URI as its local file, any other text
/// that is not of the form "scheme://…" as given. Nothing for a URI of another scheme
/// (http://, ftp://, …) or a file URI without a local path: such documents are never fetched.
std::optional<QString> documentPath(const QString& argument);

} // namespace kvr
