/*
 * One text with a note and a multimedia record, each holding a repeated entry, is run through the
 * standard checks under both grammars. The note must give the same message either way, while the
 * messages for the multimedia record depend on the GEDCOM551 flag. Messages are picked by source,
 * so those from other checks do not matter here.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

class StandardMediaChecksTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    // The standard checks of a run check every NOTE record, and every OBJE record by the
    // grammar in force, each with its own context.
    void noteAndMultimediaRecords_data() {
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QStringList>("multimedia");
        const QString repeated = QStringLiteral(
            "E372@O1@|#|Fehler|#|(Zeile 10) Im <MULTIMEDIA_RECORD> ist die Angabe CHAN nur einmal "
            "zulässig.");
        QTest::newRow("5.5") << false
                             << QStringList{repeated, "E372@O1@|#|Fehler|#|(Zeile 11) E327",
                                            "E372@O1@|#|Fehler|#|(Zeile 11) E494"};
        QTest::newRow("5.5.1") << true
                               << QStringList{repeated, "E372@O1@|#|Fehler|#|(Zeile 7) E275"};
    }
    void noteAndMultimediaRecords() {
        QFETCH(bool, gedcom551);
        QFETCH(QStringList, multimedia);
        RunInput input;
        input.lines = QStringList{"0 HEAD",
                                  "1 SOUR P",
                                  "1 SUBM @U1@",
                                  "0 @N1@ NOTE text",
                                  "1 RIN 1",
                                  "1 RIN 2",
                                  "0 @O1@ OBJE",
                                  "1 CHAN",
                                  "2 DATE 1 JAN 2000",
                                  "1 CHAN",
                                  "2 DATE 1 JAN 2000",
                                  "0 TRLR"};
        // The grammar is chosen on the input, before the run starts.
        input.GEDCOM551 = gedcom551;
        auto run = runToEnd(input, RunChecks::standard());
        QCOMPARE(messagesFrom(*run, {"E366@N1@"}),
                 QStringList{"E366@N1@|#|Fehler|#|(Zeile 6) E245"});
        QCOMPARE(messagesFrom(*run, {"E372@O1@"}), multimedia);
    }
};

KVR_TEST(StandardMediaChecksTest)
#include "StandardMediaChecksTest.moc"
