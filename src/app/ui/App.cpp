#include "app/ui/App.h"

#include "app/DocumentPath.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramPictures.h"
#include "app/ui/ProgramWindows.h"
#include "app/ui/Window1.h"
#include "core/Beep.h"
#include "core/BuildInfo.h"
#include "core/ErrorReport.h"
#include "core/ModuleState.h"
#include "core/Notice.h"
#include "core/PreferenceDefaults.h"
#include "core/PreferencesFile.h"
#include "core/PreferencesLoad.h"
#include "core/ui/ReportServices.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageUi.h"
#include "i18n/ui/LanguageDialogs.h"

#include <QAction>
#include <QFileOpenEvent>

using VariablenUndMethoden::State;

namespace {

void showWindow(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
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
    setApplicationVersion(QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(
        BugVersion));

    kvr::ui::installReportServices();
    kvr::i18n::installLanguageUi();
    kvr::setBeepHandler(&QApplication::beep);

    pictures_ = std::make_unique<ProgramPictures>();
    menuBar_ = std::make_unique<MenuBar1>();
    InstallMenuHandlers(*menuBar_, *this);
}

App::~App() {
    menuBar_.reset();
    pictures_.reset();
}

QDateTime App::BuildDate() const {
    return kvr::buildDate();
}

void App::Open() {
    VariablenUndMethoden::LanguageStringsBelegen();
    VariablenUndMethoden::VorgabenSetzen();
    VariablenUndMethoden::Preferencesladen();
}

void App::CreateDefaultWindow() {
    Window1* window = Window1Instance();
    connect(window, &Window1::LoadFinished, this, &App::openNextDocument, Qt::UniqueConnection);
}

void App::OpenDocument(const QString& document) {
    Window1* window = Window1Instance();
    connect(window, &Window1::LoadFinished, this, &App::openNextDocument, Qt::UniqueConnection);
    showWindow(window);
    if (window->Loading()) {
        pendingDocuments_.append(document);
        return;
    }
    const std::optional<QString> path = kvr::documentPath(document);
    if (!path || path->isEmpty()) {
        VariablenUndMethoden::Hinweis(State().LanguageString(598));
        return;
    }
    window->Oeffnen(*path);
}

void App::openNextDocument() {
    if (!pendingDocuments_.isEmpty())
        OpenDocument(pendingDocuments_.takeFirst());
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

bool App::_Ablageoeffnen_Action() {
    Window1Instance()->Oeffnen(QString());
    return true;
}

bool App::_FileSichern_Action() {
    Window1* window = Window1Instance();
    if (window->Sichern(QString()))
        window->ContentsChanged = false;
    return true;
}

bool App::_AblageSichernals_Action() {
    Window1* window = Window1Instance();
    if (window->Sichern(window->Dateiname))
        window->ContentsChanged = false;
    return true;
}

bool App::_about_Action() {
    showWindow(AboutWindowInstance());
    return true;
}

bool App::_BearbeitenEinstellungen_Action() {
    showWindow(EinstellungenInstance());
    return true;
}

bool App::_BearbeitenSuchen_Action() {
    showWindow(SuchfensterInstance());
    return true;
}

bool App::_BearbeitenWeitersuchen_Action() {
    // Find next belongs to the search, which the program does not have yet.
    return true;
}

bool App::_Language_Action() {
    kvr::i18n::languageUi()->showChooser();
    return false;
}

bool App::_AblageNeuladen_Action() {
    return kvr::guarded(QStringLiteral("App/MenuHandlers/AblageNeuladen"), [] {
        Window1* window = Window1Instance();
        if (!window->Datei.isEmpty())
            window->Oeffnen(window->Datei);
    });
}

bool App::_AblageAnonymisieren_Action() {
    showWindow(AnonymisierenInstance());
    return true;
}

void App::EnableMenuItems() {
    if (QAction* item = ProgramMenu::AblageAnonymisieren())
        item->setText(State().LanguageString(597));
}

void App::Quit() {
    quitting_ = true;
    closeAllWindows();
    // A window that refused to close keeps the program running.
    for (QWidget* window : topLevelWidgets()) {
        if (window->isVisible()) {
            quitting_ = false;
            return;
        }
    }
    quit();
}

App* AppInstance() {
    return qobject_cast<App*>(QCoreApplication::instance());
}
