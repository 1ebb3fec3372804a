#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

/// A small ANSEL file (0xE8 before "u" is "ü") whose header lines are written as given.
QByteArray fileWith(const QByteArray& source, const QByteArray& charLine) {
    return "0 HEAD\n" + source + "\n1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n" +
           charLine +
           "\n0 @U1@ SUBM\n1 NAME Hans /M\xE8uller/\n0 @I1@ INDI\n1 NAME Anna /M\xE8uller/\n"
           "1 SEX F\n0 TRLR\n";
}

} // namespace

// A level written with a leading zero ("01 CHAR ANSEL") is read as level 1 by the opening, the
// header check and the cross-reference check alike: the file opens and checks as it does with
// the level written "1".
class LineLevelFindingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() {
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
    }

    void leadingZero_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("charLine");
        QTest::newRow("CHAR line") << QByteArray("1 SOUR Prog") << QByteArray("01 CHAR ANSEL");
        QTest::newRow("a line before the CHAR line")
            << QByteArray("01 SOUR Prog") << QByteArray("1 CHAR ANSEL");
    }
    void leadingZero() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, charLine);
        for (const bool gedcom551 : {false, true}) {
            const RunInput written = germanRunInput(fileWith(source, charLine), gedcom551, 0);
            const RunInput plain =
                germanRunInput(fileWith("1 SOUR Prog", "1 CHAR ANSEL"), gedcom551, 0);
            QCOMPARE(written.lines.at(10), QString::fromUtf8("1 NAME Anna /Müller/"));
            QCOMPARE(messagesOf(*runToEnd(written, RunChecks::standard())),
                     messagesOf(*runToEnd(plain, RunChecks::standard())));
        }
    }
};

KVR_TEST(LineLevelFindingsTest)
#include "LineLevelFindingsTest.moc"
