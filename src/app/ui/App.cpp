#include "app/ui/App.h"

#include "core/Beep.h"
#include "i18n/ui/LanguageDialogs.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kalvora"));
    setOrganizationName(QStringLiteral("KVR"));
    kvr::i18n::installLanguageUi();
    kvr::setBeepHandler(&QApplication::beep);
}

QDateTime App::BuildDate() const {
    return QDateTime::fromString(QStringLiteral(KVR_BUILD_DATE), Qt::ISODate);
}

App* AppInstance() {
    return qobject_cast<App*>(QCoreApplication::instance());
}
