// kvr-bench: reads a GEDCOM file, decodes and indexes it and runs a full analysis without
// windows, printing the time, throughput and peak memory of each phase (the stages of
// BenchStages.cpp among them), the analysis's CPU time, the peak memory, the message counts and
// a total over opening and analysis, and the error reports made; with --messages the figures go
// to stderr and every message of the run to stdout (with --entries each behind the number of the
// text entry it was made from and a tab, "-" for none). Exit codes: 0 done, 1 unreadable, 2
// arguments, 3 run failed, 4 AnalyseReady differs from the errors, 5 an error report was made,
// 6 memory or threads ran short (no step after the one that ran short is done).

#include "analysis/HeadlessAnalysis.h"
#include "BenchStages.h"
#include "core/ErrorReport.h"
#include "core/FileBytes.h"
#include "core/MemoryTuning.h"
#include "core/ResourceShortage.h"
#include "findings/MessageSink.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

struct Options {
    QString file;
    bool gedcom551 = false;
    qint64 release = 0;
    bool messages = false;
    bool entries = false;
    QString language;
};

int usage(const QString& problem) {
    QTextStream(stderr) << "kvr-bench: " << problem << "\n"
                        << "usage: kvr-bench FILE [--gedcom 5.5|5.5.1] [--gedcom-l 0|1|2]"
                           " [--messages [--entries]] [--language FILE]\n";
    return 2;
}

std::optional<Options> parse(const QStringList& args, QString& problem) {
    Options options;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (arg == u"--gedcom" && hasValue) {
            const QString value = args.at(++i);
            if (value != u"5.5" && value != u"5.5.1") {
                problem = QStringLiteral("--gedcom takes 5.5 or 5.5.1");
                return std::nullopt;
            }
            options.gedcom551 = value == u"5.5.1";
        } else if (arg == u"--gedcom-l" && hasValue) {
            const QString value = args.at(++i);
            if (value != u"0" && value != u"1" && value != u"2") {
                problem = QStringLiteral("--gedcom-l takes 0, 1 or 2");
                return std::nullopt;
            }
            options.release = value.toLongLong();
        } else if (arg == u"--language" && hasValue) {
            options.language = args.at(++i);
        } else if (arg == u"--messages") {
            options.messages = true;
        } else if (arg == u"--entries") {
            options.entries = true;
        } else if (!arg.startsWith(u"--") && options.file.isEmpty()) {
            options.file = arg;
        } else {
            problem = QStringLiteral("unknown argument %1").arg(arg);
            return std::nullopt;
        }
    }
    if (options.file.isEmpty()) {
        problem = QStringLiteral("no file given");
        return std::nullopt;
    }
    if (options.entries && !options.messages) {
        problem = QStringLiteral("--entries goes with --messages");
        return std::nullopt;
    }
    return options;
}

/// CPU time of the process (user and system) in seconds.
double cpuSeconds() {
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#else
    return double(std::clock()) / CLOCKS_PER_SEC;
#endif
}

/// The rate at which a phase of the given seconds went through the file, in MB/s (10^6 bytes).
QString throughput(qint64 fileBytes, double seconds) {
    if (seconds <= 0)
        return QStringLiteral("- MB/s");
    return QStringLiteral("%1 MB/s").arg(double(fileBytes) / 1e6 / seconds, 0, 'f', 1);
}

/// A memory figure in kB as a multiple of the file size ("11.9 × file").
QString timesFile(qint64 kb, qint64 fileBytes) {
    if (kb < 0 || fileBytes <= 0)
        return QStringLiteral("- × file");
    return QStringLiteral("%1 × file").arg(double(kb) * 1024 / double(fileBytes), 0, 'f', 1);
}

constexpr int kShortExit = 6;

/// The step under way, for the line that says which one could not finish.
const char* currentStep = "the start";

