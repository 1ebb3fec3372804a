/*
 * Hands the person list a small wrapper round the person details window, so that the list needs no
 * InfoPerson itself. An accessor set beforehand takes precedence over InfoPerson::instance().
 */
#include "views/ui/PersonDetailsAccess.h"

#include "views/ui/InfoPerson.h"

#include <QPointer>

namespace {

class InfoPersonWindow : public PersonDetailsWindow {
public:
    explicit InfoPersonWindow(InfoPerson* window) : window_(window) {}

    void show() override {
        if (!window_)
            return;
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
    void Aufbauen(qint64 index) override {
        if (window_)
            window_->Aufbauen(index);
    }

private:
    // Becomes null when the window is destroyed; show() and Aufbauen() then do nothing, so a
    // wrapper may outlive its window.
    QPointer<InfoPerson> window_;
};

PersonDetailsAccessor& accessorInUse() {
    static PersonDetailsAccessor accessor;
    return accessor;
}

} // namespace

std::unique_ptr<PersonDetailsWindow> personDetailsWindow() {
    if (const PersonDetailsAccessor& accessor = accessorInUse())
        return accessor();
    InfoPerson* window = InfoPerson::instance();
    if (!window)
        return nullptr;
    return std::make_unique<InfoPersonWindow>(window);
}

void setPersonDetailsAccessor(PersonDetailsAccessor accessor) {
    accessorInUse() = std::move(accessor);
}
