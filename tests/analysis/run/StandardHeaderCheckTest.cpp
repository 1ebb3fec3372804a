/*
 * Whole runs over very short texts show that the messages about the header come first in the list,
 * in a fixed order. Only the start of the list is compared, so later checks may add messages
 * without breaking the test.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

class StandardHeaderCheckTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    void headerCheckOpensTheMessageList_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("character set and missing entries")
            << QStringList{"0 HEAD", "1 CHAR ANSI", "0 TRLR"}
            << QStringList{"E308|#|Fehler|#|(Zeile 2) E314", "E473|#|Fehler|#|E479",
                           "E473|#|Fehler|#|E481", "E308|#|Fehler|#|(Zeile 2) E314"};
        QTest::newRow("no header record")
            << QStringList{"0 @I1@ INDI", "0 TRLR"}
            << QStringList{"E473|#|Fehler|#|E479", "E473|#|Fehler|#|E480", "E473|#|Fehler|#|E481",
                           "E297|#|Fehler|#|E64"};
    }
    void headerCheckOpensTheMessageList() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, first);
        auto run = runToEnd(lines, RunChecks::standard());
        // If the run gives fewer messages than expected, mid returns a shorter list and the
        // comparison fails.
        QCOMPARE(messagesOf(*run).mid(0, first.size()), first);
    }
};

KVR_TEST(StandardHeaderCheckTest)
#include "StandardHeaderCheckTest.moc"
