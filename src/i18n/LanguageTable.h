#pragma once

#include "core/TextSource.h"
#include "core/TextTable.h"

#include <QString>
#include <QStringList>

#include <mutex>

namespace kvr {

/// The interface texts of the current language and that language's name.
class LanguageTable final : public TextSource {
public:
    /// The name of the current language; set on the GUI thread.
    QString AktuelleSprache = QStringLiteral("English");

    /// The current text table; any thread may take a snapshot.
    TextTable LanguageStrings() const;
    /// Entry index of the current table ("" outside 0 to 1000).
    QString LanguageString(qsizetype index) const override;
    /// Publishes a new table (GUI thread); it is padded or cut to 1,001 slots.
    void setLanguageStrings(QStringList table);

private:
    mutable std::mutex languageMutex;
    TextTable languageStrings = emptyTextTable();
};

/// The table of the running program; the first call installs it as the text source of core.
LanguageTable& languageTable();

} // namespace kvr
