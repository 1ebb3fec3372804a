#include "app/ui/Window1.h"

#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "i18n/CurrentText.h"
#include "views/ui/info.h"

void Window1::BevelButton2_Action() {
    if (!typingTakenIn())
        return;
    kvr::guarded(QStringLiteral("BevelButton2/Action"), [&] {
        info* window = info::instance();
        showTool(window);
        // Without a file shown (the welcome text) the title is the word alone.
        const QString fileName = document_->Dateiname();
        const QString about = kvr::currentText(kvr::entry::kAbout);
        window->setWindowTitle(fileName.isEmpty() ? about : about + u' ' + fileName);
        window->showHeader(document_);
    });
}
