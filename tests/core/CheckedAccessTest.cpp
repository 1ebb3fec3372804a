/*
 * Tests the checked accessors at and deref. An index inside a container must give the same element
 * as plain indexing, while an index outside it or an empty shared_ptr must throw.
 */
#include "KvrTest.h"

#include "core/CheckedAccess.h"
#include "core/ErrorKinds.h"

#include <QStringList>

#include <memory>
#include <vector>

class CheckedAccessTest : public QObject {
    Q_OBJECT
private slots:
    void indexes_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("inside");
        QTest::newRow("first") << 0 << true;
        QTest::newRow("last") << 2 << true;
        QTest::newRow("past the end") << 3 << false;
        QTest::newRow("negative") << -1 << false;
    }
    void indexes() {
        QFETCH(int, index);
        QFETCH(bool, inside);
        QStringList list{"a", "b", "c"};
        const std::vector<int> numbers{1, 2, 3};
        if (inside) {
            QCOMPARE(kvr::at(list, index), list[index]);
            QCOMPARE(kvr::at(numbers, index), numbers[std::size_t(index)]);
        } else {
            QVERIFY_THROWS_EXCEPTION(kvr::OutOfBoundsException, kvr::at(list, index));
            // The macro also accepts types derived from the one named, so this fixes only that a
            // std::out_of_range handler catches the error.
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, kvr::at(numbers, index));
        }
    }

    void writesThroughAndMissingObjects() {
        QStringList list{"a"};
        // Assigning through the result works only if at returns a reference; a copy would leave
        // the list at "a".
        kvr::at(list, 0) = QStringLiteral("z");
        QCOMPARE(list.first(), QStringLiteral("z"));
        std::shared_ptr<int> none;
        QVERIFY_THROWS_EXCEPTION(kvr::NilObjectException, kvr::deref(none));
        QCOMPARE(kvr::deref(std::make_shared<int>(4)), 4);
    }
};

KVR_TEST(CheckedAccessTest)
#include "CheckedAccessTest.moc"
