#pragma once

namespace kvr {

class Document;

/// Whether document's lines are a file read completely, which replace-all and the repairs may
/// edit; if they are not (the welcome text), the notice that no GEDCOM file is loaded.
bool linesAreFileOrNotice(const Document& document);

} // namespace kvr
