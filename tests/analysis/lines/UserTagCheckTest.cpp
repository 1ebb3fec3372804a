/*
 * Checks the notes on user-defined tags and the errors on _UID lines at a wrong level. Each row of
 * lines_data() gives the lines, a release number and the expected messages, because the same tag
 * may be reported or accepted depending on the release. lines() compares the messages from the
 * sources in kSources, in order. tortureTestHomeTag() looks for a single note in a corpus file.
 */
#include "KvrTest.h"
#include "LineCheckFixture.h"
#include "RunFixture.h"

#include "analysis/run/ThreadRows.h"
#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {
const QStringList kSources = {"E288", "_UID"};

// The text of the note is the whole line, level and value included.
QString userTag(qint64 line, const QString& text) {
    return note("E288", line, text);
}
QString uidLevel(qint64 line) {
    return error("_UID", line, "E584");
}
} // namespace

class UserTagCheckTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    void lines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        const QStringList uids{"0 HEAD", "0 @I1@ INDI", "1 _UID 1A2B", "2 _UID 3C4D",
                               "12 _UID 5E6F"};

        // Without a release, _UID is reported as a user-defined tag at whatever level it stands.
        // With release 1 or 2 the tag is known, and just the levels 2 and 12 are errors.
        QTest::newRow("_UID at levels 1, 2, 12 without a release")
            << uids << 0
            << QStringList{userTag(3, "1 _UID 1A2B"), userTag(4, "2 _UID 3C4D"),
                           userTag(5, "12 _UID 5E6F")};
        QTest::newRow("_UID at levels 1, 2, 12 under release 1")
            << uids << 1 << QStringList{uidLevel(4), uidLevel(5)};
        QTest::newRow("_UID at levels 1, 2, 12 under release 2")
            << uids << 2 << QStringList{uidLevel(4), uidLevel(5)};
        // The level is compared as a number, so "01" passes, and "_uid" is recognised in lower
        // case.
        QTest::newRow("the level read must be 1: 01 is level 1")
            << QStringList{"0 HEAD", "1 _uid x", "01 _UID x", "2 _UID x"} << 2
            << QStringList{uidLevel(4)};
        // The tag is looked up as a piece of the list, so even a lone "_" counts as known under a
        // release.
        QTest::newRow("known tags are pieces of the list")
            << QStringList{"0 HEAD", "1 _GOV x", "1 _GOD x", "1 _UID_WITN x", "1 _"} << 2
            << QStringList{};
        QTest::newRow("tags outside the list")
            << QStringList{"0 HEAD", "1 _NAMC x", "2 _FPOST 12345"} << 2
            << QStringList{userTag(2, "1 _NAMC x"), userTag(3, "2 _FPOST 12345")};
        QTest::newRow("_ alone without a release")
            << QStringList{"0 HEAD", "1 _"} << 0 << QStringList{userTag(2, "1 _")};
        // The field after the level is taken as the tag, and here it is @L1@. So _LOC is not
        // reported even without a release.
        QTest::newRow("a _LOC record line: the second field is its identifier")
            << QStringList{"0 HEAD", "0 @L1@ _LOC"} << 0 << QStringList{};
        QTest::newRow("a level-0 line without an identifier")
            << QStringList{"0 HEAD", "0 _PLAC Berlin"} << 2
            << QStringList{userTag(2, "0 _PLAC Berlin")};
        // Two blanks make the field after the level empty, and _NAMC is then not seen as the tag.
        QTest::newRow("two blanks before the tag")
            << QStringList{"0 HEAD", "1  _NAMC x"} << 0 << QStringList{};
        QTest::newRow("no blank") << QStringList{"0 HEAD", "_NAMC"} << 0 << QStringList{};
        QTest::newRow("a line without a level number has no tag")
            << QStringList{"0 HEAD", "siehe _NAMC x", "1900 _NAMC x", "-1 _UID x"} << 2
            << QStringList{};
    }
    void lines() {
        QFETCH(QStringList, lines);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        auto run = runLines(lines, true, release);
        QCOMPARE(messagesFrom(*run, kSources), expected);
        QVERIFY(run->readyFlag(kRowIndividualTags).load());
    }

    // The file may yield further notes, so the test asks for this one and does not compare the
    // whole list.
    void tortureTestHomeTag() {
        KVR_REQUIRE_CORPUS();
        RunInput input = corpusInput("gedcom-5.5/torture-test/TGC551LF.ged");
        input.LanguageStrings = lineCheckTexts();
        auto run = runToEnd(std::move(input));
        QVERIFY(messagesFrom(*run, kSources).contains(userTag(23, "1 _HME @PERSON1@")));
    }
};

KVR_TEST(UserTagCheckTest)
#include "UserTagCheckTest.moc"
