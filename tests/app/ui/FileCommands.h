#pragma once

#include "app/ui/ProgramCommands.h"
#include "app/ui/Window1.h"
#include "i18n/LanguageTable.h"
#include "i18n/ui/InterfaceStage.h"

#include <QUrl>

namespace kvr::test {

/// The commands that read, save or drop a main window's lines, as the menus and the window give
/// them.
enum class FileCommand { Open, Reload, Drop, Language, Close, Save, SaveAs, Quit };

/// Runs command on window; a drop drops path, the language change applies German.
inline void runFileCommand(FileCommand command, Window1& window, const QString& path = {}) {
    ProgramCommands commands;
    switch (command) {
    case FileCommand::Open:
        commands._Ablageoeffnen_Action();
        break;
    case FileCommand::Reload:
        commands._AblageNeuladen_Action();
        break;
    case FileCommand::Drop:
        window.Event_DropObject({QUrl::fromLocalFile(path)});
        break;
    case FileCommand::Language:
        kvr::languageTable().AktuelleSprache = QStringLiteral("Deutsch");
        kvr::i18n::applyLanguageToInterface();
        break;
    case FileCommand::Close:
        window.close();
        break;
    case FileCommand::Save:
        commands._FileSichern_Action();
        break;
    case FileCommand::SaveAs:
        commands._AblageSichernals_Action();
        break;
    case FileCommand::Quit:
        commands.Quit();
        break;
    }
}

} // namespace kvr::test
