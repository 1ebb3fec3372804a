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
    // Short of memory a picture's image or pixmap comes out null without an exception.
    return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.first(), 1.0).toImage();
}

} // namespace kvr::i18n
