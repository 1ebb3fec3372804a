/*
 * Feeds the line checks with input no proper file contains and requires that the run ends with its
 * rows completed. Where the number of findings can be told beforehand it is compared too. The rows
 * of runsEnd use the UTF-8 flag and GEDCOM-L release 2.
 */
#include "KvrTest.h"
#include "LineCheckFixture.h"
#include "RunFixture.h"
#include "TextLinesOf.h"

#include "analysis/run/ThreadRows.h"
#include "core/Folders.h"
#include "gedcom/decoding/Utf8Decoder.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {
const int kLineCheckRows[] = {kRowAT_Zeichen, kRowEncoding, kRowIndividualTags, kRowNoData};
const QStringList kLineCheckTexts = {"E358", "E601", "E602", "E523", "E524", "E525",
                                     "E356", "E510", "E584", "E574", "E511", "E517"};

QStringList binaryLines() {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    QByteArray bytes("0 HEAD\n");
    for (int i = 0; i < 20000; ++i)
        bytes.append(char(random.bounded(256)));
    // The lossless decoder keeps invalid bytes, so they reach the checks instead of being dropped.
    return kvr::test::textLinesOf(decodeUtf8Lossless(bytes));
}
} // namespace

class LineChecksBadInputTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    void runsEnd_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("findings");
        const QString blanks(100000, u' ');
        // The length 12 is needed because the text contains NUL; without it fromUtf16 would stop
        // at the first one, after two characters.
        QTest::newRow("control characters and NUL")
            << QStringList{"0 HEAD", QString::fromUtf16(u"1 \0\u0001\u001F\t @@@ \0", 12)} << 4;
        // With -1 the findings are not counted, and the row tests just that the run ends.
        QTest::newRow("binary bytes") << binaryLines() << -1;
        QTest::newRow("lines of 100000 characters")
            << QStringList{"0 HEAD",
                           "1 NOTE " + QString(100000, u'@'),
                           "1" + blanks + "NOTE",
                           "1 NOTE x" + blanks + "NOTE" + blanks + "@",
                           "1 " + QString(100000, u'_'),
                           "0 @" + QString(100000, u'I') + " INDI"}
            << -1;
        // Numbers of 5000 digits fit no built-in integer type, so reading the level has to cope
        // with overflow.
        QTest::newRow("hostile level digits")
            << QStringList{"0 HEAD", QString(5000, u'9') + " X", "-" + QString(5000, u'9') + " Y",
                           QString(5000, u'9') + "." + QString(5000, u'9')}
            << -1;
        QTest::newRow("no trailer") << QStringList{"0 HEAD", "1 GEDC", "2 VERS 5.5.1"} << 0;
    }
    void runsEnd() {
        QFETCH(QStringList, lines);
        QFETCH(int, findings);
        auto run = runLines(lines, true, 2);
        QVERIFY(run->finished());
        // Each row has to be marked ready, and its PB entry must no longer be set.
        for (int row : kLineCheckRows) {
            QVERIFY2(run->readyFlag(row).load(), qPrintable(QString::number(row)));
            QVERIFY(!run->progress().PB[row].load());
        }
        // E288 is counted by its source, the others by the beginning of their text, so both
        // selections are added up.
        if (findings >= 0)
            QCOMPARE(messagesWithText(*run, kLineCheckTexts).size() +
                         messagesFrom(*run, {"E288"}).size(),
                     findings);
    }

    void emptyFileStartsNoCheck() {
        // Without lines the run still has to reach its end, and neither selection may find a
        // message.
        auto run = runLines({});
        QVERIFY(run->finished());
        QCOMPARE(messagesWithText(*run, kLineCheckTexts) + messagesFrom(*run, {"E288"}),
                 QStringList{});
    }
};

KVR_TEST(LineChecksBadInputTest)
#include "LineChecksBadInputTest.moc"
