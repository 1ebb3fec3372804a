/*
 * A small GEDCOM text with deliberate errors goes through a whole run with the standard checks,
 * and the messages are then picked out by their source. Each error sits on a known line, so the
 * expected number shows which line was blamed. The folder root is moved to a temporary directory
 * before the first run.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

class StandardFamilyChecksTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    // The standard checks of a run check every FAM, SUBN and SUBM record with its context:
    // the family's cross-reference with its "@" signs, the others' without them.
    void familySubmissionAndSubmitterRecords() {
        RunInput input;
        input.lines =
            QStringList{"0 HEAD",      "1 SOUR P", "1 SUBM @U1@", "0 @F1@ FAM",  "1 HUSB @I1",
                        "1 NCHI 1",    "1 NCHI 2", "0 @B1@ SUBN", "1 RIN 1",     "1 RIN 2",
                        "0 @B2@ SUBN", "1 ANCE 1", "1 ANCE 2",    "0 @U1@ SUBM", "1 PHON 1",
                        "0 @U2@ SUBM", "1 NAME b", "1 NAME c",    "0 TRLR"};
        input.GEDCOM551 = true;
        auto run = runToEnd(input, RunChecks::standard());
        QCOMPARE(messagesFrom(*run, {"E374@F1@"}),
                 QStringList(
                     {"E374@F1@|#|Fehler|#|(Zeile 5) E186", "E374@F1@|#|Fehler|#|(Zeile 7) E190"}));
        QCOMPARE(messagesFrom(*run, {"E369@B1@", "E369@B2@"}),
                 QStringList({"E369@B1@|#|Fehler|#|(Zeile 10) E267",
                              "E369@B2@|#|Fehler|#|(Zeile 13) E267"}));
        QCOMPARE(messagesFrom(*run, {"E367@U1@", "E367@U2@"}),
                 QStringList({"E367@U1@|#|Fehler|#|(Zeile 14) E536",
                              "E367@U1@|#|Fehler|#|(Zeile 14) E284",
                              "E367@U2@|#|Fehler|#|(Zeile 18) E268"}));
    }
};

KVR_TEST(StandardFamilyChecksTest)
#include "StandardFamilyChecksTest.moc"
