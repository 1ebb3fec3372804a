#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

QByteArray fixture() {
    QFile in(dataPath(QStringLiteral("findings/header-char-words.ged")));
    if (!in.open(QIODevice::ReadOnly))
        qFatal("fixture missing: header-char-words.ged");
    return in.readAll();
}

/// The fixture with every word of its values that holds "char" or "arch", in any case, made
/// "x".
QByteArray neutral(const QByteArray& bytes) {
    static const QRegularExpression word(QStringLiteral("\\S*(char|arch)\\S*"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (!line.startsWith(QLatin1String("1 CHAR ")))
            line.replace(word, QStringLiteral("x"));
    return lines.join(QLatin1Char('\n')).toUtf8();
}

QStringList findingsOf(const QByteArray& bytes, bool gedcom551, qint64 release) {
    auto run = runToEnd(germanRunInput(bytes, gedcom551, release), RunChecks::standard());
    return messagesOf(*run);
}

} // namespace

// A header whose program name, file name, copyright, note and its continuation lines hold
// "char" in several cases: only its CHAR line is judged as the character set, so the file gives
// the findings it gives without those words.
class HeaderWordsFindingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() {
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
    }

    void charWords_data() {
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        for (const bool gedcom551 : {false, true})
            for (const int release : {0, 2})
                QTest::addRow("GEDCOM %s, GEDCOM-L %d", gedcom551 ? "5.5.1" : "5.5", release)
                    << gedcom551 << release;
    }
    void charWords() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        const QByteArray bytes = fixture();
        QVERIFY(neutral(bytes) != bytes);
        const QStringList findings = findingsOf(bytes, gedcom551, release);
        QCOMPARE(findings, findingsOf(neutral(bytes), gedcom551, release));
        for (const QString& finding : findings)
            QVERIFY2(!finding.startsWith(QStringLiteral("Zeichenkodierung (CHAR)")),
                     qPrintable(finding));
    }
};

KVR_TEST(HeaderWordsFindingsTest)
#include "HeaderWordsFindingsTest.moc"
