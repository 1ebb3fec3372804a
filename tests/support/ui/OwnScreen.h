#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include "WorkWaits.h"

namespace kvr::test {

/// Set in a run of a test program on a screen of the test's own size.
inline constexpr const char* kOwnScreen = "KVR_OWN_SCREEN";

/// Whether this run of the test program is one on a screen of the test's own size.
inline bool onOwnScreen() {
    return qEnvironmentVariableIsSet(kOwnScreen);
}

/// Runs test function `function` of test class `testClass` of this test program for its data
/// row tag on the offscreen platform with one screen of size: its output, and whether it
/// passed. The function tells the two runs apart by onOwnScreen().
inline bool passesOnScreen(const QString& testClass, const QString& function, const QString& tag,
                           QSize size, QByteArray& output) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"own\", \"x\": 0, \"y\": 0, "
                                  "\"width\": %1, \"height\": %2}]}")
                       .arg(size.width())
                       .arg(size.height())
                       .toUtf8()) < 0)
        return false;
    file.close();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config);
    environment.insert(QString::fromLatin1(kOwnScreen), QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--kvr-class"), testClass, function + u':' + tag});
    const bool ended = run.waitForFinished(kWorkWaitMs);
    if (!ended)
        run.kill();
    run.waitForFinished();
    output = run.readAll();
    return ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

} // namespace kvr::test
