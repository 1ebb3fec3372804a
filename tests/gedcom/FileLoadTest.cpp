/*
 * Runs kvr::LoadGedcomFile on small files written for each case and checks the outcome, lines,
 * blank line count, failure text and progress it hands back. Data functions supply the rows and
 * the test function of the same name fetches them, writes or links a file, loads it and compares.
 * Faults, stops and slow reads come in through probes and the process-wide load signals, so the
 * tests that set these signals to stop a load put them back through a scope guard, or the next
 * load would see them. The last test compares the loader with the decoding path of the headless
 * analysis on corpus files.
 */
#include "InjectedLoadFault.h"
#include "KvrTest.h"

#include "analysis/HeadlessAnalysis.h"
#include "core/FileBytes.h"
#include "core/TextEntries.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/FileLoad.h"
#include "gedcom/LoadSignals.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using kvr::LoadOutcome;
using kvr::LoadPhase;
using kvr::LoadStep;
using kvr::test::LoadFault;
using VariablenUndMethoden::EncodingEnd;

namespace {

// Opening with WriteOnly truncates, so rows that reuse a name such as fixture.ged replace the
// earlier content. The local QFile closes on return, which flushes the bytes before the caller
// loads the path. A failed open isn't reported here; the path is returned all the same.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Entries are numbered from 0, so 7 gives languagestrings(0) to languagestrings(6), and 0 gives an
// empty list.
QStringList entryLines(int entries) {
    QStringList lines;
    for (int entry = 0; entry < entries; ++entry)
        lines << QStringLiteral("languagestrings(%1)=\"Text\"").arg(entry);
    return lines;
}

/// A language file with its name line, date line, empty line and entries in small letters.
QByteArray languageFileBytes(int entries) {
    // Three lines come before the entries, so the file has entries + 3 lines: 8 entries make 11
    // lines and 7 make 10. The outcomes rows use these two sizes to stand on either side of the
    // limit between a language file and GEDCOM.
    return ("Deutsch\nLanguageDate: 2022-06-20\n\n" + entryLines(entries).join(u'\n') + u'\n')
        .toUtf8();
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the enums through the data table. LoadOutcome isn't
// declared here, which is why the outcomes table holds it as an int. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(kvr::LoadStep)
Q_DECLARE_METATYPE(kvr::test::LoadFault)

class FileLoadTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private Q_SLOTS:
    // Each row gives the raw bytes, then the outcome, the lines kept and the number of blank lines
    // dropped. The rows pass the count as qsizetype(…) because QTest requires the streamed type to
    // match the column's type exactly.
    void outcomes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qsizetype>("blankLines");
        QTest::newRow("CR LF with an inner blank line")
            << QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n\r\n0 @I1@ INDI\r\n0 TRLR\r\n")
            << int(LoadOutcome::Loaded)
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "0 TRLR"} << qsizetype(1);
        // A blank line is dropped and counted by one rule, the first line of the file too.
        QTest::newRow("blank lines before the header")
            << QByteArray("\r\n  \r\n0 HEAD\r\n\r\n0 TRLR\r\n") << int(LoadOutcome::Loaded)
            << QStringList{"0 HEAD", "0 TRLR"} << qsizetype(3);
        // With no line left to keep, the expected count is 0, although three blank lines were
        // dropped. The row above, which does keep lines, expects its three to be counted.
        QTest::newRow("only blank lines") << QByteArray("\n \r\n\t\n") << int(LoadOutcome::Loaded)
                                          << QStringList{} << qsizetype(0);
        // Checks two things at once: a lone CR ends a line, and the two blanks before "1 CHAR
        // ASCII" are stripped from the line kept.
        QTest::newRow("CR ends, indented lines")
            << QByteArray("0 HEAD\r  1 CHAR ASCII\r0 TRLR\r") << int(LoadOutcome::Loaded)
            << QStringList{"0 HEAD", "1 CHAR ASCII", "0 TRLR"} << qsizetype(0);
        // The three bytes between A and B count as a single end, so there are two lines and no
        // blank one. Splitting at each LF would report a blank line here.
        QTest::newRow("LF LF CR is one line end")
            << QByteArray("A\n\n\rB") << int(LoadOutcome::Loaded) << QStringList{"A", "B"}
            << qsizetype(0);
        QTest::newRow("empty file")
            << QByteArray() << int(LoadOutcome::Loaded) << QStringList{} << qsizetype(0);
        QTest::newRow("one line without a line end")
            << QByteArray("0 HEAD") << int(LoadOutcome::Loaded) << QStringList{"0 HEAD"}
            << qsizetype(0);
        // 8 entries make 11 lines, enough to be taken for a language file. That outcome carries
        // neither lines nor a blank count.
        QTest::newRow("language file") << languageFileBytes(8) << int(LoadOutcome::LanguageFile)
                                       << QStringList{} << qsizetype(0);
        // One entry fewer gives 10 lines and the text loads as GEDCOM: 2 header lines and 7
        // entries are kept, and the empty third line is the one blank counted.
        QTest::newRow("language text of ten lines is GEDCOM")
            << languageFileBytes(7) << int(LoadOutcome::Loaded)
            << (QStringList{"Deutsch", "LanguageDate: 2022-06-20"} + entryLines(7)) << qsizetype(1);
    }

    void outcomes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        QFETCH(QStringList, lines);
        QFETCH(qsizetype, blankLines);
        const QString path = writeFile(folder, QStringLiteral("fixture.ged"), bytes);
        kvr::LoadProgress progress;
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(path, {}, progress);
        QCOMPARE(int(loaded.outcome), outcome);
        QCOMPARE(loaded.lines, lines);
        QCOMPARE(loaded.blankLines, blankLines);
    }

    // Nothing but a regular file is read: a pipe would hold the read until a writer came, a
    // device would feed it without end.
    void unreadable_data() {
        // The kind tells the test what to put at the path before loading. The reason is only the
        // start of the expected text, since the test appends the path.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing"
                                 << "Datei oder Ordner nicht gefunden: ";
        QTest::newRow("folder") << "folder"
                                << "Ist ein Ordner: ";
#ifdef Q_OS_UNIX
        QTest::newRow("pipe") << "pipe"
                              << "Keine gewöhnliche Datei: ";
        QTest::newRow("link to an endless device") << "device"
                                                   << "Keine gewöhnliche Datei: ";
#endif
    }

    void unreadable() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // The expected reasons are written out in German, so the texts have to be set before the
        // load builds its message.
        VariablenUndMethoden::LanguageStringsBelegen();
        const QTemporaryDir place;
        QString path = place.filePath(QStringLiteral("x.ged"));
        // A new temporary folder per row leaves x.ged free, so the kind "missing" needs no branch:
        // nothing is created and the path stays absent.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
