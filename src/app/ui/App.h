#pragma once

#include <QApplication>
#include <QDateTime>

/// The application object: one instance for the whole run.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);

    /// The moment the program was built (UTC).
    QDateTime BuildDate() const;

    /// Delivers an event; an exception that would cross the event loop goes to the error
    /// report instead.
    bool notify(QObject* receiver, QEvent* event) override;
};

/// The application object, or null before it exists.
App* AppInstance();
