#include "app/ui/App.h"

#include "app/ui/MainWindowLinks.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramLanguageServices.h"
#include "app/ui/ProgramPictures.h"
#include "app/ui/Window1.h"
#include "core/Beep.h"
#include "core/BuildInfo.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"
#include "core/SharedThreadPool.h"
#include "core/StartShortage.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"
#include "core/ui/ReportServices.h"
#include "core/ui/WindowRegistry.h"
#include "gedcom/decoding/AnselTables.h"
#include "gedcom/Document.h"
#include "help/ui/ProgramLogo.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageStartup.h"
#include "i18n/ui/LanguageDialogs.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/PreferencesFile.h"
#include "preferences/PreferencesLoad.h"

#include <QAccessible>
#include <QFileOpenEvent>
#include <QPointer>

App::App(int& argc, char** argv)
    : QApplication(argc, argv), document_(std::make_shared<kvr::Document>()) {
    setApplicationName(QStringLiteral("Kalvora"));
    setOrganizationName(QStringLiteral("KVR"));
    // A chooser shown at start must not end the program; the main window's close quits.
    setQuitOnLastWindowClosed(false);

    const kvr::ProgramVersion version = kvr::programVersion();
    MajorVersion = version.major;
    MinorVersion = version.minor;
    BugVersion = version.bug;
    ShortVersion = QString::number(version.major);
    LongVersion = QStringLiteral("Kalvora team");
    PackageInfo = QStringLiteral("Kalvora");
    setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion));

    kvr::ui::installReportServices();
    kvr::i18n::installLanguageUi();
    installMainWindowLinks();
    kvr::i18n::languageServices() = programLanguageServices();
    kvr::setBeepHandler(&QApplication::beep);

    pictures_ = std::make_unique<ProgramPictures>();
    kvr::help::setProgramLogoSource([] { return Pictures().ProgramLogo(); });
    menuBar_ = std::make_unique<MenuBar1>();
    InstallMenuHandlers(*menuBar_, *this);
}

App::~App() {
    // A main window left open goes first: it stops and waits for a load still running.
    // Deleting it deletes the windows it owns too.
    for (const QPointer<QWidget>& window : kvr::ui::guardedTopLevelWidgets()) {
        if (auto* main = qobject_cast<Window1*>(window.data()))
            delete main;
    }
    menuBar_.reset();
    pictures_.reset();
    kvr::ui::dropShortageNotice();
}

void App::Open() {
    VariablenUndMethoden::LanguageStringsBelegen();
    VariablenUndMethoden::VorgabenSetzen();
    VariablenUndMethoden::ANSELCodesBelegen();
    VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
}

void App::CreateDefaultWindow() {
    connectLoads(Window1Instance());
}

bool App::StartWithRoom() {
    // Qt waits without end for the bus connection's thread, which the accessibility bridge asks
    // for at the first text a widget shows, where it cannot start: asked for here, it takes the
    // place one of ours has just left. Painting waits for the pool's threads: without one of
    // them, no window may show, not even a notice.
    const bool busThreadStarts = kvr::threadCanStart();
    if (busThreadStarts)
        QAccessible::isActive();
    const kvr::PoolStart pool = busThreadStarts ? kvr::startSharedPoolForLife() : kvr::PoolStart{};
    // The end of the application waits for every thread the pool counts, one it could not start
    // too: the process ends here instead.
    if (pool.threadLost)
        kvr::endForStartShortage(kvr::Shortage::Threads);
    if (pool.kept == 0) {
        kvr::sayStartShortage(kvr::roomToStart() ? kvr::Shortage::Threads : kvr::Shortage::Memory);
        return false;
    }
    Open();
    CreateDefaultWindow();
    if (kvr::roomToStart()) {
        kvr::ui::prepareShortageNotice();
        kvr::keepShortageReserve();
        return true;
    }
    kvr::sayStartShortage();
    VariablenUndMethoden::Hinweis(
        kvr::textSource().LanguageString(kvr::entry::kCannotStartOutOfMemory));
    return false;
}

void App::Close() {
    if (closed_)
        return;
    closed_ = true;
    VariablenUndMethoden::Preferencessichern();
}

bool App::event(QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        const auto* open = static_cast<QFileOpenEvent*>(event);
        OpenDocument(open->url().isLocalFile() ? open->file() : open->url().toString());
        return true;
    }
    return QApplication::event(event);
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

std::shared_ptr<kvr::Document> programDocument() {
    if (const App* app = AppInstance())
        return app->document();
    static const auto document = std::make_shared<kvr::Document>();
    return document;
}
