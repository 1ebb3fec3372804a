#pragma once

#include "core/RoomHold.h"

#include <QString>

namespace kvr::ui {

/// Installs the windowing side of the error report (window hiding, clipboard, mail link, quit)
/// and the notice dialog behind Hinweis. Call once the application object exists.
void installReportServices();

/// Shows text in the notice dialog on the GUI thread, in front of the window it blocks, and
/// returns when it has been closed; from another thread it waits for the GUI thread. Where the
/// room for its widgets cannot be had, the text is shown in the shortage's notice built at start
/// while that is free; else a shortage is told instead.
void showNoticeDialog(const QString& text);

/// The room a notice's widgets take: held by a job while it can still fail, so that the notice
/// that tells what it did can be shown. Throws std::bad_alloc when it cannot be had.
RoomHold noticeRoom();

/// Builds the notice of a shortage before it is needed, so that showing it makes no widget.
/// Call on the GUI thread, beside keeping the shortage reserve.
void prepareShortageNotice();
/// Deletes the notice of a shortage; call before the application object goes.
void dropShortageNotice();

} // namespace kvr::ui
