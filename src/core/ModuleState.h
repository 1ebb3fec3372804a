#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Datensatz;

namespace VariablenUndMethoden {

/// The loaded file, written on the GUI thread; the analysis threads work on snapshots. It has
/// no owner of its own yet: the main window, the results window's repairs and the language
/// chooser's welcome text all read and edit it here.
struct ModuleState {
    QStringList GEDCOMzeilen;
    /// GEDCOMzeilen hold a GEDCOM file read completely (not the welcome text): only then do
    /// Save and Save as write them.
    bool ZeilenSindDatei = false;
    /// Person summaries from index 1; element 0 is a placeholder that holds no person.
    QList<std::shared_ptr<Datensatz>> Personendaten{nullptr};
    QString Zeilenende;
};

/// The one state object.
ModuleState& State();

} // namespace VariablenUndMethoden
