#include "KvrTest.h"

#include "ConversionFixture.h"
#include "ReportFixture.h"

#include "i18n/GermanTexts.h"
#include "tools/ConversionWriting.h"

using namespace kvr;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QStringList kLines = {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR ANSI"),
                            QStringLiteral("0 TRLR"), QString()};

ConversionOptions plainOptions() {
    ConversionOptions options;
    options.addNote = false;
    return options;
}

} // namespace

class ConversionWritingTest : public QObject {
    Q_OBJECT
private slots:
    void init() { VariablenUndMethoden::LanguageStringsBelegen(); }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("suffix");
        QTest::addColumn<QString>("copy");
        QTest::newRow("muster") << "muster.ged" << true << "muster_UTF-8.ged";
        QTest::newRow("two dots") << "a.b.GED" << true << "a.b_UTF-8.GED";
        QTest::newRow("no dot") << "ged" << true << "_UTF-8.ged";
        QTest::newRow("no suffix") << "muster.ged" << false << "muster.ged";
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(bool, suffix);
        QFETCH(QString, copy);
        QCOMPARE(copyName(name, suffix), copy);
    }

    void header_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QStringList>("written");
        const QString charUtf8 = kCharUtf8Line;
        const QString note = kConversionNoteLine;
        QTest::newRow("CHAR with VERS")
            << QStringList{"0 HEAD", "1 CHAR ANSEL", "2 VERS 1.0", "0 TRLR"} << false
            << QStringList{"0 HEAD", charUtf8, "2 VERS 1.0", "0 TRLR"};
        QTest::newRow("small letters") << QStringList{"0 HEAD", "1 char ansi", "0 TRLR"} << false
                                       << QStringList{"0 HEAD", charUtf8, "0 TRLR"};
        QTest::newRow("no CHAR, with note")
            << QStringList{"0 HEAD", "1 SOUR X", "0 @I1@ INDI"} << true
            << QStringList{"0 HEAD", charUtf8, "1 SOUR X", note, "0 @I1@ INDI"};
        QTest::newRow("indented CHAR stays")
            << QStringList{" 0 HEAD", " 1 CHAR ANSI", "0 TRLR"} << false
            << QStringList{" 0 HEAD", charUtf8, " 1 CHAR ANSI", "0 TRLR"};
        QTest::newRow("header only")
            << QStringList{"0 HEAD", "1 CHAR ANSI"} << true << QStringList{"0 HEAD", charUtf8};
    }
    void header() {
        QFETCH(QStringList, lines);
        QFETCH(bool, note);
        QFETCH(QStringList, written);
        markHeaderUtf8(lines);
        if (note)
            insertConversionNote(lines);
        QCOMPARE(lines, written);
    }

    void mirroredSubfoldersWithNote() {
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("s/t/x.ged"), {});
        QStringList lines = kLines;
        ConversionOptions options;
        QVERIFY(GEDCOMdateiSichern(file, lines, kCrLf, false, fixture.folders(), options,
                                   fixture.hooks()));
        QCOMPARE(fixture.copy(QStringLiteral("s/t/x_UTF-8.ged")),
                 ("0 HEAD\r\n1 CHAR UTF-8\r\n" + kConversionNoteLine + "\r\n0 TRLR\r\n").toUtf8());
        QCOMPARE(*fixture.protocol, QStringList{QStringLiteral("Datei 'x_UTF-8.ged' gesichert")});
    }

    void alreadyUtf8GetsNoNote() {
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), {});
        QStringList lines = kLines;
        QVERIFY(GEDCOMdateiSichern(file, lines, kCrLf, true, fixture.folders(), ConversionOptions(),
                                   fixture.hooks()));
        QVERIFY(!fixture.copy(QStringLiteral("x_UTF-8.ged")).contains("NOTE"));
    }

    void noTargetWritesNothing() {
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), {});
        QStringList lines = kLines;
        QVERIFY(!GEDCOMdateiSichern(file, lines, kCrLf, false, {fixture.source.path(), {}},
                                    plainOptions(), fixture.hooks()));
        QVERIFY(fixture.protocol->isEmpty());
        QVERIFY(QDir(fixture.target.path()).isEmpty());
    }

    void plantedLinksAndFilesBlockTheWrite_data() {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("folder link out of the target") << "folder link";
        QTest::newRow("file link out of the target") << "file link";
        QTest::newRow("file in place of a folder") << "file";
    }
    void plantedLinksAndFilesBlockTheWrite() {
        QFETCH(QString, blocker);
        test::ConversionFixture fixture;
        QTemporaryDir outside;
        const QString outsideFile = test::ConversionFixture::put(outside, "x.ged", "kept");
        const QString file = fixture.putSource(QStringLiteral("s/x.ged"), {});
        const QString s = fixture.target.filePath(QStringLiteral("s"));
        if (blocker == QLatin1String("folder link")) {
            QVERIFY(QFile::link(outside.path(), s));
        } else if (blocker == QLatin1String("file link")) {
            QVERIFY(QDir().mkdir(s));
            QVERIFY(QFile::link(outsideFile, fixture.target.filePath(QStringLiteral("s/x.ged"))));
        } else {
            test::ConversionFixture::put(fixture.target, QStringLiteral("s"), "a file");
        }
        QStringList lines = kLines;
        ConversionOptions options = plainOptions();
        options.utf8Suffix = false;
        QVERIFY(!GEDCOMdateiSichern(file, lines, kCrLf, false, fixture.folders(), options,
                                    fixture.hooks()));
        const QString expected = QDir::toNativeSeparators(fixture.target.filePath("s/x.ged"));
        QCOMPARE(*fixture.protocol,
                 QStringList{
                     QStringLiteral("Zielpfad '%1' konnte nicht erzeugt werden.").arg(expected)});
        QCOMPARE(test::ConversionFixture::bytesOf(outsideFile), QByteArray("kept"));
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{"x.ged"});
    }

    void sourceReplacedByItsCopy() {
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), "old");
        QStringList lines = kLines;
        ConversionOptions options = plainOptions();
        options.utf8Suffix = false;
        QVERIFY(GEDCOMdateiSichern(file, lines, kCrLf, false,
                                   {fixture.source.path(), fixture.source.path()}, options,
                                   fixture.hooks()));
        QCOMPARE(test::ConversionFixture::bytesOf(file),
                 QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n"));
    }

    void failedReplaceLeavesTheSourceWhole() {
        test::ReportFixture report;
        VariablenUndMethoden::LanguageStringsBelegen();
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), "old");
        ConversionHooks hooks = fixture.hooks();
        hooks.write = [](const QString&, const QByteArray&) {
            return QStringLiteral("No space left on device");
        };
        QStringList lines = kLines;
        ConversionOptions options = plainOptions();
        options.utf8Suffix = false;
        QVERIFY(!GEDCOMdateiSichern(file, lines, kCrLf, false,
                                    {fixture.source.path(), fixture.source.path()}, options,
                                    hooks));
        QCOMPARE(test::ConversionFixture::bytesOf(file), QByteArray("old"));
        QVERIFY(fixture.protocol->isEmpty());
        const std::optional<QString> reported = nextQueuedErrorText();
        QVERIFY(reported && reported->contains(QStringLiteral("ConvertDialog/GEDCOMdateiSichern")));
    }
};

KVR_TEST(ConversionWritingTest)
#include "ConversionWritingTest.moc"
