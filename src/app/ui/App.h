#pragma once

#include "app/ui/ProgramCommands.h"

#include <QApplication>
#include <QStringList>

#include <memory>

class MenuBar1;
class ProgramPictures;

namespace kvr {
class Document;
} // namespace kvr

/// The application object: one instance for the whole run. Creating it sets the version data,
/// builds the menu bar and binds the menu commands; Open fills the texts, the defaults and the
/// preferences before any window exists; Close writes the preferences at the end.
class App : public QApplication, public ProgramCommands {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // Version data of the build.
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int StageCode = 0;
    int NonReleaseVersion = 0;
    QString ShortVersion;
    QString LongVersion;
    QString PackageInfo;

    /// The start: the built-in texts, the defaults, then the preferences and the language.
    void Open();
    /// Opens the main window (or finds the open one).
    void CreateDefaultWindow();
    /// Starts the threads Qt paints with, then Open and CreateDefaultWindow, then keeps the
    /// shortage reserve. False, after saying so on standard error and, where a window can paint,
    /// in a notice, when memory is too short for the program to run, or the system starts not
    /// one thread for painting (then on standard error alone).
    bool StartWithRoom();
    /// The end: writes the preferences, once.
    void Close();

    MenuBar1& menuBar() { return *menuBar_; }
    /// The document the windows show: the loaded file or the welcome text. It outlives every
    /// main window: the welcome text goes into it before a main window opens, and the next main
    /// window shows it.
    const std::shared_ptr<kvr::Document>& document() const { return document_; }
    ProgramPictures& pictures() { return *pictures_; }

    /// Delivers an event; an exception that would cross the event loop goes to the error
    /// report instead.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    std::shared_ptr<kvr::Document> document_;
    std::unique_ptr<ProgramPictures> pictures_;
    std::unique_ptr<MenuBar1> menuBar_;
    bool closed_ = false;
};

/// The application object, or null before it exists.
App* AppInstance();

/// The application object's document; a process-wide one while there is none (the window tests).
std::shared_ptr<kvr::Document> programDocument();
