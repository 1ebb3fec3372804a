#include "KvrTest.h"
#include "RunFixture.h"

#include "checks/CheckLine.h"
#include "core/Folders.h"
#include "findings/Message.h"
#include "LineFormReading.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

constexpr qsizetype kRecords = 120000;

/// The well-formed file with kRecords individuals of four lines before its trailer; where the
/// individuals would be split into two to eight parts, three of them have a wrong SEX value,
/// and where the lines would be split, a level-3 user tag takes the place of the line.
QStringList partedFile() {
    QStringList lines = wellFormedFile();
    const QString trailer = lines.takeLast();
    const qsizetype firstRecord = lines.size();
    lines.reserve(lines.size() + 4 * kRecords + 1);
    for (qsizetype k = 0; k < kRecords; ++k)
        lines << QStringLiteral("0 @P%1@ INDI").arg(k) << QStringLiteral("1 SEX M")
              << QStringLiteral("1 BIRT") << QStringLiteral("2 DATE 1900");
    lines << trailer;
    const qsizetype count = lines.size();
    for (qsizetype parts = 2; parts <= 8; ++parts)
        for (qsizetype k = 1; k < parts; ++k) {
            for (const qsizetype record : {-1, 0, 1})
                lines[firstRecord + 4 * (kRecords * k / parts + record) + 1] =
                    QStringLiteral("1 SEX Q");
            const qsizetype at = count * k / parts;
            if (!lines.at(at).startsWith(u'0'))
                lines[at] = QStringLiteral("3 _X y");
        }
    return lines;
}

/// The line numbers of the messages whose source is source and whose text begins with text.
QList<qint64> linesOf(const QList<Message>& messages, const QString& source, const QString& text) {
    QList<qint64> lines;
    for (const Message& message : messages)
        if (message.source == source && message.text.startsWith(text))
            lines.append(message.line);
    return lines;
}

} // namespace

/// Threads that check their lines or records in parts in parallel give the findings of one
/// pass over all of them, in its order, also where a part begins.
class PartedChecksTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    void findingsAsOnePassMakesThem() {
        const QStringList lines = partedFile();
        QList<qint64> userTags;
        QList<qint64> levelJumps;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (kvr::test::tagOfLine(lines.at(i)).startsWith(u'_'))
                userTags.append(i + 1);
            if (i > 0 &&
                kvr::test::levelOfLine(lines.at(i)) > kvr::test::levelOfLine(lines.at(i - 1)) + 1)
                levelJumps.append(i + 1);
        }
        QVERIFY(levelJumps.size() >= 5);

        const auto run = runToEnd(lines, RunChecks::standard());
        const QList<Message> messages = run->Meldung().entriesFrom(0);
        QCOMPARE(linesOf(messages, "E288", ""), userTags);
        QCOMPARE(linesOf(messages, "E357", "E358"), levelJumps);

        // The individuals' findings come record by record in file order.
        static const QRegularExpression person(QStringLiteral("@P(\\d+)@"));
        qint64 previous = -1;
        qsizetype personFindings = 0;
        for (const Message& message : messages) {
            const QRegularExpressionMatch match = person.match(message.source);
            if (!match.hasMatch())
                continue;
            const qint64 record = match.captured(1).toLongLong();
            QVERIFY2(record >= previous, qPrintable(message.source));
            previous = record;
            ++personFindings;
        }
        QVERIFY(personFindings > 20);
    }
};

KVR_TEST(PartedChecksTest)
#include "PartedChecksTest.moc"
