/*
 * Holds the installed language interface behind a mutex and hands out shared ownership, so an
 * interface in use outlives its replacement.
 */
#include "i18n/LanguageUi.h"

#include <mutex>

namespace kvr::i18n {

namespace {

class SilentLanguageUi : public LanguageUi {
public:
    void showChooser() override {}
    bool askUpdate(const UpdateQuestion&) override { return false; }
    void applyInterface() override {}
};

std::mutex uiMutex;
std::shared_ptr<LanguageUi> installedUi;

} // namespace

void setLanguageUi(std::shared_ptr<LanguageUi> ui) {
    std::lock_guard lock(uiMutex);
    installedUi = std::move(ui);
}

std::shared_ptr<LanguageUi> languageUi() {
    std::lock_guard lock(uiMutex);
    if (!installedUi)
        installedUi = std::make_shared<SilentLanguageUi>();
    return installedUi;
}

} // namespace kvr::i18n
