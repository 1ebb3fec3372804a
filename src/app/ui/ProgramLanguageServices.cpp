/*
 * Fills a table of callbacks through which the language code reaches the menu items, the flags and
 * the program's windows. Each callback looks up its target when it is called, so the table holds
 * no window and stays usable while windows come and go.
 */
#include "app/ui/ProgramLanguageServices.h"

#include "analysis/ui/Analyse.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramPictures.h"
#include "search/ui/Suchfenster.h"
#include "search/ui/ZeigeAlle.h"
#include "tools/ui/Anonymisieren.h"
#include "views/ui/info.h"
#include "views/ui/Personenliste.h"

#include <QWidget>

namespace {

// The returned function keeps the accessor, not a window; a null from the accessor means there is
// nothing to close.
std::function<void()> closer(QWidget* (*accessor)()) {
    return [accessor] {
        if (QWidget* window = accessor())
            window->close();
    };
}

} // namespace

kvr::i18n::LanguageServices programLanguageServices() {
    kvr::i18n::LanguageServices services;
    services.menuItem = [](kvr::MenuItem item) { return MenuBar1Instance()->item(item); };
    services.flag = [](QStringView code) { return Pictures().flag(code); };
    services.closeAnalyse = [] {
        if (kvr::ResultsWindow* window = openAnalyse())
            window->close();
    };
    services.closePersonenliste = closer(PersonenlisteInstance);
    services.closeInfo = closer(infoInstance);
    services.closeSuchfenster = closer(SuchfensterInstance);
    services.closeZeigeAlle = [] {
        if (ZeigeAlle* window = ZeigeAlle::openInstance())
            window->close();
    };
    services.closeAnonymisieren = [] {
        if (Anonymisieren* window = Anonymisieren::openInstance())
            window->close();
    };
    return services;
}
