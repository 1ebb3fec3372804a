#include "KvrTest.h"

#include "gedcom/GedcomLine.h"

using namespace kvr;

Q_DECLARE_METATYPE(std::optional<QString>)

class GedcomLineTest : public QObject {
    Q_OBJECT
private slots:
    void levelAndTag_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("level");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("isLine");
        QTest::addColumn<std::optional<QString>>("value");
        const std::optional<QString> none;
        QTest::newRow("value") << "1 NAME Anna /Berg/" << qint64(1) << "NAME" << true
                               << std::optional<QString>("Anna /Berg/");
        QTest::newRow("case ignored")
            << "1 name x" << qint64(1) << "NAME" << true << std::optional<QString>("x");
        QTest::newRow("the tag is whole: BIRTH_X is no BIRT line")
            << "1 BIRTH_X 1900" << qint64(1) << "BIRT" << false << none;
        QTest::newRow("the tag is whole: CHRA is no CHR line")
            << "1 CHRA" << qint64(1) << "CHR" << false << none;
        QTest::newRow("other level") << "2 NAME x" << qint64(1) << "NAME" << false << none;
        QTest::newRow("level with a leading zero")
            << "01 CHAR ANSEL" << qint64(1) << "CHAR" << true << std::optional<QString>("ANSEL");
        QTest::newRow("level with a fraction")
            << "1.5 CHAR ANSEL" << qint64(1) << "CHAR" << true << std::optional<QString>("ANSEL");
        QTest::newRow("leading blank: the level field is empty")
            << " 1 CHAR ANSEL" << qint64(1) << "CHAR" << false << none;
        QTest::newRow("two blanks: the tag is empty")
            << "1  CHAR ANSEL" << qint64(1) << "CHAR" << false << none;
        QTest::newRow("line ends with its tag") << "1 NAME" << qint64(1) << "NAME" << true << none;
        QTest::newRow("line ends with its tag and a blank")
            << "1 NAME " << qint64(1) << "NAME" << true << std::optional<QString>("");
        QTest::newRow("blanks of the value kept")
            << "2 PLAC  Town  " << qint64(2) << "PLAC" << true << std::optional<QString>(" Town  ");
        QTest::newRow("the value is not cut at the tag's text")
            << "2 DATE ABT 2 DATE 1900" << qint64(2) << "DATE" << true
            << std::optional<QString>("ABT 2 DATE 1900");
    }
    void levelAndTag() {
        QFETCH(QString, line);
        QFETCH(qint64, level);
        QFETCH(QString, tag);
        QFETCH(bool, isLine);
        QFETCH(std::optional<QString>, value);
        QCOMPARE(kvr::isLine(line, level, tag), isLine);
        const std::optional<QStringView> found = lineValue(line, level, tag);
        QCOMPARE(found.has_value(), value.has_value());
        if (value)
            QCOMPARE(found->toString(), *value);
    }
};

KVR_TEST(GedcomLineTest)
#include "GedcomLineTest.moc"
