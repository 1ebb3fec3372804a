/*
 * Runs whole analyses on corpus files and compares what they report. Each test builds a RunInput,
 * lets runToEnd carry it through and then reads the messages of the finished run. The small files
 * check the findings from a few sources, a changed file checks the handling of a level jump, and a
 * large one checks that the error counts agree.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"
#include "i18n/GermanTexts.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {
// Passed to messagesFrom to narrow the comparison to these sources. The expected rows begin with
// E297 or E308, and none expects a message from E299.
const QStringList kDriverSources = {"E297", "E299", "E308"};
}

class CorpusRunTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    // Runs once before the tests, so that the folders lie under the temporary directory by the
    // time an analysis starts.
    void initTestCase() { Folders::setRoot(folders.path()); }

    void preChecksOnCorpusFiles_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        // A message reads source, kind and text, parted by "|#|". The texts here are numbers such
        // as E64, so these rows do not depend on any wording.
        QTest::newRow("missing header")
            << "malformed/missing-header.ged" << 0 << QStringList{"E297|#|Fehler|#|E64"};
        QTest::newRow("UTF-8 with mark under a release")
            << "encoding/utf8-bom.ged" << 2 << QStringList{};
        // This row and the next use the same file and differ in the release alone: E538 is
        // expected under release 1 and not under 0.
        QTest::newRow("UTF-8 without mark under a release")
            << "encoding/utf8-unicode.ged" << 1 << QStringList{"E297|#|Fehler|#|(Zeile 1) E538"};
        QTest::newRow("UTF-8 without mark, no release")
            << "encoding/utf8-unicode.ged" << 0 << QStringList{};
        QTest::newRow("UTF-16 without CHAR line") << "encoding/utf16le.ged" << 1 << QStringList{};
        QTest::newRow("ANSI") << "encoding/ansi-cp1252-ftm17.ged" << 0
                              << QStringList{"E308|#|Fehler|#|(Zeile 11) E314"};
        QTest::newRow("ANSEL whose header note speaks of characters")
            << "encoding/ansel-lf.ged" << 0 << QStringList{};
        QTest::newRow("IBM WINDOWS")
            << "encoding/ibm-windows-easytree.ged" << 0
            << QStringList{"E308|#|Fehler|#|(Zeile 10) E315 (IBM WINDOWS)"};
    }
    void preChecksOnCorpusFiles() {
        QFETCH(QString, file);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        RunInput input = corpusInput(file);
        input.GEDCOM_L_Release = release;
        auto run = runToEnd(input);
        QCOMPARE(messagesFrom(*run, kDriverSources), expected);
        QCOMPARE(run->Meldung().entriesFrom(0).last().kind, MessageKind::Closing);
    }

    // A level jump after a leaf hides no line below the leaf, and every finding of a record
    // carries its one title, the cross-reference with its "@" signs.
    void leafBeforeJumpOnCorpusFile() {
        KVR_REQUIRE_CORPUS();
        QFile file(corpusPath(QStringLiteral("gedcom-7.0/maximal70.ged")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArrayList lines = file.readAll().split('\n');
        QCOMPARE(lines.at(65), QByteArray("3 AGE 25y"));
        lines.insert(66, "5 ZZQ x");
        auto run = runToEnd(germanRunInput(lines.join('\n'), true, 0), RunChecks::standard());
        const QStringList messages = messagesOf(*run);
        QVERIFY(
            messages.contains(QStringLiteral("Fehler in FAM-Record @F1@|#|Fehler|#|(Zeile 66) "
                                             "Das Kennzeichen AGE erlaubt keine Unterstruktur.")));
        QStringList titles;
        for (const QString& message : messages) {
            // The first field of a message is its title. Each distinct one is collected once, so a
            // finding titled in another way would show up as a third entry.
            const QString source = message.section(kMessageSeparator, 0, 0);
            if (source.startsWith(QStringLiteral("Fehler in OBJE-Record")) &&
                !titles.contains(source))
                titles.append(source);
        }
        // Sorted so that the order in which the records reported does not matter.
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("Fehler in OBJE-Record @O1@"),
                                      QStringLiteral("Fehler in OBJE-Record @O2@")}));
    }

    void largeFileEndToEnd() {
        KVR_REQUIRE_CORPUS();
        RunInput input = corpusInput(QStringLiteral("gedcom-5.5/pres2020.ged"));
        QStringList texts(kTextTableSize);
        i18n::writeGermanTexts(texts);
        // The last message is compared with German text 62 below, so the run needs the German
        // table.
        input.LanguageStrings = std::make_shared<const QStringList>(texts);
        // Shared ownership keeps the counter alive for as long as a callback holds it, and the
        // atomic allows calls from several threads.
        auto calls = std::make_shared<std::atomic<int>>(0);
        RunChecks checks = RunChecks::standard();
        // Replaces the INDI check by one that reports nothing and counts its calls. The outer
        // function receives the run and returns the callback that is then called with the details
        // of a record.
        checks.records[int(RecordType::INDI)] = [calls](AnalysisRun&) {
            return [calls](qint64, qint64, const QString&) { ++*calls; };
        };
        auto run = runToEnd(input, checks);
        QCOMPARE(calls->load(), 2322);
        const QList<Message> entries = run->Meldung().entriesFrom(0);
        qsizetype errors = 0;
        for (const Message& entry : entries)
            errors += entry.severity == Severity::Error ? 1 : 0;
        QCOMPARE(entries.last().kind, MessageKind::Closing);
        // The run's own counter has to match the number of entries with severity Error.
        QCOMPARE(run->AnalyseReady.load(), errors);
        // The closing message has neither source nor kind, hence the two separators in a row. With
        // 3 errors, its text is number 62 with "<VAR1>" replaced by 3.
        QCOMPARE(run->Meldung().fetchFrom(0).last(),
                 QStringLiteral("|#||#|") + i18n::germanText(62).replace(QStringLiteral("<VAR1>"),
                                                                         QString::number(errors)));
        QVERIFY(run->allReady());
    }
};

KVR_TEST(CorpusRunTest)
#include "CorpusRunTest.moc"
