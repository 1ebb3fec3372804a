#include "core/ResourceShortage.h"

#include "core/ErrorKinds.h"
#include "core/FlowLog.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <new>
#include <system_error>

namespace kvr {

namespace {

std::atomic<qint64> shortages = 0;
/// A shortage notice is queued or shown.
std::atomic<bool> noticePending = false;

void showShortageNotice() {
    VariablenUndMethoden::Hinweis(textSource().LanguageString(entry::kJobOutOfMemory));
    noticePending.store(false);
}

} // namespace

bool isResourceShortage(const std::exception_ptr& error) {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const OutOfMemoryException&) {
        return true;
    } catch (const std::system_error& failure) {
        return failure.code() == std::errc::resource_unavailable_try_again ||
               failure.code() == std::errc::not_enough_memory;
    } catch (...) {
        return false;
    }
}

void reportResourceShortage(const QString& label) {
    ++shortages;
    try {
        appendFlowLog(textSource().LanguageString(entry::kOutOfMemory) + QLatin1Char(' ') +
                      textSource().LanguageString(entry::kWordIn) + QStringLiteral(": ") + label);
    } catch (...) {
    }
    if (noticePending.exchange(true))
        return;
    try {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread())
            showShortageNotice();
        else
            QMetaObject::invokeMethod(app, &showShortageNotice, Qt::QueuedConnection);
    } catch (...) {
        noticePending.store(false);
    }
}

qint64 resourceShortageCount() {
    return shortages.load();
}

} // namespace kvr
