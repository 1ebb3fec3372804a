#include "app/ui/Window1.h"

#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "i18n/CurrentText.h"
#include "views/ui/info.h"

void Window1::BevelButton2_Action() {
    kvr::guarded(QStringLiteral("BevelButton2/Action"), [&] {
        info* window = info::instance();
        showTool(window);
        window->setWindowTitle(kvr::currentText(kvr::entry::kAbout) + u' ' +
                               document_->Dateiname());
        window->showHeader(document_);
    });
}
