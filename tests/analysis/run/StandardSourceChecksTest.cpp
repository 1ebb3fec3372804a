/*
 * Two source records with a repository record between them go through the standard checks under
 * both grammars. The messages are compared separately for sources and for the repository, which
 * keeps the result independent of how the threads interleave. The source messages are the same in
 * both rows, and 5.5.1 adds one message for the repository.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

class StandardSourceChecksTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    // The standard checks of a run check every SOUR and REPO record with its own context.
    void sourceAndRepositoryRecords_data() {
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QStringList>("repository");
        QTest::newRow("5.5") << false
                             << QStringList{"E371@R1@|#|Fehler|#|(Zeile 10) E240",
                                            "E371@R1@|#|Fehler|#|(Zeile 11) E536"};
        QTest::newRow("5.5.1") << true
                               << QStringList{"E371@R1@|#|Fehler|#|(Zeile 10) E240",
                                              "E371@R1@|#|Fehler|#|(Zeile 11) E536",
                                              "E371@R1@|#|Fehler|#|(Zeile 7) E283"};
    }
    void sourceAndRepositoryRecords() {
        QFETCH(bool, gedcom551);
        QFETCH(QStringList, repository);
        RunInput input;
        input.lines =
            QStringList{"0 HEAD",      "1 SOUR P",    "1 SUBM @U1@", "0 @S1@ SOUR", "1 TITL a",
                        "1 TITL b",    "0 @R1@ REPO", "1 PHON 1",    "1 RIN 1",     "1 RIN 2",
                        "0 @S2@ SOUR", "1 REPO @R1@", "1 DATA x",    "0 TRLR"};
        input.GEDCOM551 = gedcom551;
        auto run = runToEnd(input, RunChecks::standard());
        // The two record threads run side by side: each keeps the order of its own messages.
        QCOMPARE(messagesFrom(*run, {"E370@S1@", "E370@S2@"}),
                 QStringList({"E370@S1@|#|Fehler|#|(Zeile 6) E261",
                              "E370@S2@|#|Fehler|#|(Zeile 13) E256"}));
        QCOMPARE(messagesFrom(*run, {"E371@R1@"}), repository);
    }
};

KVR_TEST(StandardSourceChecksTest)
#include "StandardSourceChecksTest.moc"
