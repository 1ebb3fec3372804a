#include "HeaderHarness.h"
#include "KvrTest.h"
#include "RunLog.h"

#include "CheckHarness.h"
#include "core/Folders.h"
#include "i18n/GermanTexts.h"

#include <QTemporaryDir>

#include <stdexcept>

using namespace kvr;
using namespace kvr::test;

namespace {

/// The entries every header needs: submitter, character set, GEDCOM version and form.
const QString kRequired =
    QStringLiteral("1 SUBM @U1@\n1 CHAR ASCII\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED");

/// A complete header whose tail starts at line 7.
QString withRequired(const QString& tail) {
    return headerFixture(kRequired + QLatin1Char('\n') + tail);
}

/// A checker whose named sub-check fails: it returns 0 without a message, as a check does
/// after its failure has gone to the error report.
class FailingHeaderSubCheck : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    // Takes fallback, leaf, address or schema. While it is empty the overrides pass through to the
    // base class, which the row "nothing fails" uses as its control.
    QString failing;

    qint64 CheckForIndividualTag(qint64 level, qint64 index, const QString& context) override {
        if (failing == u"fallback")
            return 0;
        return GEDCOMStrukturen::CheckForIndividualTag(level, index, context);
    }
    // Checks lines that may have nothing below them, such as CONT under NOTE or COPR.
    qint64 CheckNoSubStructure(const QString& context, qint64 level, const QString& tag,
                               qint64 index) override {
        if (failing == u"leaf")
            return 0;
        return GEDCOMStrukturen::CheckNoSubStructure(context, level, tag, index);
    }
    qint64 CheckAdressStructure(qint64 level, qint64 index, const QString& context) override {
        if (failing == u"address")
            return 0;
        return GEDCOMStrukturen::CheckAdressStructure(level, index, context);
    }
    qint64 CheckSchemaStructure(qint64 level, qint64 index) override {
        if (failing == u"schema")
            return 0;
        return GEDCOMStrukturen::CheckSchemaStructure(level, index);
    }
};

/// A checker whose fallback throws.
class ThrowingHeaderFallback : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    // The exception is left for CheckHeader to catch; failureGoesToTheErrorReport then looks for
    // that routine's label in the log.
    qint64 CheckForIndividualTag(qint64, qint64, const QString&) override {
        throw std::runtime_error("fallback failed");
    }
};

/// A checker that requests the run's stop after its first fallback.
class StoppingHeaderFallback : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    // Not owned, and dereferenced without a null test, so the test must set it before it calls
    // CheckHeader.
    std::stop_source* source = nullptr;
    qint64 CheckForIndividualTag(qint64 level, qint64 index, const QString& context) override {
        // The base check runs before the stop is requested, so the message on this line is still
        // written and only the lines after it fall away.
        const qint64 result = GEDCOMStrukturen::CheckForIndividualTag(level, index, context);
        source->request_stop();
        return result;
    }
};

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with the suffix _data has
// filled in.
class CheckHeaderTest : public QObject {
    Q_OBJECT
private slots:
    // Columns are matched by name and type in header(). An empty expected list is a claim too: the
    // fixture must give no message at all.
    void header_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // 479 reports the missing submitter, 480 and 481 the missing CHAR and GEDC entries. They
        // carry no line number, since there is no line to point to.
        const QStringList allMissing{"479[]", "480[]", "481[]"};

