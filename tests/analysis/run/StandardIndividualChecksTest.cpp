/*
 * Runs with the standard checks are made over two corpus files, and the messages whose source is
 * an individual record are looked at. The small file has its exact messages listed. For the large
 * one the test builds its own index of the INDI records and checks that each message points into
 * the record it names. Both tests also expect a closing entry at the end of the message list.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"
#include "core/TextHelpers.h"
#include "findings/MessageSink.h"

#include <QHash>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

/// The messages of a run whose source is the context of an individual record ("E373@I1@").
QStringList individualMessages(AnalysisRun& run) {
    QStringList selected;
    for (const QString& message : messagesOf(run))
        if (message.startsWith(QStringLiteral("E373@")))
            selected.append(message);
    return selected;
}

} // namespace

class StandardIndividualChecksTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    void comprehensiveSample() {
        KVR_REQUIRE_CORPUS();
        RunInput input = corpusInput(QStringLiteral("gedcom-5.5.1/comprehensive.ged"));
        input.GEDCOM551 = true;
        auto run = runToEnd(input, RunChecks::standard());
        QCOMPARE(individualMessages(*run), (QStringList{"E373@I3@|#|Fehler|#|(Zeile 120) E181",
                                                        "E373@I3@|#|Fehler|#|(Zeile 121) E181"}));
        QCOMPARE(run->Meldung().entriesFrom(0).last().kind, MessageKind::Closing);
    }

    // Every message of an individual record check of the large file names a line of the
    // record its source names.
    void largeFileMessagesStayInTheirRecords() {
        KVR_REQUIRE_CORPUS();
        RunInput input = corpusInput(QStringLiteral("gedcom-5.5/pres2020.ged"));
        const QStringList lines = input.lines.toStringList();
        QHash<QString, std::pair<qint64, qint64>> records;
        qint64 open = -1;
        // The loop goes one step past the last line, so that a record still open at the end of the
        // file is entered too. The size is tested first, which keeps that extra step from reading
        // a line.
        for (qint64 i = 0; i <= lines.size(); ++i) {
            if (i < lines.size() && !lines[i].startsWith(u'0'))
                continue;
            // The range holds zero-based line indexes, from the record's opening line to the line
            // before the next level 0 line. Its key is the second field, such as "@I1@".
            if (open >= 0)
                records.insert(NthField(lines[open], u" ", 2), {open, i - 1});
            open = i < lines.size() && NthField(lines[i], u" ", 3) == u"INDI" ? i : -1;
        }
        // A repeated cross-reference would replace its earlier entry and lower this count, so the
        // number also shows that the keys are distinct.
        QCOMPARE(records.size(), 2322);

        auto run = runToEnd(input, RunChecks::standard());
        const QStringList messages = individualMessages(*run);
        // Without this check an empty list would let the loop below pass without testing anything.
        QVERIFY(!messages.isEmpty());
        for (const QString& message : messages) {
            const QString source = message.section(kMessageSeparator, 0, 0);
            const QString rest = message.section(kMessageSeparator, 2);
            QVERIFY2(rest.startsWith(QStringLiteral("(Zeile ")), qPrintable(message));
            // The number starts behind the seven characters of "(Zeile ". In "(Zeile 120)" the
            // bracket is at 10, so three characters are read and give 120.
            const qint64 line = rest.mid(7, rest.indexOf(u')') - 7).toLongLong();
            // Dropping the four characters of "E373" leaves the key, "@I1@". An unknown key gets
            // the range -1 to -1, which no line number can meet.
            const auto range = records.value(source.mid(4), {-1, -1});
            // Message lines count from 1 and the range from 0, hence the - 1. The lower bound is
            // strict, so a message on the record's opening line fails.
            QVERIFY2(line - 1 > range.first && line - 1 <= range.second, qPrintable(message));
        }
        QCOMPARE(run->Meldung().entriesFrom(0).last().kind, MessageKind::Closing);
    }
};

KVR_TEST(StandardIndividualChecksTest)
#include "StandardIndividualChecksTest.moc"
