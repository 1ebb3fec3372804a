/*
 * Feeds damaged and oversized files to a full run and limits what comes back. The data function
 * builds the bytes in memory, partly by cutting pieces out of a valid sample. The test writes them
 * to disk, reads and decodes them again, runs the standard checks and then measures the messages
 * against the size and line count of the file.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "analysis/HeadlessAnalysis.h"
#include "core/Folders.h"
#include "i18n/GermanTexts.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

QByteArray repeated(const char* text, qsizetype times) {
    return QByteArray(text).repeated(times);
}

/// Line breaks plus one: the lines of the file as written, blank ones included.
qsizetype linesOf(const QByteArray& bytes) {
    // "a\nb\n" counts as 3, since the empty rest after the last break is included.
    return bytes.count('\n') + 1;
}

} // namespace

// Files of shapes that mutation of valid files produces. Whatever a file holds, the run ends with
// its closing message, and what it reports grows no faster than the file: no message quotes a
// long text whole, and no message stands for each character of a line.
class HostileFilesTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        Folders::setRoot(folder.path());
    }

    void runEndsAndReportsInProportion_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray head = "0 HEAD\n1 CHAR UTF-8\n";
        const QByteArray trailer = "0 TRLR\n";
        QTest::newRow("second field longer than the first")
            << "0 HEAD\n" + repeated("T", 160000) + ' ' + repeated("T", 250000) + '\n' + trailer;
        // The file has 1,008,038 bytes, which allows 2,036,076 characters of messages. Quoting the
        // identifier whole for each of the 1000 SEX lines would take about a thousand million.
        QTest::newRow("record identifier of a million letters")
            << head + "0 @I" + repeated("A", 1000000) + "@ INDI\n" + repeated("1 SEX F\n", 1000) +
                   trailer;
        // These bytes count as 6 lines, so at most 73 messages pass; one for each bad character
        // would be 20,000.
        QTest::newRow("user tag of 20 000 bad characters")
            << head + "0 @I1@ INDI\n1 _" + repeated("!", 20000) + '\n' + trailer;
        QTest::newRow("line of 10 MB")
            << head + "0 @I1@ INDI\n1 NOTE " + repeated("x", 10000000) + '\n' + trailer;
        QTest::newRow("line of 1 MB of blanks and at signs")
            << head + "0 @I1@ INDI\n1 FAMC " + repeated("@ ", 500000) + '\n' + trailer;
        // About 420,000 characters are allowed here, so even a three-character message per empty
        // line would be too much.
        QTest::newRow("200 000 empty lines") << head + repeated("\n", 200000) + trailer;
        QByteArray levels;
        // Climbs from 1 to 98; the second loop begins at 99, so the deepest level occurs once.
        for (int level = 1; level < 99; ++level)
            levels += QByteArray::number(level) + " NOTE x\n";
        for (int level = 99; level > 0; --level)
            levels += QByteArray::number(level) + " NOTE x\n";
        QTest::newRow("levels 0 to 99 and back") << head + "0 @I1@ INDI\n" + levels + trailer;
        // The NUL is added as a byte array of its own, because inside a literal it would end the
        // string.
        QTest::newRow("NUL byte in a tag")
            << head + "0 @I1@ INDI\n1 SE" + QByteArray(1, '\0') + "X F\n" + trailer;
        QByteArray utf16 = "\xff\xfe";
        // Each ASCII character becomes two bytes, low byte first, to match the mark FF FE. The
        // length stays even until the 'x' below adds half a character.
        for (char c : QByteArray("0 HEAD\n1 CHAR UNICODE\n0 TRLR\n"))
            utf16 += QByteArray(1, c) + QByteArray(1, '\0');
        QTest::newRow("odd byte count in UTF-16") << utf16 + 'x';

        QFile valid(sourcePath(QStringLiteral("data/sample.ged")));
        QVERIFY(valid.open(QIODevice::ReadOnly));
        const QByteArray whole = valid.readAll();
        // The fixed seed gives the same cuts on every run, so a failing row can be repeated.
        QRandomGenerator random(20261216);
        for (int cut = 1; cut <= 8; ++cut) {
            const qsizetype from = random.bounded(int(whole.size()));
            // The first two cuts drop everything from the chosen point on. The others drop 0 to 63
            // bytes: from 100 with a draw of 10 removes bytes 100 to 109. An end beyond the file
            // is harmless, as mid() then returns nothing.
            const qsizetype to = cut <= 2 ? whole.size() : from + random.bounded(64);
            QTest::addRow("valid file cut at random points %d", cut)
                << whole.left(from) + whole.mid(to);
        }
    }
    void runEndsAndReportsInProportion() {
        QFETCH(QByteArray, bytes);
        const QString path = folder.filePath(QStringLiteral("hostile.ged"));
        QFile file(path);
        // All rows use the same file name, so the content of the row before has to be cut off.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        RunInput input = indexedRunInput(decodeGedcomBytes(file.readAll()));
        input.GEDCOM551 = true;
        input.GEDCOM_L_Release = 2;
        QStringList texts(kTextTableSize);
        i18n::writeGermanTexts(texts);
        input.LanguageStrings = std::make_shared<const QStringList>(texts);

        auto run = runToEnd(std::move(input), RunChecks::standard());
        const QList<Message> entries = run->Meldung().entriesFrom(0);
        // last() needs at least one entry, so this comes first.
        QVERIFY(!entries.isEmpty());
        QCOMPARE(entries.last().kind, MessageKind::Closing);
        QVERIFY(run->allReady());

        qsizetype total = 0;
        for (const Message& entry : entries) {
            // Holds for every single message; the failure output itself is cut to 200 characters.
            QVERIFY2(entry.text.size() < 2000, qPrintable(entry.text.left(200)));
            total += entry.text.size();
        }
        // The fixed 20,000 leaves room for small files, where a few ordinary messages are longer
        // than the file.
        QVERIFY2(total < 2 * bytes.size() + 20000, qPrintable(QString::number(total)));
        QVERIFY2(entries.size() < 4 * linesOf(bytes) + 50,
                 qPrintable(QString::number(entries.size())));
    }
};

KVR_TEST(HostileFilesTest)
#include "HostileFilesTest.moc"
