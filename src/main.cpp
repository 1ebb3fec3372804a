#include "app/ui/App.h"
#include "core/MemoryTuning.h"

#include <QMetaObject>

#include <csignal>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    kvr::tuneAllocator();
#ifdef SIGXFSZ
    // Past a file-size limit a write then fails with a notice instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    try {
        App app(argc, argv);
        app.Open();
        app.CreateDefaultWindow();
        const QStringList documents = app.arguments().mid(1);
        for (const QString& document : documents) {
            QMetaObject::invokeMethod(
                &app, [&app, document] { app.OpenDocument(document); }, Qt::QueuedConnection);
        }
        const int result = app.exec();
        app.Close();
        return result;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Kalvora could not start: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Kalvora could not start.\n");
    }
    return 1;
}
