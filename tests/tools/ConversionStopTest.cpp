#include "KvrTest.h"

#include "ConversionFixture.h"

#include "core/FileBytes.h"
#include "core/TextEntries.h"
#include "gedcom/decoding/TextEncodings.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "tools/ConversionReading.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <stop_token>
#include <thread>

#ifdef Q_OS_UNIX
#include <pthread.h>
#include <time.h>
#endif

using namespace kvr;

namespace {

constexpr qint64 kReadPart = qint64(8) << 20;

ConversionOptions plainOptions() {
    ConversionOptions options;
    options.addNote = false;
    return options;
}

/// A file of about size bytes in the ANSI code page with CR LF line ends.
QByteArray ansiFile(qint64 size) {
    QByteArray bytes = "0 HEAD\r\n1 CHAR ANSI\r\n";
    const QByteArray person =
        "0 @I1@ INDI\r\n1 NAME J\xE4rg /M\xFCller/\r\n1 BIRT\r\n2 PLAC K\xF6ln\r\n";
    bytes.reserve(size + person.size());
    while (bytes.size() < size)
        bytes += person;
    return bytes + "0 TRLR\r\n";
}

#ifdef Q_OS_UNIX
std::chrono::nanoseconds cpuTime(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// What a conversion stopped from another thread gave, and the converting thread's processor
/// time at the protocol line the stop was armed at, just before the stop was raised, just after
/// it, and at the conversion's end.
struct StoppedConversion {
    FileOutcome outcome;
    bool stopLanded = false;
    std::chrono::nanoseconds armed{};
    std::chrono::nanoseconds beforeStop{};
    std::chrono::nanoseconds afterStop{};
    std::chrono::nanoseconds end{};
};

/// Converts file on this thread, whose processor clock is clock, and stops the conversion
/// once the thread has spent delay after the protocol line armed.
StoppedConversion stopAfterLine(const QString& file, const test::ConversionFixture& fixture,
                                clockid_t clock, const QString& armed,
                                std::chrono::nanoseconds delay) {
    std::stop_source stop;
    std::atomic<bool> ended = false;
    std::atomic<bool> stopLanded = false;
    StoppedConversion round;
    std::optional<std::thread> stopper;
    const auto joinStopper = qScopeGuard([&] {
        ended = true;
        if (stopper)
            stopper->join();
    });
    ConversionHooks hooks = fixture.hooks();
    hooks.protocol = [&, protocol = hooks.protocol](const QString& line) {
        protocol(line);
        if (stopper || line != armed)
            return;
        round.armed = cpuTime(clock);
        stopper.emplace([&, from = round.armed] {
            while (!ended && cpuTime(clock) - from < delay)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (ended)
                return;
            round.beforeStop = cpuTime(clock);
            stop.request_stop();
            round.afterStop = cpuTime(clock);
            stopLanded = true;
        });
    };
    round.outcome =
        GEDCOMdateiLaden(file, fixture.folders(), plainOptions(), hooks, stop.get_token());
    round.end = cpuTime(clock);
    ended = true;
    if (stopper)
        stopper->join();
    stopper.reset();
    round.stopLanded = stopLanded;
    return round;
}
#endif

} // namespace

/// A conversion stopped within one of its long steps ends there: no copy, and no more of the
/// step's work done after the stop than one part of it.
class ConversionStopTest : public QObject {
    Q_OBJECT
private slots:
    void init() { VariablenUndMethoden::LanguageStringsBelegen(); }

    // A read from a slow medium (a USB stick gives a part in about 0.3 s) stopped in its first
    // part reads no further part.
    void stoppedReadReadsNoFurtherPart() {
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("slow.ged"), "0 HEAD\r\n");
        QFile sparse(file);
        QVERIFY(sparse.resize(5 * kReadPart));
        std::stop_source stop;
        std::atomic<int> parts = 0;
        const auto guard = qScopeGuard([] { setReadPartProbe({}); });
        setReadPartProbe([&] {
            if (++parts == 1)
                stop.request_stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        const FileOutcome outcome = GEDCOMdateiLaden(file, fixture.folders(), plainOptions(),
                                                     fixture.hooks(), stop.get_token());
        QCOMPARE(parts.load(), 1);
        QVERIFY(!outcome.saved);
        QVERIFY(QDir(fixture.target.path()).isEmpty());
    }

    // The decoding stopped amid a large file ends within a part of it: the time the converting
    // thread spends after the stop is a small share of the whole decoding's. Both are the
    // thread's own processor time, which does not grow with the machine's load. The stop is
    // raised an eighth of the decoding's time after the protocol says the file is a GEDCOM file,
    // just before the decoding (the scans before that line take about half of it). A round whose
    // stop lands past the decoding's first half or not at all, or whose stopping thread was held
    // back by the machine's load while it raised the stop, proves nothing and runs again.
    void stoppedDecodingEndsWithinAPart() {
#ifndef Q_OS_UNIX
        QSKIP("needs a thread's processor clock");
#else
        test::ConversionFixture fixture;
        const QByteArray bytes = ansiFile(qint64(48) << 20);
        const QString file = fixture.putSource(QStringLiteral("large.ged"), bytes);
        QVERIFY(!file.isEmpty());
        const auto ownClock = [] {
            clockid_t clock{};
            pthread_getcpuclockid(pthread_self(), &clock);
            return clock;
        };
        const clockid_t clock = ownClock();
        // The quicker of two, the first paying for fresh pages.
        std::chrono::nanoseconds wholeDecoding = std::chrono::hours(1);
        for (int round = 0; round < 2; ++round) {
            const auto start = cpuTime(clock);
            QVERIFY(decodeBytes(kEncodingWindowsAnsi, bytes, StopFlags()).has_value());
            wholeDecoding = std::min(wholeDecoding, cpuTime(clock) - start);
        }
        const QString decided = currentText(entry::kFileIsGedcom);

        QElapsedTimer rounds;
        rounds.start();
        for (;;) {
            const StoppedConversion round =
                stopAfterLine(file, fixture, clock, decided, wholeDecoding / 8);
            const bool early = round.beforeStop - round.armed < wholeDecoding / 2;
            const bool sharp = round.afterStop - round.beforeStop < wholeDecoding / 16;
            if (round.stopLanded && early && sharp) {
                QVERIFY(!round.outcome.saved);
                QVERIFY(QDir(fixture.target.path()).isEmpty());
                // Counted from before the stop: never less than the work done after it.
                const auto afterStop = round.end - round.beforeStop;
                QVERIFY2(afterStop < wholeDecoding / 4,
                         qPrintable(QStringLiteral("%1 ms after the stop, the whole decoding %2 ms")
                                        .arg(afterStop.count() / 1000000)
                                        .arg(wholeDecoding.count() / 1000000)));
                return;
            }
            const QDir target(fixture.target.path());
            for (const QString& copy : target.entryList(QDir::Files))
                QVERIFY(QFile::remove(target.filePath(copy)));
            QVERIFY2(rounds.elapsed() < test::kWorkWaitMs, "no stop landed amid the decoding");
        }
#endif
    }
};

KVR_TEST(ConversionStopTest)
#include "ConversionStopTest.moc"
