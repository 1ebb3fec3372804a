#include "app/ui/ProgramLanguageServices.h"

#include "analysis/ui/Analyse.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramPictures.h"
#include "search/ui/Suchfenster.h"
#include "views/ui/info.h"
#include "views/ui/Personenliste.h"

#include <QWidget>

namespace {

std::function<void()> closer(QWidget* (*accessor)()) {
    return [accessor] {
        if (QWidget* window = accessor())
            window->close();
    };
}

QIcon programFlag(QStringView code) {
    using Getter = const QIcon& (ProgramPictures::*)();
    static const std::pair<QStringView, Getter> kFlags[] = {
        {u"de", &ProgramPictures::button_de}, {u"tr", &ProgramPictures::button_tr},
        {u"us", &ProgramPictures::button_us}, {u"es", &ProgramPictures::button_es},
        {u"fr", &ProgramPictures::button_fr}, {u"it", &ProgramPictures::button_it},
        {u"nl", &ProgramPictures::button_nl}, {u"pl", &ProgramPictures::button_pl},
        {u"pt", &ProgramPictures::button_pt}, {u"ru", &ProgramPictures::button_ru},
    };
    for (const auto& [flagCode, getter] : kFlags) {
        if (flagCode == code)
            return (Pictures().*getter)();
    }
    return QIcon();
}

} // namespace

kvr::i18n::LanguageServices programLanguageServices() {
    kvr::i18n::LanguageServices services;
    services.menuItem = [](QStringView name) { return MenuBar1Instance()->item(name); };
    services.flag = programFlag;
    services.closeAnalyse = [] {
        if (kvr::ResultsWindow* window = openAnalyse())
            window->close();
    };
    services.closePersonenliste = closer(PersonenlisteInstance);
    services.closeInfo = closer(infoInstance);
    services.closeSuchfenster = closer(SuchfensterInstance);
    return services;
}
