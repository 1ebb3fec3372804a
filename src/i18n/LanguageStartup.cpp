#include "i18n/LanguageStartup.h"

#include "core/ErrorReport.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageUi.h"

namespace kvr::i18n {

namespace {

class InstalledLanguageStartup final : public StartupLanguage {
public:
    bool controlKeyHeld() override { return languageUi()->controlKeyHeld(); }
    void showChooser() override { languageUi()->showChooser(); }
    /// A file that fails to load leaves the built-in texts, which the interface then shows
    /// whole, as a load does.
    void loadLanguageFile(const QString& path) override {
        if (!VariablenUndMethoden::LoadLanguageProperties(path, QString()))
            guarded(QStringLiteral("VariablenUndMethoden/LoadLanguageProperties"),
                    [] { languageUi()->applyInterface(); });
    }
};

} // namespace

StartupLanguage& languageStartup() {
    static InstalledLanguageStartup startup;
    return startup;
}

} // namespace kvr::i18n
