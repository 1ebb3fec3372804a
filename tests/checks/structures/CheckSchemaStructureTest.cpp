#include "HeaderHarness.h"
#include "KvrTest.h"

#include "CheckHarness.h"

using namespace kvr;
using namespace kvr::test;

class CheckSchemaStructureTest : public QObject {
    Q_OBJECT
private slots:
    void schema_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("result");

        QTest::newRow("lines at level 3") << "1 _SCHEMA\n3 A\n3 B x\n1 SUBM" << 0 << 2;
        QTest::newRow("own lines at level 2 end it at once") << "1 _SCHEMA\n2 INDI\n3 X" << 0 << 0;
        QTest::newRow("a deeper line ends it") << "1 _SCHEMA\n3 A\n4 D\n3 B" << 0 << 1;
        QTest::newRow("directly followed by a deeper line") << "1 _SCHEMA\n4 D\n3 B" << 0 << 0;
        QTest::newRow("lines at level 3 to the end") << "1 _SCHEMA\n3 A\n3 B" << 0 << 3;
        QTest::newRow("schema line is the last line") << "0 HEAD\n1 _SCHEMA" << 1 << 2;
        QTest::newRow("index past the last line") << "1 _SCHEMA\n3 A" << 5 << 5;
        QTest::newRow("lines without a number are passed over")
            << "1 _SCHEMA\n3 A\nx\n3 B" << 0 << 3;
    }
    void schema() {
        QFETCH(QString, fixture);
        QFETCH(int, index);
        QFETCH(int, result);
        HeaderHarness h(fixtureLines(fixture), {true, 1});
        QCOMPARE(h.checker.CheckSchemaStructure(2, index), qint64(result));
        QCOMPARE(h.compact(), QStringList{});
    }

    void stoppedRunEndsLikeTheEndOfTheLines() {
        std::stop_source source;
        source.request_stop();
        HeaderHarness h(fixtureLines("1 _SCHEMA\n3 A\n3 B\n1 SUBM"), {true, 1}, source.get_token());
        QCOMPARE(h.checker.CheckSchemaStructure(2, 0), qint64(4));
    }
};

KVR_TEST(CheckSchemaStructureTest)
#include "CheckSchemaStructureTest.moc"
