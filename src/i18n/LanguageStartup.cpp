#include "i18n/LanguageStartup.h"

#include "i18n/LanguageFile.h"
#include "i18n/LanguageUi.h"

namespace kvr::i18n {

namespace {

class InstalledLanguageStartup final : public StartupLanguage {
public:
    bool controlKeyHeld() override { return languageUi()->controlKeyHeld(); }
    void showChooser() override { languageUi()->showChooser(); }
    void loadLanguageFile(const QString& path) override {
        VariablenUndMethoden::LoadLanguageProperties(path, QString());
    }
};

} // namespace

StartupLanguage& languageStartup() {
    static InstalledLanguageStartup startup;
    return startup;
}

} // namespace kvr::i18n
