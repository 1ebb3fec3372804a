#include "KvrTest.h"
#include "RunFixture.h"

#include "core/Folders.h"

#include <QTemporaryDir>

#include <optional>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

using namespace kvr;
using namespace kvr::test;

namespace {

/// A file whose findings come from the driver and from many threads, several batches each:
/// no trailer, user tags, broken dates, references to missing records, one-way links, '@'
/// signs in values, empty lines and empty notes.
QStringList fileWithManyFindings() {
    QStringList lines{"0 HEAD",       "1 SOUR Prog", "1 SUBM @U1@",
                      "1 CHAR UTF-8", "0 @U1@ SUBM", "1 NAME Kalvora team"};
    for (int i = 1; i <= 400; ++i) {
        const QString n = QString::number(i);
        lines << "0 @I" + n + "@ INDI"
              << "1 NAME A" + n + " /B/"
              << "1 _MARK x"
              << "1 BIRT"
              << "2 DATE 32 FOO 19" + n << "1 FAMS @F" + n + "@"
              << "1 NOTE a@b"
              << "";
        if (i % 2 == 0)
            lines << "0 @F" + n + "@ FAM"
                  << "1 HUSB @I" + QString::number(i + 1) + "@";
        if (i % 4 == 0)
            lines << "0 @N" + n + "@ NOTE"
                  << "0 @S" + n + "@ SOUR"
                  << "1 TITL";
    }
    return lines;
}

/// Limits the threads made from now on by the calling thread to its first allowed core, and
/// allows them all again when it goes.
class OneCore {
public:
    OneCore() {
#ifdef Q_OS_LINUX
        if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        limited = sched_setaffinity(0, sizeof(one), &one) == 0;
#endif
    }
    ~OneCore() {
#ifdef Q_OS_LINUX
        if (limited)
            sched_setaffinity(0, sizeof(allowed), &allowed);
#endif
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
#ifdef Q_OS_LINUX
    cpu_set_t allowed{};
#endif
    bool limited = false;
};

QStringList messagesOfOneRun(const QStringList& lines, bool oneCore) {
    std::optional<OneCore> limit;
    if (oneCore)
        limit.emplace();
    RunInput input;
    input.lines = lines;
    input.decodedAsUtf8 = true;
    input.GEDCOM551 = true;
    input.GEDCOM_L_Release = 2;
    return messagesOf(*runToEnd(std::move(input), RunChecks::standard()));
}

} // namespace

class FindingsOrderTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    // The same input gives the same list in the same order, on one core or on all of them.
    void findingsComeInOneOrder() {
        const QStringList lines = fileWithManyFindings();
        const QStringList first = messagesOfOneRun(lines, false);
        QVERIFY(first.size() > 4 * MessageBatch::kSize);
        QVERIFY(first.last().endsWith(QStringLiteral("abgeschlossen.")));
        for (const bool oneCore : {false, false, false, true, true}) {
            const QStringList again = messagesOfOneRun(lines, oneCore);
            QCOMPARE(again.size(), first.size());
            QCOMPARE(again, first);
        }
    }
};

KVR_TEST(FindingsOrderTest)
#include "FindingsOrderTest.moc"
