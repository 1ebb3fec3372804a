/*
 * Checks how documentPath turns a command argument into a local path: plain paths come back
 * unchanged, file URIs are decoded, and other schemes give no value. Each row states through its
 * local column whether a value is expected, and the path is compared only then.
 */
#include "KvrTest.h"

#include "app/DocumentPath.h"

class DocumentPathTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paths_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain path") << "/home/a/family.ged" << true << "/home/a/family.ged";
        QTest::newRow("relative path") << "data/sample.ged" << true << "data/sample.ged";
        // The "C:" must not be read as a URI scheme, or a Windows path would be refused like http.
        QTest::newRow("drive letter") << "C:\\Daten\\f.ged" << true << "C:\\Daten\\f.ged";
        QTest::newRow("file URI") << "file:///home/a/family.ged" << true << "/home/a/family.ged";
        QTest::newRow("file URI, encoded blank")
            << "file:///home/a/my%20family.ged" << true << "/home/a/my family.ged";
        QTest::newRow("FILE in capitals") << "FILE:///tmp/x.ged" << true << "/tmp/x.ged";
        QTest::newRow("http") << "http://example.org/family.ged" << false << "";
        QTest::newRow("https") << "https://example.org/family.ged" << false << "";
        QTest::newRow("ftp") << "ftp://example.org/family.ged" << false << "";
        // The scheme alone is not enough: with no path behind it the result is empty.
        QTest::newRow("file URI without path") << "file:" << false << "";
    }

    void paths() {
        QFETCH(QString, argument);
        QFETCH(bool, local);
        QFETCH(QString, path);
        const std::optional<QString> found = kvr::documentPath(argument);
        QCOMPARE(found.has_value(), local);
        // Reading an empty optional is undefined. The comparison above has already left the
        // function if a value was expected and is missing.
        if (local)
            QCOMPARE(*found, path);
    }
};

KVR_TEST(DocumentPathTest)
#include "DocumentPathTest.moc"
