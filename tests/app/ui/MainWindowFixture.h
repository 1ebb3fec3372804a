#pragma once

#include "app/ui/Window1.h"
#include "core/Beep.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "gedcom/LoadSignals.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/Settings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QSemaphore>

#include <atomic>

namespace kvr::test {

/// The start of a main-window test class: its folders under root, the German texts, the
/// default preferences, no notice shown and no beep, no analysis started by a load.
inline void quietMainWindowTests(const QString& root) {
    kvr::Folders::setRoot(root);
    VariablenUndMethoden::LanguageStringsBelegen();
    VariablenUndMethoden::VorgabenSetzen();
    VariablenUndMethoden::setNoticeHandler([](const QString&) {});
    kvr::setBeepHandler([] {});
    kvr::editSettings([](kvr::Settings& state) { state.AnalyseAutostart = false; });
}

/// Closes window, if any, without the unsaved-changes question and deletes it.
inline void closeWithoutQuestion(const QPointer<Window1>& window) {
    if (window) {
        window->document().setContentsChanged(false);
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// Makes the encoding question of window hold the load's worker until release is released,
/// then cancel; asked is set when the question comes.
inline void holdAtEncodingQuestion(Window1& window, QSemaphore& release, std::atomic<bool>& asked) {
    window.askEncoding = [&release, &asked](const QRect&) {
        asked = true;
        release.acquire();
        kvr::loadSignals().EncodingAbfrageAbbruch = true;
    };
}

} // namespace kvr::test
