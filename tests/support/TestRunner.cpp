#include "KvrTest.h"
#include "ThreadStarts.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

/// The file that lists the thread checker's groups of tests, a pattern of test names a line.
const char* const kThreadGroups = "scripts/tsan-groups.txt";

/// Whether the test named test is in a group of the thread checker: a pattern of the groups'
/// file matches its whole name.
bool inThreadGroup(const QString& test) {
    QFile groups(sourcePath(QString::fromLatin1(kThreadGroups)));
    if (!groups.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList patterns;
    while (!groups.atEnd()) {
        const QString line = QString::fromUtf8(groups.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#') && !line.startsWith(u'['))
            patterns.append(line);
    }
    const QRegularExpression grouped(QStringLiteral("^(%1)$").arg(patterns.join(u'|')));
    return grouped.isValid() && grouped.match(test).hasMatch();
}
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

    // "--kvr-class NAME" picks one class, "--kvr-folder FOLDER" names the tests FOLDER.CLASS
    // as CTest does; every other argument goes to Qt Test.
    std::string only;
    std::string folder;
    std::vector<char*> qtArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--kvr-class") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--kvr-folder") == 0 && i + 1 < argc)
            folder = argv[++i];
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
        const int threadsBefore = startedThreads();
        failures += QTest::qExec(object.get(), int(qtArgs.size()), qtArgs.data());
        // A class that starts a thread runs under the thread checker too.
        const std::string test = folder + '.' + name;
        if (!folder.empty() && startedThreads() > threadsBefore &&
            !inThreadGroup(QString::fromStdString(test))) {
            std::fprintf(stderr, "FAIL!  : %s starts threads and is in no group of %s\n",
                         test.c_str(), kThreadGroups);
            ++failures;
        }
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
