/*
 * Puts each corpus file through two checks that need no knowledge of its contents. The data
 * function makes a conversion row and an anonymisation row for a file, and the flag in the row
 * picks the branch of the test. A probe set once for the class feeds a shared counter, which goes
 * back to zero before each row and must still be zero when the row ends.
 */
#include "KvrTest.h"

#include "ConversionFixture.h"

#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "gedcom/Document.h"
#include "gedcom/FileLoad.h"
#include "i18n/GermanTexts.h"
#include "tools/Anonymiser.h"
#include "tools/ConversionReading.h"

#include <QTemporaryDir>

#include <atomic>

using namespace kvr;

namespace {

// Atomic, so that the count holds whichever thread calls the probe.
std::atomic<int> reports = 0;

} // namespace

/// The batch conversion and the anonymisation over every corpus file: each ends without an
/// error report and leaves what it must.
class CorpusToolsTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    // Step 0 alone adds to the counter, so that later steps of the same report do not count it
    // again.
    void initTestCase() {
        Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        setReportStepProbe([](int step) {
            if (step == 0)
                ++reports;
        });
    }
    void cleanupTestCase() { setReportStepProbe({}); }
    void init() { reports = 0; }

    // The file name is part of the row name, so a failure tells both the file and the tool.
    void everyCorpusFile_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("conversion");
        for (const QString& file : test::corpusGedcomFiles()) {
            QTest::newRow(qPrintable(QStringLiteral("conversion of ") + file)) << file << true;
            QTest::newRow(qPrintable(QStringLiteral("anonymisation of ") + file)) << file << false;
        }
    }
    void everyCorpusFile() {
        QFETCH(QString, relative);
        QFETCH(bool, conversion);
        // Read before the conversion, as the bytes to which the source is compared afterwards.
        const QByteArray original = test::ConversionFixture::bytesOf(test::corpusPath(relative));
        if (conversion) {
            // Into a temporary target: a copy or the protocol line that says why not; the
            // source stays as it was.
            test::ConversionFixture fixture;
            const QString file = fixture.putSource(QStringLiteral("x.ged"), original);
            ConversionOptions options;
            options.skipAnsel = false;
            const FileOutcome outcome =
                GEDCOMdateiLaden(file, fixture.folders(), options, fixture.hooks());
            if (outcome.saved)
                QVERIFY(!fixture.copy(QStringLiteral("x_UTF-8.ged")).isEmpty());
            else
                QVERIFY(!fixture.protocol->isEmpty());
            QCOMPARE(test::ConversionFixture::bytesOf(file), original);
        } else {
            // With every option: the same number of lines, the header line as it was.
            LoadProgress progress;
            LoadedFile loaded = LoadGedcomFile(test::corpusPath(relative), {}, progress);
            Document document;
            document.setLines(std::move(loaded.lines));
            // Counted in the document and not in loaded.lines, which has been moved from by now.
            const qsizetype lines = document.lineCount();
            // toString makes a copy of its own, so the later comparison does not look at text that
            // the anonymisation may have replaced. A file without lines gives an empty string,
            // which is not compared.
            const QString first = lines > 0 ? QStringView(document.line(0)).toString() : QString();
            AnonymiseOptions options;
            options.givenNames = options.surnames = options.dates = options.everyDate = true;
            options.notes = options.occupations = options.fileNames = options.contacts = true;
            anonymise(document, options);
            QCOMPARE(document.lineCount(), lines);
            if (lines > 0)
                QCOMPARE(QStringView(document.line(0)).toString(), first);
        }
        // Stands after both branches, so it holds for conversion and anonymisation alike.
        QCOMPARE(reports.load(), 0);
    }
};

KVR_TEST(CorpusToolsTest)
#include "CorpusToolsTest.moc"
