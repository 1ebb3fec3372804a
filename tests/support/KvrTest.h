#pragma once

#include <QObject>
#include <QString>
#include <QtTest>

#include <functional>
#include <memory>

namespace kvr::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

void registerTestClass(const char* name, TestFactory factory);

/// Path of a file of the shared GEDCOM corpus, relative to the corpus root.
QString corpusPath(const QString& relative);

/// Path of a file of the project's own test data, relative to tests/data.
QString dataPath(const QString& relative);

/// Path of a file of the project's source tree, relative to the project root.
QString sourcePath(const QString& relative);

template <typename T> struct Registrar {
    explicit Registrar(const char* name) {
        registerTestClass(name, [] { return std::unique_ptr<QObject>(new T); });
    }
};

} // namespace kvr::test

/// Registers a QObject test class with the folder's test executable; one line per class.
#define KVR_TEST(Class) static const kvr::test::Registrar<Class> kvrTestRegistrar_##Class(#Class);
