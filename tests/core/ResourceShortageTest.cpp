#include "KvrTest.h"

#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"

#include <QTemporaryDir>

#include <cstddef>
#include <new>

using namespace kvr;

/// The reserve kept for the windows: given back at a shortage, before the notice shows, and
/// kept again once it is closed.
class ResourceShortageTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() {
        Folders::setRoot(folders.path());
        keepShortageReserve();
    }

    void reportedShortageFreesTheReserveWhileTheNoticeShows() {
        QVERIFY(shortageReserveKept());
        QList<bool> keptDuringNotice;
        VariablenUndMethoden::setNoticeHandler(
            [&](const QString&) { keptDuringNotice << shortageReserveKept(); });
        reportResourceShortage(QStringLiteral("ResourceShortageTest"));
        VariablenUndMethoden::setNoticeHandler(nullptr);
        QCOMPARE(keptDuringNotice, QList<bool>{false});
        QVERIFY(shortageReserveKept());
    }

    void failedNewFreesTheReserveBeforeItThrows() {
        QVERIFY(shortageReserveKept());
        // Read at run time, so that the allocation is made and fails.
        volatile std::size_t huge = std::size_t(1) << 62;
        bool threw = false;
        try {
            delete[] new char[huge];
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        QVERIFY(threw);
        QVERIFY(!shortageReserveKept());
    }
};

KVR_TEST(ResourceShortageTest)
#include "ResourceShortageTest.moc"
