#include "i18n/ui/LanguageServices.h"

#include "app/ui/ProgramWindows.h"
#include "core/ErrorKinds.h"

#include <QWidget>

namespace kvr::i18n {

namespace {

std::function<void()> closer(QWidget* (*accessor)()) {
    return [accessor] {
        if (QWidget* window = accessor())
            window->close();
    };
}

} // namespace

LanguageServices defaultLanguageServices() {
    LanguageServices services;
    services.menuItem = [](QStringView) -> QAction* { return nullptr; };
    services.flag = [](QStringView) { return QIcon(); };
    services.closeAnalyse = [] {};
    services.closePersonenliste = closer(PersonenlisteInstance);
    services.closeInfo = closer(infoInstance);
    services.closeSuchfenster = closer(SuchfensterInstance);
    return services;
}

LanguageServices& languageServices() {
    static LanguageServices services = defaultLanguageServices();
    return services;
}

QAction* requireMenuItem(QStringView name) {
    QAction* item = languageServices().menuItem ? languageServices().menuItem(name) : nullptr;
    if (!item)
        throw NilObjectException(QStringLiteral("The menu bar has no item ") + name.toString());
    return item;
}

QImage flagImage(QStringView code) {
    const QIcon icon = languageServices().flag ? languageServices().flag(code) : QIcon();
    const QList<QSize> sizes = icon.availableSizes();
    QImage image;
    if (!sizes.isEmpty())
        image = icon.pixmap(sizes.first(), 1.0).toImage();
    if (image.isNull())
        throw NilObjectException(QStringLiteral("The flag picture button_") + code.toString() +
                                 QStringLiteral(" cannot be loaded"));
    return image;
}

} // namespace kvr::i18n