        QTest::newRow("complete header") << withRequired("1 DEST x") << true << 0 << none;
        // SUBM and CHAR stand below an INDI record here, so they must not count as header entries.
        QTest::newRow("no header record")
            << "0 @I1@ INDI\n1 SUBM @U1@\n1 CHAR ASCII" << true << 0 << allMissing;
        QTest::newRow("header line is the last line") << "0 HEAD" << true << 0 << allMissing;
        QTest::newRow("header without the required entries")
            << headerFixture("1 SOUR X\n1 DEST y") << true << 0 << allMissing;
        QTest::newRow("only the submitter missing")
            << headerFixture("1 CHAR ASCII\n1 GEDC\n2 VERS 5.5.1\n2 FORM L") << true << 0
            << QStringList{"479[]"};
        QTest::newRow("byte-order mark before the header line")
            << QChar(0xFEFF) + withRequired("1 DEST x") << true << 0 << none;
        // These three characters are the bytes of the UTF-8 byte-order mark, each read as one
        // Latin-1 character.
        QTest::newRow("junk before the header line on the first line")
            << u"\u00EF\u00BB\u00BF0 HEAD\n"_qs + kRequired << true << 0 << none;
        QTest::newRow("header line in small letters")
            << "0 head\n" + kRequired << true << 0 << none;
        QTest::newRow("later header line") << "junk\n0 HEAD\n" + kRequired << true << 0 << none;
        // The tag is the second field of a line. HEAD in third place opens no header, so the
        // entries below it count for nothing and are reported missing.
        QTest::newRow("later level-0 line with HEAD as its third field")
            << "junk\n0 @X@ HEAD\n" + kRequired << true << 0 << allMissing;
        // "junk" has no level number and is no line to the check, so "1 HEAD" is the first real
        // one and passes despite its level. Two rows further down a level-0 record comes first,
        // and the same "1 HEAD" is refused.
        QTest::newRow("the first line read as one is the header however its level is written")
            << "junk\n1 HEAD\n" + kRequired << true << 0 << QStringList{};
        QTest::newRow("later line with HEAD not at level 0")
            << "0 @I1@ INDI\n1 HEAD\n" + kRequired << true << 0 << allMissing;
        // If the walk ran on into the SUBM record, ZZZZ would give 195 and the second SUBM 472.
        QTest::newRow("header ends at the next record")
            << "0 HEAD\n" + kRequired + "\n0 @U1@ SUBM\n1 ZZZZ\n1 SUBM x" << true << 0 << none;
        QTest::newRow("a line without a number ends no header")
            << "0 HEAD\n1 SUBM @U1@\nfoo bar\n1 CHAR ASCII\n1 GEDC\n2 VERS 5.5.1\n2 FORM L" << true
            << 0 << QStringList{};
        QTest::newRow("a line of level -1 ends no header")
            << "0 HEAD\n-1 SOUR\n1 SUBM @U1@\n1 CHAR ASCII\n1 GEDC\n2 VERS 5.5.1\n2 FORM L" << true
            << 0 << QStringList{};
        QTest::newRow("lines below leaf entries are reported once and passed over")
            << withRequired("1 DEST x\n2 ZZZZ\n3 YYYY\n1 FILE f\n2 DATE x") << true << 0
            << QStringList{"561[DEST]@7", "561[FILE]@10"};

        QTest::newRow("two SUBM lines")
            << withRequired("1 SUBM @U2@") << true << 0 << QStringList{"472[SUBM]@7"};
        QTest::newRow("repeated tag quoted as written")
            << withRequired("1 COPR a\n1 Copr b") << true << 0 << QStringList{"472[Copr]@8"};
        // The second line of each pair is the one reported, hence the even numbers 8 to 16. SUBM,
        // COPR and PLAC have rows of their own.
        QTest::newRow("every once-only tag repeated")
            << withRequired("1 DEST a\n1 DEST b\n1 SUBN @S@\n1 SUBN @S@\n1 FILE a\n1 FILE b\n"
                            "1 LANG a\n1 LANG b\n1 NOTE a\n1 NOTE b")
            << true << 0
            << QStringList{"472[DEST]@8", "472[SUBN]@10", "472[FILE]@12", "472[LANG]@14",
                           "472[NOTE]@16"};
        // COPR below SOUR/DATA is a different entry and must not use up the one COPR allowed at
        // level 1.
        QTest::newRow("COPR below DATA, then a level-1 COPR")
            << withRequired("1 SOUR X\n2 DATA d\n3 COPR c\n1 COPR x") << true << 0 << none;

