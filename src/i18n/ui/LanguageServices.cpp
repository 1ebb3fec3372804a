#include "i18n/ui/LanguageServices.h"

#include "core/ErrorKinds.h"

namespace kvr::i18n {

LanguageServices& languageServices() {
    static LanguageServices services;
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
