#include "KvrTest.h"

#include "core/SharedThreadPool.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSemaphore>

#ifdef Q_OS_LINUX
#include "AddressSpaceLimit.h"
#endif

#include <memory>
#include <thread>

/// Qt splits a large fill across the process-wide pool and waits for every part. Once the
/// pool's threads are started for the program's life, a fill needs no new thread, so it ends
/// even where the address space has no room left for one.
class SharedThreadPoolTest : public QObject {
    Q_OBJECT

private slots:
    void largeFillEndsWhereNoThreadCanStart() {
#ifdef Q_OS_LINUX
        QVERIFY(kvr::startSharedPoolForLife().kept > 0);
        // What the painting thread uses; it outlives the test if the fill never ends.
        struct Canvas {
            QImage image{1000, 1000, QImage::Format_ARGB32_Premultiplied};
            QSemaphore go;
            QSemaphore done;
        };
        const auto canvas = std::make_shared<Canvas>();
        canvas->image.fill(Qt::white);
        // Painted outside the pool, as a window is; half transparent, so that it is blended.
        // A band too short to be split readies the painter; the rest is split across the pool.
        std::thread([canvas] {
            QPainter painter(&canvas->image);
            const QColor half(0, 0, 255, 128);
            painter.fillRect(0, 0, 1000, 50, half);
            canvas->done.release();
            canvas->go.acquire();
            painter.fillRect(0, 50, 1000, 950, half);
            painter.end();
            canvas->done.release();
        }).detach();
        QVERIFY(canvas->done.tryAcquire(1, 10000));

        bool ended = false;
        {
            // Less than one thread's stack is left.
            const kvr::test::AddressSpaceLimit limit{rlim_t(256) << 10};
            canvas->go.release();
            ended = canvas->done.tryAcquire(1, 10000);
        }
        QVERIFY2(ended, "the fill waits for a part given to a thread that never started");
        QCOMPARE(canvas->image.pixelColor(500, 999), canvas->image.pixelColor(500, 10));
        QVERIFY(canvas->image.pixelColor(500, 999) != QColor(Qt::white));
#else
        QSKIP("The address space limit is set on Linux only.");
#endif
    }
};

KVR_TEST(SharedThreadPoolTest)
#include "SharedThreadPoolTest.moc"
