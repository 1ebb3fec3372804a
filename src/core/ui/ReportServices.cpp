#include "core/ui/ReportServices.h"

#include "core/EndSignals.h"
#include "core/ErrorKinds.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/PostedCalls.h"
#include "core/RoomHold.h"
#include "core/StartThread.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"
#include "core/ui/PlainText.h"
#include "core/ui/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QWindow>

#include <new>

namespace kvr::ui {

namespace {

/// What a notice's widgets take, held where a shortage can still be told instead.
constexpr std::size_t kNoticeRoom = std::size_t(4) << 20;

/// The shortage notice, built at start so that showing it makes no widget.
QPointer<QMessageBox> shortageBox;

void prepareNoticeBox(QMessageBox& box) {
    box.setIcon(QMessageBox::Warning);
    box.setWindowModality(Qt::ApplicationModal);
}

void setOkCaption(QMessageBox& box) {
    const QString caption = kvr::textSource().LanguageString(entry::kOk);
    QAbstractButton* ok = box.buttons().isEmpty() ? nullptr : box.buttons().first();
    if (ok)
        ok->setText(caption.isEmpty() ? QStringLiteral("OK") : caption);
    else
        box.addButton(caption.isEmpty() ? QStringLiteral("OK") : caption, QMessageBox::AcceptRole);
}

/// Shows box in front of the window it blocks and waits until it is closed or deleted, or
/// until an end signal comes, after which nobody is left to close it.
void runInFront(QMessageBox* box) {
    const QPointer<QMessageBox> alive(box);
    const QMetaObject::Connection ending = kvr::whenEndSignalled(box, [box] { box->reject(); });
    const auto forget = qScopeGuard([ending] { QObject::disconnect(ending); });
    box->show();
    box->raise();
    box->activateWindow();
    if (alive)
        box->exec();
}

void showInShortageBox(const QString& text) {
    QMessageBox* box = shortageBox;
    setPlainTexts(*box, text);
    setOkCaption(*box);
    // Kept in front of the window it blocks without becoming that window's child.
    QWidget* blocked = blockedWindow();
    if (box->windowHandle())
        box->windowHandle()->setTransientParent(blocked ? blocked->windowHandle() : nullptr);
    runInFront(box);
}

void runNoticeDialog(const QString& text) {
    try {
        noticeRoom().release();
    } catch (const std::bad_alloc&) {
        // No room for a new dialog: the notice built at start shows the text, while it is free.
        if (!shortageBox || shortageBox->isVisible())
            throw;
        showInShortageBox(text);
        return;
    }
    // A child of the window it blocks, so that the window manager keeps it above that window;
    // it goes with that window.
    const QPointer<QMessageBox> box = new QMessageBox(blockedWindow());
    const auto remove = qScopeGuard([&box] { delete box.data(); });
    prepareNoticeBox(*box);
    setPlainTexts(*box, text);
    setOkCaption(*box);
    runInFront(box);
}

void runShortageNotice(const QString& text) {
    if (!shortageBox || shortageBox->isVisible())
        runNoticeDialog(text);
    else
        showInShortageBox(text);
}

/// Runs show on the GUI thread; from another thread it waits for the GUI thread.
void onGuiThreadWaiting(void (*show)(const QString&), const QString& text) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (kvr::onStartThread()) {
        show(text);
        return;
    }
    kvr::runOnApplicationWaiting([show, text] {
        kvr::guarded(QStringLiteral("VariablenUndMethoden/Hinweis"), [&] { show(text); });
    });
}

} // namespace

RoomHold noticeRoom() {
    return RoomHold(kNoticeRoom);
}

void prepareShortageNotice() {
    if (shortageBox)
        return;
    shortageBox = new QMessageBox();
    prepareNoticeBox(*shortageBox);
    setOkCaption(*shortageBox);
    shortageBox->setText(kvr::textSource().LanguageString(entry::kJobOutOfMemory));
    shortageBox->ensurePolished();
    shortageBox->winId();
}

void dropShortageNotice() {
    delete shortageBox.data();
}

void showNoticeDialog(const QString& text) {
    onGuiThreadWaiting(&runNoticeDialog, text);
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
    VariablenUndMethoden::setShortageNoticeHandler(
        [](const QString& text) { onGuiThreadWaiting(&runShortageNotice, text); });
}

} // namespace kvr::ui
