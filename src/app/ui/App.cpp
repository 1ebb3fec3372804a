#include "app/ui/App.h"

#include "core/Beep.h"
#include "core/BuildInfo.h"
#include "core/ErrorReport.h"
#include "core/ui/ReportServices.h"
#include "i18n/ui/LanguageDialogs.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kalvora"));
    setOrganizationName(QStringLiteral("KVR"));
    kvr::ui::installReportServices();
    kvr::i18n::installLanguageUi();
    kvr::setBeepHandler(&QApplication::beep);
}

QDateTime App::BuildDate() const {
    return kvr::buildDate();
}

bool App::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        kvr::reportCurrentException(QStringLiteral("App/UnhandledException"));
        return false;
    }
}

App* AppInstance() {
    return qobject_cast<App*>(QCoreApplication::instance());
}
