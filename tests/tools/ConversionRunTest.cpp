/*
 * Runs whole conversions over small GEDCOM trees and checks them from outside: the returned number
 * of saved files, the protocol lines, the hook calls and what lies in the folders afterwards. Most
 * tests put sources into a ConversionFixture, list them by hand or through DateienZusammensuchen,
 * and hand them to runConversion together with RunHooks that record what happens. Faults in
 * writing and in folder listing come from hooks set for the whole process, so the tests that set
 * them also clear them through a scope guard. Expected texts are German, so the language strings
 * must be filled before a run.
 */
#include "KvrTest.h"

#include "ConversionFixture.h"
#include "ReportFixture.h"

#include "core/SafeFileWrite.h"
#include "core/TextEntries.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/Utf8Save.h"
#include "i18n/GermanTexts.h"
#include "tools/ConversionRun.h"
#include "tools/FileCollection.h"

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kvr;

class ConversionRunTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again for every data row, so no row relies
    // on texts another one left behind.
    void init() { VariablenUndMethoden::LanguageStringsBelegen(); }

    // Numbers up to ten are written as words and larger ones as digits, so rows 10 and 11 stand on
    // either side of the change. Zero takes the singular noun with "Keine".
    void countSentences_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("0") << qint64(0) << "Keine Datei gesichert";
        QTest::newRow("1") << qint64(1) << "Eine Datei gesichert";
        QTest::newRow("3") << qint64(3) << "Drei Dateien gesichert";
        QTest::newRow("10") << qint64(10) << "Zehn Dateien gesichert";
        QTest::newRow("11") << qint64(11) << "11 Dateien gesichert";
        QTest::newRow("12") << qint64(12) << "12 Dateien gesichert";
    }
    void countSentences() {
        QFETCH(qint64, count);
        QFETCH(QString, sentence);
        QCOMPARE(countSentence(count), sentence);
    }

    // Three files with three different line ends go through one run. The second is no GEDCOM file:
    // it is still announced and its line end reported, but it isn't saved, which gives 2 for three
    // files.
    void runInOrderWithLineEndsAndClosingLines() {
        test::ConversionFixture fixture;
        const QStringList files = {
            fixture.putSource(QStringLiteral("a.ged"), "0 HEAD\r\n1 CHAR ANSI\r\n0 TRLR"),
            fixture.putSource(QStringLiteral("b.ged"), "not a GEDCOM file\n"),
            fixture.putSource(QStringLiteral("c.ged"), "0 HEAD\r1 CHAR UTF-8\r0 TRLR\r")};
        QStringList events;
        RunHooks hooks;
        hooks.file = fixture.hooks();
        // This hook and lineEndFound append to the same list, so the comparison below also proves
        // their order: each file's start comes before its line end, and both come before the next
        // file's start.
        hooks.fileStarts = [&](qsizetype k, qsizetype n) {
            events.append(QStringLiteral("%1/%2").arg(k).arg(n));
        };
        hooks.lineEndFound = [&](const QString& end) { events.append(end); };
        // The load's abort signal is already raised when the run begins. The run must still save
        // both GEDCOM files, so a signal left over from an earlier load doesn't end it.
        loadSignals().EinlesenAbbrechen = true;
        QCOMPARE(runConversion({files, {}}, fixture.folders(), ConversionOptions(), hooks),
                 qint64(2));
        QCOMPARE(events, (QStringList{"1/3", "\r\n", "2/3", "\n", "3/3", "\r"}));
        // Looks at the last three entries only, since the lines of the single files come before
        // them. The sentence with the count closes the protocol.
        QCOMPARE(fixture.protocol->mid(fixture.protocol->size() - 3),
                 (QStringList{"------", "*** Konvertierung abgeschlossen ***",
                              "Zwei Dateien gesichert"}));
    }

    // A std::bad_alloc within one file's work ends the whole run: nothing counts as saved, the
    // second file isn't started, and the shortage message takes the place of the separator and
    // closing lines.
    void shortageEndsTheRunWithoutClosingLines() {
        test::ConversionFixture fixture;
        const QStringList files = {
            fixture.putSource(QStringLiteral("a.ged"), "0 HEAD\n1 CHAR ANSI\n0 TRLR\n"),
            fixture.putSource(QStringLiteral("b.ged"), "0 HEAD\n1 CHAR ANSI\n0 TRLR\n")};
        // The first file's step runs short of memory when it writes its first protocol line.
        bool failed = false;
        RunHooks hooks;
        hooks.file = fixture.hooks();
        // std::exchange returns the old value, so the first call sees false, sets the flag and
        // throws. Later calls see true and append, which lets the run record its shortage message
        // through the same hook.
        hooks.file.protocol = [&failed, lines = fixture.protocol](const QString& line) {
            if (!std::exchange(failed, true))
                throw std::bad_alloc();
            lines->append(line);
        };
        QStringList started;
        hooks.fileStarts = [&](qsizetype k, qsizetype) { started.append(QString::number(k)); };
        const qint64 saved =
            runConversion({files, {}}, fixture.folders(), ConversionOptions(), hooks);
        // Makes sure the hook did throw; without that the run would have met no shortage at all.
        QVERIFY(failed);
        QCOMPARE(saved, qint64(0));
        QCOMPARE(started, QStringList{"1"});
        QCOMPARE(fixture.protocol->last(), i18n::germanText(int(entry::kJobOutOfMemory)));
        QVERIFY(!fixture.protocol->contains(u"------"_qs));
        QVERIFY(!QFileInfo::exists(fixture.target.filePath(QStringLiteral("b.ged"))));
    }

    // Every collected file gets one line that tells what became of it, failures included.
    void everyFileGetsItsOutcome() {
        test::ReportFixture report;
        VariablenUndMethoden::LanguageStringsBelegen();
        test::ConversionFixture fixture;
        // The byte E4 followed by "g" is not valid UTF-8, so the text must be decoded by its
        // declared ANSI encoding. The escape ends before "g" because that is no hexadecimal digit.
        const QByteArray ansi = "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME J\xE4ger\n0 TRLR\n";
        fixture.putSource(QStringLiteral("a.ged"), ansi);
        fixture.putSource(QStringLiteral("gone.ged"), ansi);
        fixture.putSource(QStringLiteral("z.ged"), ansi);
#ifdef Q_OS_UNIX
        // A Latin-1 name in a UTF-8 system.
        const QByteArray latin1Name = QFile::encodeName(fixture.source.path()) + "/M\xFCller.ged";
        {
            // The name is created through the system call as raw bytes. Going through QFile would
            // need a QString, which cannot carry the lone byte FC to the file system unchanged in
            // a UTF-8 locale.
            const int descriptor = ::open(latin1Name.constData(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(descriptor >= 0);
            QVERIFY(::write(descriptor, ansi.constData(), size_t(ansi.size())) == ansi.size());
            ::close(descriptor);
        }
#endif
        ConversionOptions options;
        options.addNote = false;
        // The list is made while gone.ged still exists. Removing the file only afterwards gives
        // the run an entry that it can no longer read.
        const CollectedFiles files = DateienZusammensuchen(fixture.source.path(), options);
        QVERIFY(QFile::remove(fixture.source.filePath(QStringLiteral("gone.ged"))));
        RunHooks hooks;
        hooks.file = fixture.hooks();
        // The hook's result is the error number the step fails with, and 0 lets it go on. Only
        // opening the copy of z.ged is refused, so a.ged is written as usual.
        setFileWriteFaultForTests([](FileWriteStep step, const QString& path) {
            return step == FileWriteStep::Open && path.endsWith(u"z_UTF-8.ged") ? EACCES : 0;
        });
        // A failed QCOMPARE returns from the test at once; the guard clears the fault on that path
        // too.
        const auto noFault = qScopeGuard([] { setFileWriteFaultForTests({}); });
        const qint64 saved = runConversion(files, fixture.folders(), options, hooks);
        QCOMPARE(saved, qint64(1));

        const QStringList& protocol = *fixture.protocol;
        // Counts the lines with this beginning. Comparing with 1 therefore catches a line written
        // twice as well as a missing one.
        const auto has = [&](const QString& start) {
            return std::count_if(protocol.begin(), protocol.end(),
                                 [&](const QString& line) { return line.startsWith(start); });
        };
        QCOMPARE(has(QStringLiteral("Datei 'a_UTF-8.ged' gesichert")), 1);
        QCOMPARE(has(QStringLiteral("Datei 'gone.ged' nicht gelesen: ")), 1);
        QCOMPARE(has(QStringLiteral("Datei 'z_UTF-8.ged' nicht gesichert: Keine Berechtigung: ") +
                     QDir::toNativeSeparators(fixture.target.filePath("z_UTF-8.ged"))),
                 1);
#ifdef Q_OS_UNIX
        QCOMPARE(files.files.size(), 4);
        // The byte that could not be decoded shows as U+FFFD in the protocol.
        QCOMPARE(has(QStringLiteral("Datei 'M\uFFFDller.ged' übersprungen: ")), 1);
        // U+FFFD encodes to other bytes than FC, so the decoded name leads to no file although the
        // file is there under its raw name.
        QFile shown(QFile::decodeName(latin1Name));
        QVERIFY(!shown.exists());
#endif
        QCOMPARE(protocol.last(), QStringLiteral("Eine Datei gesichert"));
        QCOMPARE(test::ConversionFixture::bytesOf(fixture.source.filePath("a.ged")), ansi);
        QCOMPARE(test::ConversionFixture::bytesOf(fixture.source.filePath("z.ged")), ansi);
        // Hidden files are listed as well, so a temporary file left by the refused write would
        // show up here.
        QCOMPARE(QDir(fixture.target.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"a_UTF-8.ged"});
        // The two failures have their protocol lines; none goes to the error report.
        QCOMPARE(*fixture.failures, 2);
        QVERIFY(!nextQueuedErrorText());
    }

    // A folder the walk could not enter has its line where it stands, and is counted.
    void skippedFoldersHaveTheirLines() {
        test::ReportFixture report;
        VariablenUndMethoden::LanguageStringsBelegen();
        test::ConversionFixture fixture;
        const QByteArray ansi = "0 HEAD\n1 CHAR ANSI\n0 TRLR\n";
        fixture.putSource(QStringLiteral("a.ged"), ansi);
        fixture.putSource(QStringLiteral("locked/b.ged"), ansi);
        fixture.putSource(QStringLiteral("z.ged"), ansi);
        const QString locked = fixture.source.filePath(QStringLiteral("locked"));
        // The listing fails with EACCES for this one folder. Injecting the error keeps the result
        // the same for the superuser, whom permission bits would not stop.
        setFolderListingFaultForTests(
            [locked](const QString& folder) { return folder == locked ? EACCES : 0; });
        const auto noListingFault = qScopeGuard([] { setFolderListingFaultForTests({}); });
        ConversionOptions options;
        options.subfolders = true;
        const CollectedFiles files = DateienZusammensuchen(fixture.source.path(), options);
        // The folder's own path takes the place of its contents, sorted between the two files, and
        // so reaches the run as an entry of its own.
        QCOMPARE(files.files, (QStringList{fixture.source.filePath("a.ged"), locked,
                                           fixture.source.filePath("z.ged")}));
        RunHooks hooks;
        hooks.file = fixture.hooks();
        // Two of the three entries are files and are saved; the folder adds nothing to the count.
        QCOMPARE(runConversion(files, fixture.folders(), options, hooks), qint64(2));
        const QStringList& protocol = *fixture.protocol;
        const qsizetype line = protocol.indexOf(
            QStringLiteral("Ordner 'locked' übersprungen: Der Ordner kann nicht gelesen werden "
                           "(Keine Berechtigung)"));
        // indexOf gives -1 for a missing line. Demanding more than 0 also guarantees that there is
        // a line before it for the next check.
        QVERIFY2(line > 0, qPrintable(protocol.join(u'\n')));
        QCOMPARE(protocol.at(line - 1), QStringLiteral("------"));
        const qsizetype first = protocol.indexOf(QStringLiteral("Datei 'a_UTF-8.ged' gesichert"));
        QVERIFY(first >= 0 && first < line);
        QVERIFY(protocol.indexOf(QStringLiteral("Datei 'z_UTF-8.ged' gesichert")) > line);
        QVERIFY(!fixture.copied(QStringLiteral("locked/b_UTF-8.ged")));
    }

#ifdef Q_OS_UNIX
    // Private folders stay private and shared ones shared, whatever the creation mask says, and
    // each copy has its source's bits; as the superuser, the copies keep their sources' owner.
    void theTreeKeepsItsModes_data() {
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<bool>("foreignOwner");
        QTest::newRow("with subfolders") << true << false << false;
        QTest::newRow("without subfolders") << false << false << false;
        QTest::newRow("with subfolders, in place") << true << true << false;
        QTest::newRow("another user's tree") << true << false << true;
        QTest::newRow("another user's tree, in place") << true << true << true;
    }
    void theTreeKeepsItsModes() {
        QFETCH(bool, subfolders);
        QFETCH(bool, inPlace);
        QFETCH(bool, foreignOwner);
        if (foreignOwner && ::geteuid() != 0)
            QSKIP("Only the superuser may keep another user's files as theirs.");
        test::ConversionFixture fixture;
        const QByteArray ansi = "0 HEAD\n1 CHAR ANSI\n0 TRLR\n";
        // Each path of the tree, the folders before what they hold, with its bits.
        const QList<std::pair<QString, int>> tree = {
            {QStringLiteral("top.ged"), 0644},           {QStringLiteral("private"), 0700},
            {QStringLiteral("private/p.ged"), 0600},     {QStringLiteral("group"), 0750},
            {QStringLiteral("group/g.ged"), 0640},       {QStringLiteral("group/inner"), 0700},
            {QStringLiteral("group/inner/i.ged"), 0600}, {QStringLiteral("open"), 0755},
            {QStringLiteral("open/o.ged"), 0644},
        };
        const unsigned nobody = 65534;
        // Bits are set with chmod after creation, because the modes given at creation are cut by
        // the process's mask while chmod's are not.
        for (const auto& [relative, bits] : tree) {
            const QString path = fixture.source.filePath(relative);
            if (relative.endsWith(QLatin1String(".ged")))
                QVERIFY(!fixture.putSource(relative, ansi).isEmpty());
            else
                QVERIFY(QDir().mkdir(path));
            const QByteArray name = QFile::encodeName(path);
            QCOMPARE(::chmod(name.constData(), mode_t(bits)), 0);
            if (foreignOwner)
                QCOMPARE(::chown(name.constData(), nobody, nobody), 0);
        }
        ConversionOptions options;
        options.subfolders = subfolders;
        options.utf8Suffix = false;
        const ConversionFolders folders{fixture.source.path(),
                                        inPlace ? fixture.source.path() : fixture.target.path()};
        RunHooks hooks;
        hooks.file = fixture.hooks();
        // The mask belongs to the whole process. It is put back right after the run, before a
        // failing check can leave the function.
        const mode_t mask = ::umask(022);
        const qint64 saved =
            runConversion(DateienZusammensuchen(folders.source, options), folders, options, hooks);
        ::umask(mask);
        // The tree holds five GEDCOM files, of which only top.ged lies directly in the source
        // folder.
        QCOMPARE(saved, qint64(subfolders ? 5 : 1));
        for (const auto& [relative, bits] : tree) {
            const bool file = relative.endsWith(QLatin1String(".ged"));
            // Without subfolders just a file whose path has no slash takes part: top.ged does,
            // while "private" and "private/p.ged" don't.
            const bool converted = subfolders || (file && !relative.contains(u'/'));
            const QString copy = QDir(folders.target).filePath(relative);
            struct stat status {};
            // In a separate target, a path left out of the run must not appear at all, not even as
            // an empty folder.
            if (!converted && !inPlace) {
                QVERIFY2(!QFileInfo::exists(copy), qPrintable(relative));
                continue;
            }
            QCOMPARE(::stat(QFile::encodeName(copy).constData(), &status), 0);
            // The mask 0777 drops the file type from st_mode. On failure the message shows the
            // bits in octal.
            QVERIFY2(
                int(status.st_mode & 0777) == bits,
                qPrintable(relative + QStringLiteral(": %1").arg(status.st_mode & 0777, 0, 8)));
            if (!file)
                continue;
            QCOMPARE(test::ConversionFixture::bytesOf(copy).contains("1 CHAR UTF-8"), converted);
            if (foreignOwner) {
                QCOMPARE(unsigned(status.st_uid), nobody);
                QCOMPARE(unsigned(status.st_gid), nobody);
            }
        }
    }
#endif

    // With the stop requested beforehand, no file is started and even the closing lines are left
    // out.
    void stopEndsBeforeTheNextFile() {
        test::ConversionFixture fixture;
        const QStringList files = {fixture.putSource(QStringLiteral("a.ged"), "0 HEAD\n")};
        std::stop_source stop;
        stop.request_stop();
        RunHooks hooks;
        hooks.file = fixture.hooks();
        QCOMPARE(runConversion({files, {}}, fixture.folders(), ConversionOptions(), hooks,
                               stop.get_token()),
                 qint64(0));
        QVERIFY(fixture.protocol->isEmpty());
    }
};

KVR_TEST(ConversionRunTest)
#include "ConversionRunTest.moc"
