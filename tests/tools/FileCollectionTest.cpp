#include "KvrTest.h"

#include "ConversionFixture.h"

#include "tools/FileCollection.h"

using namespace kvr;

class FileCollectionTest : public QObject {
    Q_OBJECT
private slots:
    void collection_data() {
        QTest::addColumn<bool>("gedOnly");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("ged files, depth first")
            << true << true << QStringList{"a.ged", "B.GED", "ged", "sub/c.ged", "Y.GeD"};
        QTest::newRow("no subfolders")
            << true << false << QStringList{"a.ged", "B.GED", "ged", "Y.GeD"};
        QTest::newRow("every file")
            << false << false
            << QStringList{"a.ged", "B.GED", "ged", "notes.txt", "x.", "x.ged.bak", "Y.GeD"};
    }
    void collection() {
        QFETCH(bool, gedOnly);
        QFETCH(bool, subfolders);
        QFETCH(QStringList, files);
        test::ConversionFixture fixture;
        for (const char* name :
             {"Y.GeD", "a.ged", "B.GED", "ged", "sub/c.ged", "x.ged.bak", "x.", "notes.txt"})
            fixture.putSource(QLatin1String(name), "0 HEAD\n");
        ConversionOptions options;
        options.gedOnly = gedOnly;
        options.subfolders = subfolders;
        QStringList expected;
        for (const QString& file : files)
            expected.append(fixture.source.filePath(file));
        QCOMPARE(DateienZusammensuchen(fixture.source.path(), options), expected);
    }

    void linkCycleEndsAndPathsStayAsWalked() {
        test::ConversionFixture fixture;
        fixture.putSource(QStringLiteral("sub/c.ged"), "0 HEAD\n");
        QVERIFY(QFile::link(fixture.source.path(), fixture.source.filePath("sub/loop")));
        QTemporaryDir outside;
        test::ConversionFixture::put(outside, QStringLiteral("o.ged"), "0 HEAD\n");
        QVERIFY(QFile::link(outside.path(), fixture.source.filePath("linked")));
        ConversionOptions options;
        options.subfolders = true;
        QCOMPARE(DateienZusammensuchen(fixture.source.path(), options),
                 (QStringList{fixture.source.filePath("linked/o.ged"),
                              fixture.source.filePath("sub/c.ged")}));
    }

    void missingFolderGivesNothing() {
        QCOMPARE(DateienZusammensuchen(QStringLiteral("/no/such/folder"), ConversionOptions()),
                 QStringList());
    }
};

KVR_TEST(FileCollectionTest)
#include "FileCollectionTest.moc"
