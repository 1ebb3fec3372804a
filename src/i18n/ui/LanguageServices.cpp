#include "i18n/ui/LanguageServices.h"

#include "core/ErrorKinds.h"

namespace kvr::i18n {

LanguageServices& languageServices() {
    static LanguageServices services;
    return services;
}

QAction* requireMenuItem(MenuItem item) {
    QAction* action = languageServices().menuItem ? languageServices().menuItem(item) : nullptr;
    if (!action)
        throw NilObjectException(QStringLiteral("The menu bar has no item ") +
                                 menuItemName(item).toString());
    return action;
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
