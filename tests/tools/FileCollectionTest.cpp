/*
 * Builds small folder trees in temporary places and compares the list that the collection returns
 * with the expected paths, order included. The rows cover the choice by name, the descent into
 * subfolders, links that lead back or outside, and folders that cannot be entered. The fault hook
 * for listings is shared by the whole program, so the test that sets it also clears it.
 */
#include "KvrTest.h"

#include "ConversionFixture.h"

#include "i18n/GermanTexts.h"
#include "tools/FileCollection.h"

#include <QScopeGuard>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kvr;

class FileCollectionTest : public QObject {
    Q_OBJECT
private slots:
    // The expected order ignores case: B.GED stands between a.ged and ged. A subfolder's files
    // stand where the subfolder itself would, so sub/c.ged comes after ged and before Y.GeD. A
    // file named just ged counts as a ged file, while x.ged.bak and x. appear only when gedOnly is
    // off.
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
        // Created out of order, so that a list in order of creation would not pass.
        for (const char* name :
             {"Y.GeD", "a.ged", "B.GED", "ged", "sub/c.ged", "x.ged.bak", "x.", "notes.txt"})
            fixture.putSource(QLatin1String(name), "0 HEAD\n");
        ConversionOptions options;
        options.gedOnly = gedOnly;
        options.subfolders = subfolders;
        QStringList expected;
        for (const QString& file : files)
            expected.append(fixture.source.filePath(file));
        QCOMPARE(DateienZusammensuchen(fixture.source.path(), options).files, expected);
    }

    void linkCycleEndsAndPathsStayAsWalked() {
        test::ConversionFixture fixture;
        fixture.putSource(QStringLiteral("sub/c.ged"), "0 HEAD\n");
        // The link in sub leads back to the root. A walk that followed it without end would find
        // sub/loop/sub/c.ged and so on; c.ged must come once, by its direct path.
        QVERIFY(QFile::link(fixture.source.path(), fixture.source.filePath("sub/loop")));
        QTemporaryDir outside;
        test::ConversionFixture::put(outside, QStringLiteral("o.ged"), "0 HEAD\n");
        // A link to a folder outside is followed, and its file is listed under the link's path,
        // not the target's.
        QVERIFY(QFile::link(outside.path(), fixture.source.filePath("linked")));
        ConversionOptions options;
        options.subfolders = true;
        QCOMPARE(DateienZusammensuchen(fixture.source.path(), options).files,
                 (QStringList{fixture.source.filePath("linked/o.ged"),
                              fixture.source.filePath("sub/c.ged")}));
    }

    void missingFolderGivesNothing() {
        QCOMPARE(
            DateienZusammensuchen(QStringLiteral("/no/such/folder"), ConversionOptions()).files,
            QStringList());
    }

    // A folder the walk cannot enter is counted with its reason, where it stands in the walk.
    void foldersThatCannotBeWalked_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cannot be listed")
            << "listing fails"
            << QStringLiteral("Der Ordner kann nicht gelesen werden (Keine Berechtigung)");
#ifdef Q_OS_UNIX
        QTest::newRow("Latin-1 name")
            << "Latin-1" << QStringLiteral("Der Ordnername ist im System nicht darstellbar");
#endif
    }
    void foldersThatCannotBeWalked() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // The reasons are compared as German texts, so the texts must be in place before the walk.
        VariablenUndMethoden::LanguageStringsBelegen();
        test::ConversionFixture fixture;
        fixture.putSource(QStringLiteral("a.ged"), "0 HEAD\n");
        QString skipped = fixture.source.filePath(QStringLiteral("sub"));
        if (kind == QLatin1String("Latin-1")) {
            // The byte FC alone is not valid UTF-8, so the name is built as raw bytes for mkdir.
            // In a QString it reads as U+FFFD, the form in which skipped expects it.
            const QByteArray name = QFile::encodeName(fixture.source.path()) + "/M\xFCller";
            QCOMPARE(::mkdir(name.constData(), 0755), 0);
            QCOMPARE(::mkdir((name + "/c").constData(), 0755), 0);
            skipped = fixture.source.filePath(QStringLiteral("M\uFFFDller"));
        } else {
            fixture.putSource(QStringLiteral("sub/c.ged"), "0 HEAD\n");
            // The hook answers with an errno value: EACCES for the one folder, 0 for the others,
            // which are listed as usual.
            setFolderListingFaultForTests(
                [skipped](const QString& folder) { return folder == skipped ? EACCES : 0; });
        }
        // Set for both kinds, and run also when a failed comparison leaves the test early.
        const auto noListingFault = qScopeGuard([] { setFolderListingFaultForTests({}); });
        ConversionOptions options;
        options.subfolders = true;
        const CollectedFiles found = DateienZusammensuchen(fixture.source.path(), options);
        // The folder's own path takes the place of its files, and the same path is the key to its
        // reason. The file c.ged inside sub must not appear.
        QCOMPARE(found.files, (QStringList{fixture.source.filePath("a.ged"), skipped}));
        QCOMPARE(found.skippedFolders.at(skipped), reason);
        // Without subfolders the folder is not walked, so it is not reported either.
        options.subfolders = false;
        QCOMPARE(DateienZusammensuchen(fixture.source.path(), options).files,
                 QStringList{fixture.source.filePath("a.ged")});
    }
};

KVR_TEST(FileCollectionTest)
#include "FileCollectionTest.moc"
