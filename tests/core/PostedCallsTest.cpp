#include "KvrTest.h"

#include "core/PostedCalls.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <new>
#include <numeric>
#include <thread>

using namespace kvr;

/// Calls handed over from another thread run on the owner's thread in the order posted; once
/// the owner has gone, those not yet run and those posted later are dropped.
class PostedCallsTest : public QObject {
    Q_OBJECT

private slots:
    // The owner's thread is busy while the calls come, as a window's thread often is, and then
    // runs them: only the hand-over orders a call's data before its run (the flag is relaxed, so
    // that it orders nothing for the thread sanitizer).
    void callsOfAThreadRunInTheirOrderOnTheOwnersThread() {
        constexpr int kCalls = 200;
        QObject owner;
        const PostedCalls::Post post = (new PostedCalls(&owner))->post();
        const QThread* ownersThread = QThread::currentThread();
        QList<int> ran;
        bool elsewhere = false;
        std::atomic<bool> posted = false;
        std::jthread worker([&, post] {
            for (int k = 0; k < kCalls; ++k)
                post([&, k] {
                    elsewhere = elsewhere || QThread::currentThread() != ownersThread;
                    ran.append(k);
                });
            posted.store(true, std::memory_order_relaxed);
        });
        const QDeadlineTimer deadline(test::kWorkWaitMs);
        while (!posted.load(std::memory_order_relaxed) && !deadline.hasExpired())
            std::this_thread::yield();
        QVERIFY(posted.load(std::memory_order_relaxed));
        QCoreApplication::sendPostedEvents();
        QList<int> order(kCalls);
        std::iota(order.begin(), order.end(), 0);
        QCOMPARE(ran, order);
        QVERIFY(!elsewhere);
    }

    void callsAfterTheOwnerWentAreDropped_data() {
        QTest::addColumn<bool>("firstRan");
        QTest::newRow("gone before its calls ran") << false;
        QTest::newRow("gone after its first call ran") << true;
    }
    void callsAfterTheOwnerWentAreDropped() {
        QFETCH(bool, firstRan);
        auto* owner = new QObject;
        const QPointer<PostedCalls> calls = new PostedCalls(owner);
        const PostedCalls::Post post = calls->post();
        QList<int> ran;
        post([&ran] { ran.append(1); });
        if (firstRan)
            QCoreApplication::sendPostedEvents();
        post([&ran] { ran.append(2); });
        delete owner;
        QVERIFY(!calls);
        post([&ran] { ran.append(3); });
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ran, firstRan ? QList<int>{1} : QList<int>{});
    }

    // A worker's last hand-over that finds no memory at first is posted once memory is had,
    // and runs once; one whose owner has gone is dropped, and the worker goes on.
    void lastHandOverWaitsForMemory_data() {
        QTest::addColumn<bool>("ownerGone");
        QTest::newRow("owner lives") << false;
        QTest::newRow("owner gone") << true;
    }
    void lastHandOverWaitsForMemory() {
        QFETCH(bool, ownerGone);
        auto* owner = new QObject;
        const PostedCalls::Post post = (new PostedCalls(owner))->post();
        if (ownerGone)
            delete owner;
        int refused = 0;
        const PostedCalls::Post shortAtFirst = [&](std::function<void()> call) {
            if (++refused <= 3)
                throw std::bad_alloc();
            post(std::move(call));
        };
        int ran = 0;
        postLast(shortAtFirst, [&ran] { ++ran; });
        QCOMPARE(refused, 4);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ran, ownerGone ? 0 : 1);
        if (!ownerGone)
            delete owner;
    }
};

KVR_TEST(PostedCallsTest)
#include "PostedCallsTest.moc"
