#include "KvrTest.h"

#include "app/ui/MainWindowLinks.h"

#include <QApplication>

// The main() of a test program of windows: the tests run under a QApplication, on the offscreen
// platform unless QT_QPA_PLATFORM names another, with the main window's side of the interfaces
// installed, as the application object installs it.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return kvr::test::runRegisteredTests(argc, argv, [](int& count, char** arguments) {
        auto application = std::make_unique<QApplication>(count, arguments);
        installMainWindowLinks();
        return application;
    });
}
