#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace kvr::test {

/// Runs handle on the modal message box that the next call shows, from inside its event loop;
/// nothing happens when no such box shows.
inline void onNextQuestion(QObject* context, std::function<void(QMessageBox*)> handle) {
    QTimer::singleShot(0, context, [handle = std::move(handle)] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            handle(box);
    });
}

} // namespace kvr::test
