#pragma once

#include <QString>

namespace kvr::ui {

/// Installs the windowing side of the error report (window hiding, clipboard, mail link, quit)
/// and the notice dialog behind Hinweis. Call once the application object exists.
void installReportServices();

/// Shows text in the notice dialog on the GUI thread and returns when it has been closed; from
/// another thread it waits for the GUI thread.
void showNoticeDialog(const QString& text);

} // namespace kvr::ui