        QTest::newRow("NOTE with continuations")
            << withRequired("1 NOTE a\n2 CONT b\n2 CONC c\n1 LANG x") << true << 0 << none;
        QTest::newRow("NOTE with a level-3 CONT right below")
            << withRequired("1 NOTE a\n3 CONT b\n2 ZZZZ") << true << 0
            << QStringList{"195[ZZZZ]@9"};
        QTest::newRow("NOTE continuation with a deeper line")
            << withRequired("1 NOTE a\n2 CONT b\n3 X y\n2 CONC c") << true << 0
            << QStringList{"561[CONT]@8"};
        // The hyphen in _MY-TAG causes 579. With release 1, the next row gets 535 for the same
        // lines instead, because only CONT and CONC are then allowed below NOTE.
        QTest::newRow("NOTE with a user tag, no addendum")
            << withRequired("1 NOTE a\n2 _MY-TAG x\n3 _SUB y\n2 CONT z") << true << 0
            << QStringList{"579[_MY-TAG]@8"};
        QTest::newRow("NOTE with a user tag under the addendum")
            << withRequired("1 NOTE a\n2 _MY-TAG x\n3 _SUB y\n2 CONT z") << true << 1
            << QStringList{"HEADREC:535[]@8"};
        QTest::newRow("NOTE with a standard tag under the addendum")
            << withRequired("1 NOTE a\n2 DATE x\n2 SOUR y") << true << 2
            << QStringList{"HEADREC:535[]@8", "HEADREC:535[]@9"};
        QTest::newRow("NOTE with a standard tag, no addendum")
            << withRequired("1 NOTE a\n2 DATE 1 JAN 2000\n3 TIME x\n2 CONT b") << true << 0
            << QStringList{"181[DATE]@8"};
        QTest::newRow("NOTE whose continuation is the last line")
            << "0 HEAD\n" + kRequired + "\n1 NOTE a\n2 CONT b" << true << 0 << none;

        QTest::newRow("PLAC without FORM")
            << withRequired("1 PLAC") << true << 0 << QStringList{"478[]@7"};
        QTest::newRow("PLAC as the last line")
            << "0 HEAD\n" + kRequired + "\n1 PLAC" << true << 0 << QStringList{"478[]@7"};
        QTest::newRow("PLAC with a user tag and its sub-line before FORM")
            << withRequired("1 PLAC\n2 _X a\n3 _Y b\n2 FORM City") << true << 0 << none;
        QTest::newRow("PLAC whose FORM follows a level jump")
            << withRequired("1 PLAC\n3 X\n2 FORM a") << true << 0 << none;
        QTest::newRow("PLAC with a standard tag") << withRequired("1 PLAC\n2 DATE x\n2 FORM a")
                                                  << true << 0 << QStringList{"181[DATE]@8"};
        QTest::newRow("two FORM lines below one PLAC")
            << withRequired("1 PLAC\n2 FORM a\n2 FORM b") << true << 0
            << QStringList{"474[PLAC/FORM]@9"};
        QTest::newRow("two PLAC lines with one FORM each")
            << withRequired("1 PLAC\n2 FORM a\n1 plac\n2 form b") << true << 0
            << QStringList{"472[plac]@9", "474[plac/form]@10"};
        QTest::newRow("second PLAC without FORM")
            << withRequired("1 PLAC\n2 FORM a\n1 PLAC") << true << 0 << QStringList{"472[PLAC]@9"};

