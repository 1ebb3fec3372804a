/*
 * Checks that a newly made WindowFlags has the two flags read here set to false.
 */
#include "KvrTest.h"

#include "core/WindowFlags.h"

#include <memory>

class WindowFlagsTest : public QObject {
    Q_OBJECT
private slots:
    void windowFlagsStartCleared() {
        const auto flags = std::make_unique<kvr::WindowFlags>();
        QVERIFY(!flags->AnalyseFensterOffen && !flags->Window1Offen);
    }
};

KVR_TEST(WindowFlagsTest)
#include "WindowFlagsTest.moc"