/// Says on stderr that the run could not finish: step ran short of memory or threads.
int couldNotFinish(const char* step, kvr::Shortage what) {
    std::fprintf(stderr, "kvr-bench: could not finish: %s ran short of %s\n", step,
                 what == kvr::Shortage::Threads ? "threads" : "memory");
    return kShortExit;
}

/// What the shortages reported so far took: threads when no other ran short.
kvr::Shortage reportedShortage() {
    return kvr::threadShortageCount() == kvr::resourceShortageCount() ? kvr::Shortage::Threads
                                                                      : kvr::Shortage::Memory;
}

int benchMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString problem;
    const std::optional<Options> options = parse(app.arguments(), problem);
    if (!options)
        return usage(problem);

    std::atomic<int> reports = 0;
    kvr::setReportStepProbe([&reports](int step) {
        if (step == 0)
            ++reports;
    });
    VariablenUndMethoden::LanguageStringsBelegen();
    if (!options->language.isEmpty()) {
        if (!QFileInfo::exists(options->language))
            return usage(QStringLiteral("no language file %1").arg(options->language));
        VariablenUndMethoden::LoadLanguageProperties(options->language, QString());
    }

    QTextStream stats(options->messages ? stderr : stdout);
    QElapsedTimer phase;
    double phaseCpuStart = 0;
    qint64 peakKb = -1;
    qint64 fileBytes = 0;
    double openSeconds = 0;
    auto report = [&](const char* name, const QString& summary = QString()) {
        const qint64 stagePeakKb = kvr::bench::peakMemoryKb();
        const double seconds = double(phase.nsecsElapsed()) / 1e9;
        const double cpu = cpuSeconds() - phaseCpuStart;
        peakKb = std::max(peakKb, stagePeakKb);
        stats << QStringLiteral("%1 %2 s, peak %3 kB (%4), %5, CPU %6 s%7\n")
                     .arg(QLatin1String(name), -10)
                     .arg(seconds, 0, 'f', 3)
                     .arg(stagePeakKb)
                     .arg(timesFile(stagePeakKb, fileBytes))
                     .arg(throughput(fileBytes, seconds))
                     .arg(cpu, 0, 'f', 3)
                     .arg(summary.isEmpty() ? QString() : QStringLiteral(", ") + summary);
        kvr::bench::resetPeakMemory();
        phaseCpuStart = cpuSeconds();
        phase.restart();
        return seconds;
    };
    phaseCpuStart = cpuSeconds();
    phase.start();
    currentStep = "reading";
    QByteArray bytes;
    if (const kvr::FileReadResult read = kvr::readRegularFile(options->file, bytes); !read.ok()) {
        QTextStream(stderr) << "kvr-bench: " << read.failure << "\n";
        return 1;
    }
    fileBytes = bytes.size();
    openSeconds += report("read");

    // A step that reported a shortage did not see the whole file: nothing after it runs.
    const auto ranShort = [] { return kvr::resourceShortageCount() > 0; };
    currentStep = "decoding";
    kvr::DecodedLines decoded = kvr::decodeGedcomBytes(bytes);
    // Opening a file in the program keeps no bytes once they are decoded.
    bytes = QByteArray();
    if (ranShort())
        return couldNotFinish(currentStep, reportedShortage());
    openSeconds += report("decode");

    currentStep = "indexing";
    // The stages read the document's outline and index, as the program's readers do.
    auto document = std::make_unique<kvr::Document>();
    kvr::RunInput input = kvr::indexedRunInput(std::move(decoded), *document);
    input.GEDCOM551 = options->gedcom551;
    input.GEDCOM_L_Release = options->release;
    input.LanguageStrings = kvr::languageTable().LanguageStrings();
    if (ranShort())
        return couldNotFinish(currentStep, reportedShortage());
    openSeconds += report("index");

    for (const kvr::bench::Stage& stage : kvr::bench::stages()) {
        currentStep = stage.name;
        const QString summary = stage.run(*document);
        if (ranShort())
            return couldNotFinish(currentStep, reportedShortage());
        report(stage.name, summary);
    }
    // The analysis reads its input, which shares the lines and the outline: the rest of the
    // document goes first.
    document.reset();

    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    currentStep = "the analysis";
    const auto run = kvr::runAnalysisToEnd(std::move(input));
    if (ranShort())
        return couldNotFinish(currentStep, reportedShortage());
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    const qint64 analysisPeakKb = kvr::bench::peakMemoryKb();
    peakKb = std::max(peakKb, analysisPeakKb);
    stats << QStringLiteral("analysis   %1 s wall, %2 s CPU, CPU/wall %3, peak %4 kB (%5), %6\n")
                 .arg(wallSeconds, 0, 'f', 3)
                 .arg(cpu, 0, 'f', 3)
                 .arg(wallSeconds > 0 ? cpu / wallSeconds : 0.0, 0, 'f', 2)
                 .arg(analysisPeakKb)
                 .arg(timesFile(analysisPeakKb, fileBytes))
                 .arg(throughput(fileBytes, wallSeconds));
    stats << QStringLiteral("lines      %1\n").arg(run->GEDCOMzeilen.size());
    stats
        << QStringLiteral("peak       %1 kB (%2)\n").arg(peakKb).arg(timesFile(peakKb, fileBytes));

    const QList<kvr::Message> entries = run->Meldung().entriesFrom(0);
    qsizetype errors = 0;
    qsizetype notes = 0;
    for (const kvr::Message& entry : entries) {
        errors += entry.severity == kvr::Severity::Error ? 1 : 0;
        notes += entry.severity == kvr::Severity::Note ? 1 : 0;
    }
    stats << QStringLiteral("messages   %1, errors %2, notes %3, AnalyseReady %4\n")
                 .arg(entries.size())
                 .arg(errors)
                 .arg(notes)
                 .arg(run->AnalyseReady.load());
    const double totalSeconds = openSeconds + wallSeconds;
    stats << QStringLiteral("total      %1 s, %2 (open %3 s, %4; analysis %5 s, %6), peak %7\n")
                 .arg(totalSeconds, 0, 'f', 3)
                 .arg(throughput(fileBytes, totalSeconds))
                 .arg(openSeconds, 0, 'f', 3)
                 .arg(throughput(fileBytes, openSeconds))
                 .arg(wallSeconds, 0, 'f', 3)
                 .arg(throughput(fileBytes, wallSeconds))
                 .arg(timesFile(peakKb, fileBytes));
    stats << QStringLiteral("reports    %1\n").arg(reports.load());
    stats.flush();

    if (options->messages) {
        currentStep = "the output of the messages";
        QTextStream out(stdout);
        out.setEncoding(QStringConverter::Utf8);
        const kvr::TextTable& texts = run->Meldung().texts();
        for (const kvr::Message& message : entries) {
            if (options->entries) {
                if (message.textEntry == kvr::kNoTextEntry)
                    out << '-';
                else
                    out << message.textEntry;
                out << '\t';
            }
            out << kvr::exportForm(message, texts) << '\n';
        }
    }
    const int exitCode = kvr::bench::analysisExitCode(*run, errors, reports.load());
    if (exitCode == 3)
        QTextStream(stderr) << "kvr-bench: the analysis failed\n";
    else if (exitCode == 4)
        QTextStream(stderr) << "kvr-bench: AnalyseReady differs from the error count\n";
    else if (exitCode == 5)
        QTextStream(stderr) << "kvr-bench: an error report was made\n";
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    kvr::tuneAllocator();
    try {
        return benchMain(argc, argv);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (kvr::isResourceShortage(error))
            return couldNotFinish(currentStep, kvr::shortageOf(error));
        std::fprintf(stderr, "kvr-bench: could not finish: %s failed\n", currentStep);
        return 3;
    }
}
