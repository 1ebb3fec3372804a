#include "app/ui/Window1.h"

#include "app/LoadingProgress.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/TimerTick.h"
#include "help/ui/HinweisGEDCOM_L.h"
#include "i18n/LanguageTable.h"
#include "preferences/ui/WindowGeometry.h"
#include "search/ui/Suchfenster.h"
#include "tools/ui/ConvertDialog.h"
#include "views/ui/Personenliste.h"

#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

/// True when document has at least four lines, the least a file has.
bool fileLoaded(const kvr::Document& document) {
    return document.lineCount() >= 4;
}

} // namespace

void Window1::Timer1_Action() {
    const QPointer<Window1> self(this);
    const bool ticked =
        kvr::guardedHeartbeat(*Timer1, QStringLiteral("Window1/Timer1/Action"), [&] {
            if (PagePanel1->currentIndex() == 1) {
                int value = kvr::loadingBarValue(ProgressBar1->value(), ProgressBar1Value, faktor);
                if (ProgressBar1->maximum() > ProgressBar1->minimum())
                    value = std::clamp(value, ProgressBar1->minimum(), ProgressBar1->maximum());
                ProgressBar1->setValue(value);
            }
            // A tick that comes while a notice of an earlier one is open only moves the bar.
            if (noticesShowing_)
                return;
            noticesShowing_ = true;
            const auto done = qScopeGuard([this] { noticesShowing_ = false; });
            // A text leaves the queue only after its notice was closed; the last one brings
            // back the windows that the reports hid.
            while (const std::optional<QString> text = kvr::nextQueuedErrorText()) {
                VariablenUndMethoden::Hinweis(*text);
                kvr::dropShownErrorText();
            }
        });
    // The timer is the window's heartbeat: it goes on once the failure's notice is closed, and
    // a failure that lasts is not shown again.
    if (!ticked && self)
        self->Timer1->start();
}

void Window1::showTool(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

void Window1::BevelButton1_Action() {
    showTool(HinweisGEDCOM_LInstance());
}

void Window1::BevelButton3_Action() {
    StartAnalyse();
}

void Window1::BevelButton4_Action() {
    kvr::guarded(QStringLiteral("Window1/BevelButton4/Action"),
                 [&] { showTool(ConvertDialogInstance()); });
}

void Window1::BevelButton5_Action() {
    if (!typingTakenIn())
        return;
    kvr::guarded(QStringLiteral("Window1/BevelButton5/Action"), [&] {
        if (!fileLoaded(*document_)) {
            VariablenUndMethoden::Hinweis(
                kvr::languageTable().LanguageString(kvr::entry::kNoGedcomFile));
            return;
        }
        QWidget* personList = Personenliste::requested();
        if (!personList)
            return;
        showTool(personList);
        const QRect rect = personList->geometry();
        kvr::keepWindowOnScreens(personList,
                                 QRect(rect.left(), geometry().top(), rect.width(), rect.height()));
    });
}

void Window1::BevelButton6_Action() {
    kvr::guarded(QStringLiteral("Window1/BevelButton6/Action"), [&] {
        if (!fileLoaded(*document_)) {
            VariablenUndMethoden::Hinweis(
                kvr::languageTable().LanguageString(kvr::entry::kNoGedcomFile));
            return;
        }
        showTool(SuchfensterInstance());
    });
}
