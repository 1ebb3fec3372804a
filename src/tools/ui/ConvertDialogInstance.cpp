#include "tools/ui/ConvertDialog.h"

#include <QPointer>

QWidget* ConvertDialogInstance() {
    static QPointer<ConvertDialog> window;
    // A window closed during a run waits hidden for its end; the next one is a new window.
    if (!window || window->closing())
        window = new ConvertDialog;
    return window;
}
