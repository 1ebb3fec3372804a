#include "KvrTest.h"

#include "core/MessageSink.h"

#include <thread>
#include <vector>

using namespace kvr;

class MessageSinkTest : public QObject {
    Q_OBJECT
private slots:
    void format() {
        QStringList texts(kTextTableSize);
        texts[67] = QStringLiteral("Zeile");
        MessageSink sink(std::make_shared<const QStringList>(texts));
        QCOMPARE(sink.format("S", "Fehler", 1, "T"), QStringLiteral("S|#|Fehler|#|(Zeile 1) T"));
        QCOMPARE(sink.format("S", "Fehler", 0, "T"), QStringLiteral("S|#|Fehler|#|T"));
        QCOMPARE(sink.format("", "", -3, "T"), QStringLiteral("|#||#|T"));
    }

    void closedSinkAddsNothing() {
        MessageSink sink;
        sink.setOpen(false);
        sink.MeldungHinzu("a", "b", 1, "c");
        QCOMPARE(sink.size(), 0);
        sink.setOpen(true);
        sink.MeldungHinzu("a", "b", 1, "c");
        QCOMPARE(sink.size(), 1);
    }

    void separatorInATextIsKept() {
        MessageSink sink;
        sink.MeldungHinzu("S", "Fehler", 0, "x|#|y");
        QCOMPARE(sink.fetchFrom(0), QStringList{"S|#|Fehler|#|x|#|y"});
        QCOMPARE(sink.fetchFrom(1), QStringList());
        QCOMPARE(sink.fetchFrom(-4).size(), 1);
    }

    void manyThreadsAppendEveryMessage() {
        MessageSink sink;
        constexpr int threads = 8;
        constexpr int perThread = 2000;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&sink, t] {
                for (int i = 0; i < perThread; ++i)
                    sink.MeldungHinzu(QString::number(t), "x", i, "y");
            });
        qsizetype read = 0;
        while (read < threads * perThread)
            read += sink.fetchFrom(read).size();
        for (auto& worker : workers)
            worker.join();
        QCOMPARE(sink.size(), threads * perThread);
        QCOMPARE(read, threads * perThread);
        QVERIFY(sink.fetchFrom(read).isEmpty());
    }
};

KVR_TEST(MessageSinkTest)
#include "MessageSinkTest.moc"
