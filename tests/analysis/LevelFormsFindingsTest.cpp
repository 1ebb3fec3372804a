#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"
#include "findings/Message.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

/// A small file with a submitter, two persons and their family; line k of it (0-based).
QByteArrayList fileLines() {
    return {"0 HEAD",
            "1 SOUR Prog",
            "1 SUBM @U1@",
            "1 GEDC",
            "2 VERS 5.5.1",
            "2 FORM LINEAGE-LINKED",
            "1 CHAR UTF-8",
            "0 @U1@ SUBM",
            "1 NAME Hans /Berg/",
            "0 @I1@ INDI",
            "1 NAME Anna /Berg/",
            "1 SEX F",
            "1 BIRT",
            "2 DATE 1 JAN 1900",
            "1 CHR",
            "2 DATE 2 JAN 1900",
            "1 _UID 1F2E3D4C5B6A79881F2E3D4C5B6A7988ABCD",
            "1 FAMS @F1@",
            "0 @I2@ INDI",
            "1 NAME Karl /Berg/",
            "1 SEX M",
            "1 FAMS @F1@",
            "0 @F1@ FAM",
            "1 HUSB @I2@",
            "1 WIFE @I1@",
            "0 TRLR"};
}

/// The file with line k replaced by line, as UTF-8 with a byte-order mark.
QByteArray fileWith(qsizetype k, const QByteArray& line) {
    QByteArrayList lines = fileLines();
    lines[k] = line;
    return "\xEF\xBB\xBF" + lines.join("\r\n") + "\r\n";
}

/// The findings of a run on bytes, without those about line k itself (its form) and without
/// the closing message.
QStringList findingsBesides(const QByteArray& bytes, qsizetype k) {
    const QRegularExpression aboutLine(QStringLiteral("^\\(\\S+ %1\\) ").arg(k + 1));
    QStringList kept;
    for (const QString& message :
         messagesOf(*runToEnd(germanRunInput(bytes, true, 2), RunChecks::standard()))) {
        // The closing message counts the findings about the line's form too.
        if (!message.section(kMessageSeparator, 0, 0).isEmpty() &&
            !aboutLine.match(message.section(kMessageSeparator, 2)).hasMatch())
            kept.append(message);
    }
    return kept;
}

} // namespace

// A line whose level is written in an odd form is read by every check with the level that
// lineLevel gives: besides the findings about the line's own form, the file checks as it does
// with the level written plainly.
class LevelFormsFindingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() {
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
    }

    void oddFormsCheckAsTheirLevel_data() {
        QTest::addColumn<qsizetype>("line");
        QTest::addColumn<QByteArray>("written");
        const auto row = [](const char* tag, qsizetype line, const QByteArray& written) {
            QTest::newRow(tag) << line << written;
        };
        row("01 CHAR", 6, "01 CHAR UTF-8");
        row("00 record line", 7, "00 @U1@ SUBM");
        row("+0 record line", 7, "+0 @U1@ SUBM");
        row("+1 SEX", 11, "+1 SEX F");
        row("01 _UID", 16, "01 _UID 1F2E3D4C5B6A79881F2E3D4C5B6A7988ABCD");
        row("+1 FAMS", 17, "+1 FAMS @F1@");
        row("indented", 11, "  1 SEX F");
    }
    void oddFormsCheckAsTheirLevel() {
        QFETCH(qsizetype, line);
        QFETCH(QByteArray, written);
        const QStringList plain = findingsBesides(fileWith(line, fileLines().at(line)), line);
        QCOMPARE(findingsBesides(fileWith(line, written), line), plain);
    }

    // A record's long line is reported under its own record's title, not the person's before it.
    void longRecordLineUnderItsOwnTitle() {
        const QByteArray note = "0 @N1@ NOTE " + QByteArray(300, 'x');
        QByteArrayList lines = fileLines();
        constexpr qsizetype kAfterPerson = 22;
        lines.insert(kAfterPerson, note);
        const QByteArray bytes = "\xEF\xBB\xBF" + lines.join("\r\n") + "\r\n";
        const QStringList found =
            messagesOf(*runToEnd(germanRunInput(bytes, true, 2), RunChecks::standard()));
        const QString lineMark = QStringLiteral(" %1) ").arg(kAfterPerson + 1);
        QStringList longLine;
        for (const QString& message : found)
            if (message.section(kMessageSeparator, 2).contains(lineMark) &&
                message.contains(QStringLiteral("255")))
                longLine.append(message.section(kMessageSeparator, 0, 0));
        QCOMPARE(longLine, QStringList{QStringLiteral("Fehler in NOTE-Record @N1@")});
    }
};

KVR_TEST(LevelFormsFindingsTest)
#include "LevelFormsFindingsTest.moc"
