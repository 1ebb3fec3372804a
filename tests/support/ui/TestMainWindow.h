#pragma once

#include "app/ui/Window1.h"
#include "WindowClosing.h"

#include <QPointer>
#include <QTimer>

namespace kvr::test {

/// The main window held by mainWindow, made on first use with its timer stopped.
inline Window1* mainWindowOnce(QPointer<Window1>& mainWindow) {
    if (!mainWindow) {
        mainWindow = Window1Instance();
        mainWindow->Timer1->stop();
    }
    return mainWindow;
}

/// Closes the main window held by mainWindow, if any, without a question about its changes.
inline void closeMainWindow(QPointer<Window1>& mainWindow) {
    if (!mainWindow)
        return;
    mainWindow->document().setContentsChanged(false);
    closeAndDelete(mainWindow);
}

} // namespace kvr::test
