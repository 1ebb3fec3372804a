// kvr-fuzz-replay TARGET PATH…: runs every file given, or found in a given folder, through the
// fuzz target's entry function in the normal build, as the fuzzer would; exits non-zero (the
// target aborts) on the first input that fails, 1 when it found no input, 2 on wrong arguments.

#include "FuzzTarget.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

QStringList inputFiles(const QString& path) {
    QStringList files;
    if (QFileInfo(path).isDir()) {
        QDirIterator walk(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext())
            files.append(walk.next());
        std::sort(files.begin(), files.end());
    } else if (QFileInfo::exists(path)) {
        files.append(path);
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kvr-fuzz-replay TARGET [FILE|FOLDER]...\n");
        return 2;
    }
    const kvr::fuzz::Body body = kvr::fuzz::targetNamed(argv[1]);
    if (!body) {
        std::fprintf(stderr, "kvr-fuzz-replay: no target %s\n", argv[1]);
        return 2;
    }
    int appArgc = 1;
    kvr::fuzz::initialize(appArgc, argv);
    int replayed = 0;
    for (int i = 2; i < argc; ++i) {
        for (const QString& path : inputFiles(QString::fromLocal8Bit(argv[i]))) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "kvr-fuzz-replay: cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(path));
            kvr::fuzz::runInput(body, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                std::size_t(bytes.size()));
            ++replayed;
        }
    }
    std::printf("%s: %d inputs replayed\n", argv[1], replayed);
    if (replayed == 0) {
        std::fprintf(stderr, "kvr-fuzz-replay: no input for %s\n", argv[1]);
        return 1;
    }
    return 0;
}
