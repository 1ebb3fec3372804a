// kvr-convert: runs the batch conversion to UTF-8 without windows, as the conversion window's run
// does: the files of SOURCE (the .ged files, with --subfolders those of its subfolders too, with
// the window's default options) converted into TARGET. Prints the protocol, the wall time of the
// collection and of the run, and the peak memory. Exit codes: 0 done, 1 a file could not be read
// or written, 2 arguments.

#include "core/MemoryTuning.h"
#include "i18n/GermanTexts.h"
#include "ProcessMemory.h"
#include "tools/ConversionRun.h"
#include "tools/FileCollection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

int usage(const QString& problem) {
    QTextStream(stderr) << "kvr-convert: " << problem << "\n"
                        << "usage: kvr-convert SOURCE TARGET [--subfolders]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    kvr::tuneAllocator();
    QCoreApplication app(argc, argv);
    QStringList folders;
    kvr::ConversionOptions options;
    for (const QString& arg : app.arguments().mid(1)) {
        if (arg == u"--subfolders")
            options.subfolders = true;
        else if (!arg.startsWith(u"--") && folders.size() < 2)
            folders.append(arg);
        else
            return usage(QStringLiteral("unknown argument %1").arg(arg));
    }
    if (folders.size() < 2)
        return usage(QStringLiteral("give the source and the target folder"));
    for (const QString& folder : std::as_const(folders))
        if (!QFileInfo(folder).isDir())
            return usage(QStringLiteral("%1 is no folder").arg(folder));
    VariablenUndMethoden::LanguageStringsBelegen();

    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    const kvr::CollectedFiles files = kvr::DateienZusammensuchen(folders.at(0), options);
    const double collectSeconds = double(timer.nsecsElapsed()) / 1e9;

    int failures = 0;
    kvr::RunHooks hooks;
    hooks.file.protocol = [&out](const QString& line) { out << line << '\n'; };
    hooks.file.failed = [&failures] { ++failures; };
    timer.restart();
    const qint64 saved = kvr::runConversion(files, {folders.at(0), folders.at(1)}, options, hooks);
    const double runSeconds = double(timer.nsecsElapsed()) / 1e9;

    out << QStringLiteral("files      %1, %2 saved, %3 failed\n")
               .arg(files.files.size())
               .arg(saved)
               .arg(failures);
    out << QStringLiteral("collect    %1 s\n").arg(collectSeconds, 0, 'f', 3);
    out << QStringLiteral("convert    %1 s\n").arg(runSeconds, 0, 'f', 3);
    out << QStringLiteral("peak       %1 kB\n").arg(kvr::bench::peakMemoryKb());
    return failures > 0 ? 1 : 0;
}
