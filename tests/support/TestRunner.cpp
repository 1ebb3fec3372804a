#include "KvrTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace kvr::test {

namespace {
std::map<std::string, TestFactory>& registry() {
    static std::map<std::string, TestFactory> classes;
    return classes;
}

bool programSkipped = false;
} // namespace

void registerTestClass(const char* name, TestFactory factory) {
    registry()[name] = std::move(factory);
}

QString corpusPath(const QString& relative) {
    return QStringLiteral(KVR_CORPUS_DIR) + QLatin1Char('/') + relative;
}

QStringList corpusGedcomFiles() {
    const QString root = corpusPath(QString());
    QStringList files;
    QDirIterator walk(root, {QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        files.append(QDir(root).relativeFilePath(walk.next()));
    files.sort();
    return files;
}

QString corpusSkipReason() {
    const QString folder = QStringLiteral(KVR_CORPUS_DIR);
    if (QFileInfo(folder).isDir())
        return {};
    programSkipped = true;
    return QStringLiteral("corpus folder not found: ") + folder;
}

QString missingFileSkipReason(const QString& path) {
    if (QFileInfo(path).isFile())
        return {};
    programSkipped = true;
    return QStringLiteral("file not found: ") + path;
}

QString dataPath(const QString& relative) {
    return QStringLiteral(KVR_TEST_DATA_DIR) + QLatin1Char('/') + relative;
}

QString sourcePath(const QString& relative) {
    return QStringLiteral(KVR_SOURCE_DIR) + QLatin1Char('/') + relative;
}

int runRegisteredTests(int argc, char** argv, const ApplicationFactory& makeApplication) {
    // "--kvr-list" prints the names of the registered classes, one a line, for the build.
    if (argc == 2 && std::strcmp(argv[1], "--kvr-list") == 0) {
        for (const auto& entry : registry())
            std::printf("%s\n", entry.first.c_str());
        return 0;
    }
    QStandardPaths::setTestModeEnabled(true);
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);

    // "--kvr-class NAME" picks one class; every other argument goes to Qt Test.
    std::string only;
    std::vector<char*> qtArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--kvr-class") == 0 && i + 1 < argc)
            only = argv[++i];
        else
            qtArgs.push_back(argv[i]);
    }

    int failures = 0;
    bool found = only.empty();
    for (auto& [name, factory] : registry()) {
        if (!only.empty() && name != only)
            continue;
        found = true;
        auto object = factory();
        failures += QTest::qExec(object.get(), int(qtArgs.size()), qtArgs.data());
    }
    if (!found) {
        std::fprintf(stderr, "No test class named %s\n", only.c_str());
        return 1;
    }
    if (failures > 0)
        return 1;
    return programSkipped ? KVR_SKIP_EXIT_CODE : 0;
}

} // namespace kvr::test
