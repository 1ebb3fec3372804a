#include "core/ui/ReportServices.h"

#include "core/ErrorKinds.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"
#include "core/ui/PlainText.h"
#include "core/ui/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace kvr::ui {

namespace {

void runNoticeDialog(const QString& text) {
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    setPlainTexts(box, text);
    const QString caption = kvr::textSource().LanguageString(entry::kOk);
    box.addButton(caption.isEmpty() ? QStringLiteral("OK") : caption, QMessageBox::AcceptRole);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

} // namespace

void showNoticeDialog(const QString& text) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread()) {
        runNoticeDialog(text);
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [text] {
            kvr::guarded(QStringLiteral("VariablenUndMethoden/Hinweis"),
                         [&] { runNoticeDialog(text); });
        },
        Qt::BlockingQueuedConnection);
}

void installReportServices() {
    WindowRegistry::instance();
    // The report may still run while the application object goes away; then these do nothing.
    ReportFrontEnd ends;
    ends.hideBehindFrontmost = [] {
        if (qApp)
            WindowRegistry::instance().hideBehindFrontmost();
    };
    ends.showHiddenWindows = [] {
        if (qApp)
            WindowRegistry::instance().showHidden();
    };
    ends.setClipboardText = [](const QString& text) {
        if (!qApp)
            return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            throw NilObjectException(QStringLiteral("No clipboard"));
        clipboard->setText(text);
    };
    ends.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    ends.quit = [] { QCoreApplication::quit(); };
    setReportFrontEnd(std::move(ends));
    VariablenUndMethoden::setNoticeHandler(&showNoticeDialog);
}

} // namespace kvr::ui