#ifdef Q_OS_UNIX
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
#endif
        kvr::LoadProgress progress;
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(path, {}, progress);
        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Unreadable));
        QCOMPARE(loaded.failure, reason + QDir::toNativeSeparators(path));
    }

    // A failure at any step ends the load with its reason and nothing of the file.
    void failures_data() {
        QTest::addColumn<LoadStep>("step");
        QTest::addColumn<LoadFault>("fault");
        QTest::addColumn<QString>("reason");
        // The texts are fetched while the table is built and compared after the load, so the
        // language in force must not change between the two.
        const QString noMemory = kvr::currentText(30);
        QTest::newRow("no memory after reading")
            << LoadStep::Reading << LoadFault::Memory << noMemory;
        QTest::newRow("no memory decoding a chunk")
            << LoadStep::DecodingChunk << LoadFault::Memory << noMemory;
        QTest::newRow("no memory indexing a part")
            << LoadStep::IndexPart << LoadFault::Memory << noMemory;
        QTest::newRow("no thread for a part") << LoadStep::IndexPart << LoadFault::NoThread
                                              << kvr::currentText(kvr::entry::kOutOfThreads);
        QTest::newRow("error decoding a chunk")
            << LoadStep::DecodingChunk << LoadFault::Error << "injected failure";
        QTest::newRow("error indexing a part")
            << LoadStep::IndexPart << LoadFault::Error << "injected failure";
    }
    void failures() {
        QFETCH(LoadStep, step);
        QFETCH(LoadFault, fault);
        QFETCH(QString, reason);
        const QString path = writeFile(folder, QStringLiteral("failing.ged"),
                                       "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n0 TRLR\n");
        // Kept as a named object so that it lives until the load has returned; an unnamed
        // temporary would be destroyed at the end of this statement.
        const kvr::test::InjectedLoadFault injected(step, fault);
        kvr::LoadProgress progress;
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(path, {}, progress);
        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Failed));
        QCOMPARE(loaded.failure, reason);
        // Lines and index are both checked because a fault while indexing comes after decoding,
        // when decoded text may already exist.
        QVERIFY(loaded.lines.isEmpty());
        QVERIFY(loaded.index.rows.isEmpty());
    }

    // The header has no CHAR line, so the load has to ask. An exception from the question must not
    // leave LoadGedcomFile: it comes back as the outcome Failed with the exception's what() as the
    // reason.
    void failedQuestionEndsTheLoad() {
        const QString path = writeFile(folder, QStringLiteral("asking.ged"), "0 HEAD\n1 SOUR X\n");
        kvr::LoadProgress progress;
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(
            path, [] { throw std::runtime_error("question failed"); }, progress);
        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Failed));
        QCOMPARE(loaded.failure, QStringLiteral("question failed"));
        QVERIFY(loaded.lines.isEmpty());
    }

    void readErrorGivesTheSystemsReason() {
        // The kernel refuses to read a process's memory at address 0.
        if (!QFile::exists(QStringLiteral("/proc/self/mem")))
            QSKIP("no /proc/self/mem to fail a read");
        const QString path = folder.filePath(QStringLiteral("unreadable.ged"));
        // QFile::link doesn't overwrite, so the name has to be free first. The link leads to a
        // file that opens normally and fails only when it is read, so this reaches the read error
        // and not the checks made before reading.
        QFile::remove(path);
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        kvr::LoadProgress progress;
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(path, {}, progress);
        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Unreadable));
        QCOMPARE(loaded.failure, QString::fromLocal8Bit(std::strerror(EIO)) + QStringLiteral(": ") +
                                     QDir::toNativeSeparators(path));
    }

    void questionAnswersForAnUndecidedHeader() {
        // Without a CHAR line the encoding has to come from the bytes, and E4 followed by "s"
        // isn't valid UTF-8. The escape ends after E4 because "s" is no hex digit. Read as Windows
        // ANSI, E4 is "ä", which gives the "Käse" expected below.
        const QString path = writeFile(folder, QStringLiteral("undecided.ged"),
                                       "0 HEAD\n1 SOUR X\n2 NAME K\xE4se\n");
        int asked = 0;
        // Starts below any value the bar can show, so a question that never came can't pass the
        // check for a value above 0.
        int shownWhenAsked = -1;
        kvr::LoadProgress progress;
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(
            path,
            [&] {
                ++asked;
                shownWhenAsked = progress.shown();
                // The question returns nothing; its answer travels through the shared load
                // signals, which the load reads after the call.
                kvr::loadSignals().GewaehlteKodierung = QStringLiteral("WindowsANSI");
                kvr::loadSignals().EncodingAbfrageAbbruch = false;
            },
            progress);
        QCOMPARE(asked, 1);
        // The question comes amid the decoding: the bar has moved and has a way to go.
        QVERIFY(shownWhenAsked > 0);
        QVERIFY(shownWhenAsked < progress.shown());
        QCOMPARE(progress.shown(), kvr::LoadProgress::kScale);
        QVERIFY(loaded.decoding.settled);
        QCOMPARE(loaded.lines.last(), QStringLiteral("2 NAME Käse"));
    }

    void progressRisesThroughDecodingAndIndexing() {
        // Some MB of persons, so the phases last long enough to be watched from here.
        QByteArray bytes = "0 HEAD\n1 CHAR UTF-8\n";
        // One person takes about 76 bytes, so 100000 of them make roughly 7.6 MB in 500000 lines.
        for (int i = 0; i < 100000; ++i)
            bytes += "0 @I" + QByteArray::number(i) +
                     "@ INDI\n1 NAME Anna /Muster/\n1 BIRT\n2 DATE 1 JAN 1900\n2 PLAC Berlin\n";
        bytes += "0 TRLR\n";
        const QString path = writeFile(folder, QStringLiteral("large.ged"), bytes);

        kvr::LoadProgress progress;
        std::atomic<bool> finished = false;
        kvr::LoadedFile loaded;
        std::thread worker([&] {
            loaded = kvr::LoadGedcomFile(path, {}, progress);
            // Set only after the result has been assigned. The main thread polls this flag but
            // doesn't touch the result until it has joined the worker.
            finished = true;
        });
        // The values seen per phase, each change once.
        std::map<int, QList<int>> seen;
        QList<int> all;
        while (!finished) {
            const int phase = progress.phase;
            const int shown = progress.shown();
            if (all.isEmpty() || all.last() != shown) {
                all.append(shown);
                seen[phase].append(shown);
            }
            std::this_thread::yield();
        }
        worker.join();
        // The loop can end before it has seen the last step, so the final value is added after the
        // join. It may repeat the value before it, which is_sorted accepts.
        all.append(progress.shown());

        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Loaded));
        QVERIFY(std::is_sorted(all.begin(), all.end()));
        QCOMPARE(all.last(), kvr::LoadProgress::kScale);
        for (const LoadPhase phase : {LoadPhase::Decoding, LoadPhase::Indexing}) {
            const QList<int>& values = seen[int(phase)];
            // Two different values within a phase show that the bar moves during it and doesn't
            // just jump at its end. A phase that was never seen gives an empty list here and fails
            // this check, before first() is called.
            QVERIFY2(values.size() >= 2, qPrintable(QString::number(int(phase))));
            QVERIFY(values.first() > 0);
        }
    }

    // The window's stop and the user's Esc, raised in any step, end the load there with
    // nothing of the file.
    void stopEndsEachStep_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("escape");
        for (const char* step : {"read", "decoding", "indexing"}) {
            QTest::addRow("%s, stop", step) << QString::fromLatin1(step) << false;
            QTest::addRow("%s, Esc", step) << QString::fromLatin1(step) << true;
        }
    }
    void stopEndsEachStep() {
        QFETCH(QString, step);
        QFETCH(bool, escape);
        QByteArray bytes = "0 HEAD\n1 CHAR UTF-8\n";
        for (int i = 0; i < 2000; ++i)
            bytes += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME A /B/\n";
        bytes += "0 TRLR\n";
        const QString path = writeFile(folder, QStringLiteral("stopped.ged"), bytes);
        kvr::LoadProgress progress;
        // Both ways to stop are atomic flags, so one reference serves both rows: Esc uses the
        // process-wide signal, the stop uses the one in this load's progress. Only the first
        // outlives the test and needs resetting in the guard.
        std::atomic<bool>& flag = escape ? kvr::loadSignals().EinlesenAbbrechen : progress.stop;
        // A failing QCOMPARE returns from the function at once, so the reset can't simply stand at
        // the end. The guard also removes the probes before the locals they refer to are
        // destroyed.
        const auto guard = qScopeGuard([] {
            kvr::setReadPartProbe({});
            kvr::setLoadFaultForTests({});
            kvr::loadSignals().EinlesenAbbrechen = false;
        });
        // For "read" this value is IndexPart too but isn't used, as that step raises the flag
        // through the read probe instead.
        const LoadStep at = step == u"decoding" ? LoadStep::DecodingChunk : LoadStep::IndexPart;
        if (step == u"read")
            kvr::setReadPartProbe([&flag] { flag = true; });
        else
            kvr::setLoadFaultForTests([&flag, at](LoadStep reached) {
                if (reached == at)
                    flag = true;
            });
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(path, {}, progress);
        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Stopped));
        // Rows may remain only when the stop came during indexing; after a stop in reading or
        // decoding the index must be empty.
        QVERIFY(loaded.index.rows.isEmpty() || step == u"indexing");
    }

    // A read from a slow medium (a USB stick gives a part in about 0.3 s) stopped in its first
    // part reads no further part: the load ends at once instead of after the whole file.
    void stoppedReadReadsNoFurtherPart_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("stop") << false;
        QTest::newRow("Esc") << true;
    }
    void stoppedReadReadsNoFurtherPart() {
        QFETCH(bool, escape);
        // The file is 5 × 8 MiB, or 41943040 bytes, so plenty is left to read after the first
        // part.
        constexpr qint64 kParts = 5;
        const QString path = folder.filePath(QStringLiteral("slow.ged"));
        QFile file(path);
        // Sparse: the parts take no room and read quickly but for the medium's pace.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(kParts * (qint64(8) << 20)));
        file.close();
        kvr::LoadProgress progress;
        std::atomic<bool>& flag = escape ? kvr::loadSignals().EinlesenAbbrechen : progress.stop;
        std::atomic<int> parts = 0;
        const auto guard = qScopeGuard([] {
            kvr::setReadPartProbe({});
            kvr::loadSignals().EinlesenAbbrechen = false;
        });
        // The flag is raised before the wait, so it already stands when the first part is done.
        // The count goes on for later calls, which is how a further part would show up as 2 or
        // more.
        kvr::setReadPartProbe([&] {
            if (++parts == 1)
                flag = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(path, {}, progress);
        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Stopped));
        QCOMPARE(parts.load(), 1);
    }

    // The headless analysis reads a file exactly as the program opens it.
    void headlessReadsAsTheProgram_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("ANSEL") << "encoding/ansel-lf.ged" << kvr::kEncodingAnsel;
        QTest::newRow("UTF-16 LE") << "encoding/utf16le.ged" << kvr::kEncodingUtf16;
        QTest::newRow("UTF-16 BE") << "encoding/utf16be.ged" << kvr::kEncodingUtf16;
        QTest::newRow("UTF-8 BOM") << "encoding/utf8-bom.ged" << kvr::kEncodingUtf8;
        // An empty encoding means the row makes no claim about it; the test then compares only the
        // lines and the number of persons.
        QTest::newRow("ANSI") << "encoding/ansi-cp1252-ftm17.ged" << QString();
        QTest::newRow("TGC55C") << "gedcom-5.5/torture-test/TGC55C.ged" << QString();
        QTest::newRow("7.0 maximal") << "gedcom-7.0/maximal70.ged" << QString();
    }

    void headlessReadsAsTheProgram() {
        QFETCH(QString, file);
        QFETCH(QString, encoding);
        const QString path = kvr::test::corpusPath(file);
        kvr::LoadProgress progress;
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(path, {}, progress);
        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Loaded));
        if (!encoding.isEmpty())
            QCOMPARE(loaded.decoding.encoding, encoding);
        // Without a lower bound, two equally empty results would pass the comparisons below.
        QVERIFY(loaded.lines.size() > 4);

        QFile input(path);
        QVERIFY(input.open(QIODevice::ReadOnly));
        // Takes the whole file as one byte array and decodes it without LoadGedcomFile, so the two
        // results come from separate calls. For persons only the number of index entries is
        // compared, not their keys or line numbers.
        const kvr::RunInput headless =
            kvr::indexedRunInput(kvr::decodeGedcomBytes(input.readAll()));
        QCOMPARE(headless.lines, loaded.lines);
        QCOMPARE(headless.DictionaryINDIZeile.count(),
                 loaded.index.lineIndex(kvr::RecordType::INDI).count());
    }
};

KVR_TEST(FileLoadTest)
#include "FileLoadTest.moc"