        QTest::newRow("LANG with a sub-line")
            << withRequired("1 LANG German\n2 ZZZZ x") << true << 0 << QStringList{"561[LANG]@7"};
        QTest::newRow("unknown tag in 5.5.1")
            << withRequired("1 ZZZZ\n2 A") << true << 0 << QStringList{"195[ZZZZ]@7"};
        QTest::newRow("unknown tag in 5.5")
            << withRequired("1 EMAIL a") << false << 0 << QStringList{"493[EMAIL]@7"};
        QTest::newRow("standard tag out of place") << withRequired("1 INDI\n2 NAME x\n1 DEST y")
                                                   << true << 0 << QStringList{"181[INDI]@7"};
        QTest::newRow("user tag with a character outside the alphabet")
            << withRequired("1 _A.B x\n2 C") << true << 0 << QStringList{"579[_A.B]@7"};
        QTest::newRow("_SCHEMA, no addendum")
            << withRequired("1 _SCHEMA\n2 INDI\n3 _EVDEF x\n4 TYPE y") << true << 0 << none;
        QTest::newRow("_SCHEMA under the addendum")
            << withRequired("1 _SCHEMA\n2 INDI\n3 _EVDEF x\n4 TYPE y") << true << 2 << none;
        QTest::newRow("_SCHEMA with level-3 lines under the addendum")
            << withRequired("1 _SCHEMA\n3 X\n3 Y\n1 SUBM z") << true << 1
            << QStringList{"472[SUBM]@10"};
    }
    void header() {
        QFETCH(QString, fixture);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        HeaderHarness h(fixtureLines(fixture), {gedcom551, release});
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), expected);
    }

    // There is no line at index 0 to read, yet the three closing reports still have to come.
    void emptyLineArray() {
        HeaderHarness h(QStringList{});
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), QStringList({"479[]", "480[]", "481[]"}));
    }

    void failedSubCheckEndsTheHeaderCheck_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("release");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("expected");
        // Each body is followed by two SUBM lines; neither they nor a closing report may
        // appear once the sub-check has failed.
        QTest::newRow("nothing fails")
            << "" << 0 << "1 ZZZZ" << QStringList{"195[ZZZZ]@2", "472[SUBM]@4", "480[]", "481[]"};
        QTest::newRow("fallback at level 1") << "fallback" << 0 << "1 ZZZZ" << QStringList{};
        QTest::newRow("messages before the failure stay")
            << "fallback" << 0 << "1 PLAC\n1 ZZZZ" << QStringList{"478[]@2"};
        QTest::newRow("fallback below NOTE")
            << "fallback" << 0 << "1 NOTE\n2 ZZZZ" << QStringList{};
        QTest::newRow("continuation below NOTE")
            << "leaf" << 0 << "1 NOTE\n2 CONT a" << QStringList{};
        QTest::newRow("schema") << "schema" << 1 << "1 _SCHEMA\n3 X" << QStringList{};
        // The FORM rule is applied after the lines below PLAC. When one of them fails, the rule
        // must be skipped, since a FORM might still have followed.
        QTest::newRow("fallback below PLAC: no missing FORM")
            << "fallback" << 0 << "1 PLAC\n2 ZZZZ" << QStringList{};
        QTest::newRow("fallback below CHAR")
            << "fallback" << 0 << "1 CHAR ANSEL\n2 ZZZZ" << QStringList{};
        QTest::newRow("fallback below GEDC: no missing VERS or FORM")
            << "fallback" << 0 << "1 GEDC\n2 ZZZZ" << QStringList{};
        QTest::newRow("fallback below DATE")
            << "fallback" << 0 << "1 DATE\n2 ZZZZ" << QStringList{};
        QTest::newRow("fallback below SOUR")
            << "fallback" << 0 << "1 SOUR X\n2 ZZZZ" << QStringList{};
        QTest::newRow("fallback below CORP: no address rule")
            << "fallback" << 0 << "1 SOUR X\n2 CORP C\n3 PHON 1\n3 ZZZZ" << QStringList{};
        QTest::newRow("address below CORP: no address rule")
            << "address" << 0 << "1 SOUR X\n2 CORP C\n3 PHON 1\n3 ADDR a" << QStringList{};
        QTest::newRow("fallback below DATA")
            << "fallback" << 0 << "1 SOUR X\n2 DATA\n3 ZZZZ" << QStringList{};
        QTest::newRow("fallback below COPR")
            << "fallback" << 0 << "1 SOUR X\n2 DATA\n3 COPR c\n4 ZZZZ" << QStringList{};
        QTest::newRow("continuation below COPR")
            << "leaf" << 0 << "1 SOUR X\n2 DATA\n3 COPR c\n4 CONT d" << QStringList{};
    }
    void failedSubCheckEndsTheHeaderCheck() {
        QFETCH(QString, failing);
        QFETCH(int, release);
        QFETCH(QString, body);
        QFETCH(QStringList, expected);
        HeaderHarness<FailingHeaderSubCheck> h(
            fixtureLines(headerFixture(body + "\n1 SUBM a\n1 SUBM b")), {true, release});
        // Has to be set between construction and CheckHeader; the harness itself builds the
        // checker with an empty key.
        h.checker.failing = failing;
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), expected);
    }

    void failureGoesToTheErrorReport() {
        QTemporaryDir dir;
        // The log is written below this root, so it must be set before the check runs.
        // QTemporaryDir deletes the folder when dir goes out of scope, so the log has to be read
        // before that.
        Folders::setRoot(dir.path());
        HeaderHarness<ThrowingHeaderFallback> h(
            fixtureLines(headerFixture("1 PLAC\n1 ZZZZ\n1 SUBM a\n1 SUBM b")));
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), QStringList{"478[]@2"});
        QVERIFY(logHolds(QStringLiteral("GEDCOMStrukturen/CheckHeader")));
        Folders::setRoot(QString());
    }

    // Covers a stop requested before the walk begins and one requested in the middle of it.
    // Neither may produce 479 to 481, since an unfinished walk cannot know what is missing.
    void stoppedRunEndsWithoutClosingReports() {
        const QStringList lines = fixtureLines("0 HEAD\n1 ZZZZ\n1 YYYY\n1 SUBM a\n1 SUBM b");
        {
            std::stop_source source;
            source.request_stop();
            HeaderHarness h(lines, {true, 0}, source.get_token());
            h.checker.CheckHeader();
            QCOMPARE(h.compact(), QStringList{});
        }
        // A fresh source is needed because a stop, once requested, cannot be taken back.
        std::stop_source source;
        HeaderHarness<StoppingHeaderFallback> h(lines, {true, 0}, source.get_token());
        // Must be the source whose token the harness received, or the request would not reach this
        // checker.
        h.checker.source = &source;
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), QStringList{"195[ZZZZ]@2"});
    }

    void germanTexts() {
        QStringList table(kTextTableSize);
        i18n::writeGermanTexts(table);
        auto sink = std::make_shared<MessageSink>(std::make_shared<const QStringList>(table));
        GEDCOMStrukturen checker(
            fixtureLines("0 HEAD\n1 SUBM a\n1 SUBM b\n1 PLAC\n2 FORM x\n2 FORM y\n1 NOTE n\n"
                         "2 _X y\n1 CHAR UTF-8"),
            {true, 1}, sink);
        checker.CheckHeader();
        QCOMPARE(
            sink->fetchFrom(0),
            QStringList({
                "Fehler in HEAD-Record|#|Fehler|#|(Zeile 3) Im HEADER_RECORD ist die Angabe "
                "'SUBM' nur einmal zulässig.",
                "Fehler in HEAD-Record|#|Fehler|#|(Zeile 6) Im HEADER_RECORD ist unter 'PLAC' "
                "die Angabe 'FORM' nur einmal zulässig.",
                "HEAD-Record|#|Fehler|#|(Zeile 8) Im HEAD-Record sind unter NOTE nur CONT und "
                "CONC zulässig.",
                "Fehler in HEAD-Record|#|Fehler|#|Im Header fehlen die Angaben zu GEDCOM-Version "
                "und -Form (GEDC)",
                "Zeichenkodierung (CHAR)|#|Fehler|#|(Zeile 9) Die Zeichencodierung UTF-8 ist "
                "erst mit dem GEDCOM-Standard 5.5.1 als zugelassene Codierung eingeführt "
                "worden.",
            }));
    }

    void corpusHeaderIsClean_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::newRow("comprehensive 5.5.1") << "gedcom-5.5.1/comprehensive.ged";
    }
    void corpusHeaderIsClean() {
        QFETCH(QString, file);
        const QStringList lines = corpusLines(file);
        QVERIFY(!lines.isEmpty());
        HeaderHarness h(lines, {true, 0});
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), QStringList{});
    }

    void malformedFilesEnd_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        for (const QString& name : QDir(corpusPath("malformed")).entryList({"*.ged"}))
            QTest::newRow(qPrintable(name)) << "malformed/" + name;
    }
    // Has no expected messages. It asks only that the check ends on damaged input, without the
    // addendum and with release 2.
    void malformedFilesEnd() {
        QFETCH(QString, file);
        const QStringList lines = corpusLines(file);
        QVERIFY(!lines.isEmpty());
        for (const int release : {0, 2}) {
            HeaderHarness h(lines, {true, release});
            h.checker.CheckHeader();
            const qint64 past = lines.size();
            // Goes on past the end: for 10 lines, i runs from 0 to 11. A result below i would send
            // the calling walk backwards, where it could loop forever.
            for (qint64 i = 0; i < past + 2; ++i)
                QVERIFY(h.checker.CheckSchemaStructure(2, i) >= i);
        }
    }
};

KVR_TEST(CheckHeaderTest)
#include "CheckHeaderTest.moc"
