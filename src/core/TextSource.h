#pragma once

#include <QString>
#include <QtGlobal>

namespace kvr {

/// Where the code of core reads the interface texts without knowing who keeps them; the
/// language table installs itself as the source when it is first used.
class TextSource {
public:
    virtual ~TextSource() = default;
    /// Entry index of the current table ("" outside 0 to 1000).
    virtual QString LanguageString(qsizetype index) const = 0;
};

/// Installs source (null for none); the source outlives every reader.
void installTextSource(const TextSource* source);

/// The installed source; while none is installed, one whose every entry is "".
const TextSource& textSource();

} // namespace kvr
