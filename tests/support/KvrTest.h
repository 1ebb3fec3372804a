#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "WorkWaits.h"

#include <functional>
#include <memory>

namespace kvr::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

void registerTestClass(const char* name, TestFactory factory);

/// Makes the application object the tests run under.
using ApplicationFactory = std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;

/// The body of a test program's main(): "--kvr-list" prints the registered classes, one a
/// line; otherwise the registered classes run ("--kvr-class NAME" picks one, every other
/// argument goes to Qt Test) under the application object that makeApplication makes, with
/// the standard paths in test mode. With "--kvr-folder FOLDER", as CTest runs it, a class that
/// starts a thread fails unless its test FOLDER.CLASS is in a group of scripts/tsan-groups.txt.
/// Returns the program's exit code.
int runRegisteredTests(int argc, char** argv, const ApplicationFactory& makeApplication);

/// Path of a file of the shared GEDCOM corpus, relative to the corpus root.
QString corpusPath(const QString& relative);

/// The corpus's GEDCOM files, relative to its root, in a fixed order (none without the corpus).
QStringList corpusGedcomFiles();

/// Empty when the corpus folder exists; otherwise the reason to skip a test, naming the folder.
/// Asking for a reason marks the test program as skipped: without a failure it ends with
/// KVR_SKIP_EXIT_CODE, which CTest reports as a skip.
QString corpusSkipReason();

/// Empty when the file at path exists; otherwise the reason to skip a test, naming the file,
/// and the test program is marked as skipped as by corpusSkipReason.
QString missingFileSkipReason(const QString& path);

/// Path of a file of the tests' own fixtures, relative to tests/data.
QString dataPath(const QString& relative);

/// Path of a file of the project's source tree, relative to the project root.
QString sourcePath(const QString& relative);

template <typename T> struct Registrar {
    explicit Registrar(const char* name) {
        registerTestClass(name, [] { return std::unique_ptr<QObject>(new T); });
    }
};

} // namespace kvr::test

/// Skips the current test function when the corpus folder is missing; in a _data function it
/// skips the whole table.
#define KVR_REQUIRE_CORPUS()                                                                       \
    do {                                                                                           \
        const QString kvrSkipReason = kvr::test::corpusSkipReason();                               \
        if (!kvrSkipReason.isEmpty())                                                              \
            QSKIP(qPrintable(kvrSkipReason));                                                      \
    } while (false)

/// Skips the current test function when the file at path is missing; in a _data function it
/// skips the whole table.
#define KVR_REQUIRE_FILE(path)                                                                     \
    do {                                                                                           \
        const QString kvrSkipReason = kvr::test::missingFileSkipReason(path);                      \
        if (!kvrSkipReason.isEmpty())                                                              \
            QSKIP(qPrintable(kvrSkipReason));                                                      \
    } while (false)

/// Registers a QObject test class with the folder's test executable; one line per class.
#define KVR_TEST(Class) static const kvr::test::Registrar<Class> kvrTestRegistrar_##Class(#Class);
