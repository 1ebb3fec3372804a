/*
 * Tests the controller that builds the surname index of a person list and filters it by given
 * name, using a real Document and a fake view that records its calls as text. AufbauUmlaut starts
 * a build on a worker thread and buildEnded announces its end, so the tests wait on a signal spy
 * before they read the finished index; suchen has its result ready when it returns. Some tests
 * install probes that throw or wait inside the build. Probes, notice handler, report buffers and
 * the cancel flag are shared state, which the tests must put back.
 */
#include "KvrTest.h"
#include "RefusedThreadStarts.h"
#include "ReportFixture.h"
#include "TestFiles.h"
#include "TextLinesOf.h"

#include "FakePersonenlisteView.h"

#include "core/Notice.h"
#include "core/ParallelTasks.h"
#include "core/ReportBuffers.h"
#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "gedcom/Document.h"
#include "gedcom/OpenSteps.h"
#include "i18n/GermanTexts.h"
#include "views/DateSortKey.h"
#include "views/SurnameIndexController.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <new>
#include <numeric>
#include <stdexcept>
#include <thread>

using namespace kvr;

namespace {

/// One person of a fixture: given names and surname (no NAME line when both are null), birth
/// and christening date.
struct Person {
    // Written directly before the slash of the surname, so the fixtures supply the separating
    // blank themselves: "Anna " and "Zander" give "1 NAME Anna /Zander/".
    QString given;
    QString surname;
    QString birth;
    QString christening;
};

QStringList linesOf(const QList<Person>& persons) {
    QStringList lines{QStringLiteral("0 HEAD")};
    for (qsizetype n = 0; n < persons.size(); ++n) {
        const Person& person = persons.at(n);
        // The first person of the list becomes @I1@, so the position in the fixture plus 1 is the
        // person number that the tests expect in the index.
        lines.append(QStringLiteral("0 @I%1@ INDI").arg(n + 1));
        // Tests for null, not for empty: a null surname next to a given name still writes a NAME
        // line with nothing between the slashes, which is how a person without a surname is made.
        if (!person.given.isNull() || !person.surname.isNull())
            lines.append(QStringLiteral("1 NAME ") + person.given + u'/' + person.surname + u'/');
        if (!person.birth.isEmpty())
            lines << QStringLiteral("1 BIRT") << QStringLiteral("2 DATE ") + person.birth;
        if (!person.christening.isEmpty())
            lines << QStringLiteral("1 CHR") << QStringLiteral("2 DATE ") + person.christening;
    }
    lines.append(QStringLiteral("0 TRLR"));
    return lines;
}

/// Persons enough that a build is still running right after it has been started.
QList<Person> manyPersons() {
    QList<Person> persons;
    // Gives 5000 surnames with 8 bearers each, since 40000 / 5000 = 8. Several tests rely on these
    // numbers.
    for (int n = 0; n < 40000; ++n)
        persons.append({QStringLiteral("Anna "), QStringLiteral("Name%1").arg(n % 5000),
                        QStringLiteral("%1 MAR 18%2").arg(1 + n % 28).arg(n % 100), QString()});
    return persons;
}

/// The calls of the filter from its first disabled button on, for a file of up to 9 persons
/// whose matches enable enabled, with maximum as the scroll bar's maximum.
QStringList filterCalls(const QStringList& enabled, qint64 maximum) {
    QStringList calls;
    for (int button = 0; button < 31; ++button)
        calls.append(QStringLiteral("disable %1").arg(button));
    calls << QStringLiteral("dropSurnameBox") << QStringLiteral("widthOnLocal 8")
          << QStringLiteral("setPosIndexnummer 9");
    calls += enabled;
    // The two setNoChange calls enclose the scroll bar settings, so the comparison also fixes that
    // the bar is changed only between them.
    calls << QStringLiteral("setNoChange 1")
          << QStringLiteral("setSurnameScrollMaximum %1").arg(maximum)
          << QStringLiteral("setSurnameScrollPosition 0") << QStringLiteral("setNoChange 0")
          << QStringLiteral("newSurnamePicture") << QStringLiteral("dropGivenNamePicture 0")
          << QStringLiteral("repaintLists") << QStringLiteral("clearCaption")
          << QStringLiteral("setSurnamePictureFont") << QStringLiteral("Changed 0");
    return calls;
}

/// The person indexes of the entries of an index, in list order.
QList<int> personsOf(const SurnameIndex& index) {
    // An entry joins text and person number in turn with "|#|", so the numbers are the fields at
    // odd positions: "Luise  00000000|#|2|#|Otto  18000505|#|3" splits into four fields, and
    // fields 1 and 3 give 2 and 3.
    QList<int> persons;
    for (const QString& element : index.PL_Vornamenliste) {
        const QStringList fields = element.split(QStringLiteral("|#|"));
        for (qsizetype i = 1; i < fields.size(); i += 2)
            persons.append(fields.at(i).toInt());
    }
    return persons;
}

} // namespace

class SurnameIndexControllerTest : public QObject {
    Q_OBJECT
private slots:
    // Every test starts with its own document, view and controller. The controller is made last
    // because it is handed references to the other two.
    void init() {
        fixture = std::make_unique<test::ReportFixture>();
        document = std::make_unique<Document>();
        view = std::make_unique<test::FakePersonenlisteView>();
        controller = std::make_unique<SurnameIndexController>(*document, *view);
        // The cancel flag is global and stopDuringBuild leaves it set, so it is cleared before
        // each test.
        PersonenlisteAbbrechen = false;
    }
    void cleanup() {
        // The controller goes first, while the document and the view it was given still exist.
        // Only then is the error list checked, so messages from its destruction would count too.
        controller.reset();
        QVERIFY(reportBuffers().FehlerMeldungen.isEmpty());
        fixture.reset();
    }

    void fullRebuild() {
        // Covers a person without surname, two spellings of one surname, a birth date, a
        // christening date alone and a surname that begins with an underscore.
        load({{QStringLiteral("Karl "), QString(), QStringLiteral("12 APR 1823"), QString()},
              {QStringLiteral("Luise "), QStringLiteral("Meier"), QString(), QString()},
              {QStringLiteral("Otto "), QStringLiteral("MEIER"), QString(),
               QStringLiteral("5 MAY 1800")},
              {QStringLiteral("Ute "), QStringLiteral("_Sonder"), QString(), QString()}});
        // An older time mark, so that the comparison after the start shows that AufbauUmlaut moves
        // it to the fixture's clock without logging a line.
        setMarkTicks(700);
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        QCOMPARE(reportBuffers().LetzteProtokollTicks, *fixture->now);
        QVERIFY(reportBuffers().Ablaufprotokoll.isEmpty());
        QCOMPARE(view->calls,
                 (QStringList{"dropGivenNamePicture 1", "clearCaption",
                              "setSurnameScrollPosition 0", "setGivenNameScrollPosition 1",
                              "widthOnLocal 8", "setPosIndexnummer 9", "startCompletionTimer"}));
        QVERIFY(!controller->AufbauBeendet());
        QVERIFY(controller->ThreadPO());
        // No events have been processed since the start, so the index still holds only its seed, a
        // single empty surname.
        QCOMPARE(controller->index().PL_Nachnamenliste, QStringList{QString()});

        KVR_TRY_COMPARE(ended.count(), 1);
        QVERIFY(controller->AufbauBeendet());
        const SurnameIndex& index = controller->index();
        // The missing surname is listed as "?", and MEIER joins the entry of Meier, whose spelling
        // stays because person 2 comes before person 3.
        QCOMPARE(index.PL_Nachnamenliste, (QStringList{"?", "_Sonder", "Meier"}));
        // A blank and the date key follow the given names, which keep their own trailing blank,
        // hence two blanks. 12 APR 1823 becomes 18230412, a person without dates gets 00000000,
        // and Otto's key comes from his christening, 5 MAY 1800.
        QCOMPARE(index.PL_Vornamenliste, (QStringList{"Karl  18230412|#|1", "Ute  00000000|#|4",
                                                      "Luise  00000000|#|2|#|Otto  18000505|#|3"}));
        QCOMPARE(index.Personenzahl, (QList<qsizetype>{1, 1, 2}));
        std::array<bool, kLetterButtons> flags{};
        // Button 0 serves both "?" and "_Sonder", and M, the 13th letter, sets button 13.
        flags[0] = flags[13] = true;
        QVERIFY(index.BS_Enabled == flags);
    }

    // The letter flags add up over successful builds: Übel sets button 30 and Adler button 1, and
    // button 30 stays set although Übel is no longer in the index.
    void rebuildKeepsEarlierFlags() {
        load({{QStringLiteral("A "), QStringLiteral("Übel"), QString(), QString()}});
        runFullBuild();
        load({{QStringLiteral("B "), QStringLiteral("Adler"), QString(), QString()}});
        runFullBuild();
        QCOMPARE(controller->index().PL_Nachnamenliste, QStringList{"Adler"});
        QVERIFY(controller->index().BS_Enabled[1]);
        QVERIFY(controller->index().BS_Enabled[30]);
    }

    // The document was never loaded, so there is nothing to build. The signal comes from within
    // AufbauUmlaut, which is why its count is compared without waiting, and neither a thread nor
    // the completion timer is started.
    void noPersonEndsAtOnce() {
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        QCOMPARE(ended.count(), 1);
        QVERIFY(controller->AufbauBeendet());
        QVERIFY(!controller->ThreadPO());
        QCOMPARE(controller->index().size(), 0);
        QVERIFY(!view->calls.contains("startCompletionTimer"));
    }

    // A build that runs short of memory ends with its notice and leaves nothing it did not
    // build: no seed, no letter flag; the next rebuild builds the whole index.
    void shortBuildLeavesNothing_data() {
        QTest::addColumn<bool>("builtBefore");
        QTest::newRow("first build") << false;
        QTest::newRow("rebuild of a complete index") << true;
    }
    void shortBuildLeavesNothing() {
        QFETCH(bool, builtBefore);
        VariablenUndMethoden::LanguageStringsBelegen();
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        load(manyPersons());
        const QList<Datensatz> before = document->Personendaten();
        // Has to run before the probe is set, as the probe would make this build fail too.
        if (builtBefore)
            runFullBuild();
        // Every worker task that reaches the probe fails as if memory had run out.
        setWorkerTaskProbe([](qsizetype) { throw std::bad_alloc(); });
        // Clears the probe even when a failed check leaves the test early; otherwise later tests
        // would run short as well.
        const auto noProbe = qScopeGuard([] { setWorkerTaskProbe({}); });
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        KVR_TRY_COMPARE(ended.count(), 1);
        setWorkerTaskProbe({});
        KVR_TRY_COMPARE(notices, QStringList{i18n::germanText(int(entry::kJobOutOfMemory))});
        // The handler refers to the local list notices, so it must not outlive this function.
        VariablenUndMethoden::setNoticeHandler({});
        QVERIFY(controller->AufbauBeendet());
        QVERIFY(controller->buildFailed());
        QCOMPARE(controller->index().size(), 0);
        QCOMPARE(controller->index().PL_Vornamenliste.size(), 0);
        // Also holds for the rebuild: a failed build drops the flags of the earlier index, whereas
        // a successful one keeps them.
        QVERIFY(controller->index().BS_Enabled == (std::array<bool, kLetterButtons>{}));
        QCOMPARE(document->Personendaten().size(), before.size());

        // The failure must not stick: with the probe gone, the same document gives the full 5000
        // surnames, the first with its 8 bearers.
        runFullBuild();
        QVERIFY(!controller->buildFailed());
        QCOMPARE(controller->index().size(), 5000);
        QCOMPARE(controller->index().Personenzahl.at(0), 8);
    }

    // A date key that runs short of memory fails the build whole, with the one notice, instead
    // of giving its person an empty key; any other failure of a key is reported and leaves that
    // one key empty.
    void failingDateKey_data() {
        QTest::addColumn<bool>("shortage");
        QTest::newRow("short of memory") << true;
        QTest::newRow("another failure") << false;
    }
    void failingDateKey() {
        QFETCH(bool, shortage);
        VariablenUndMethoden::LanguageStringsBelegen();
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        // The handler captures a local list, so the guard removes it on every way out of the test.
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler({}); });
        load(manyPersons());
        // Atomic because the probe is called from the threads that build the index.
        std::atomic<int> failed = 0;
        setDateKeyProbe([&](const QString& date) {
            // The date belongs to 57 persons, at n = 620, 1320, 2020 and so on in steps of 700.
            // The counter lets only the first call with it throw, so exactly one key fails; later
            // calls may still raise the counter, and the check below therefore asks for more than
            // 0.
            if (date != u"5 MAR 1820" || failed.fetch_add(1) > 0)
                return;
            if (shortage)
                throw std::bad_alloc();
            throw std::runtime_error("date key");
        });
        const auto noProbe = qScopeGuard([] { setDateKeyProbe({}); });
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        KVR_TRY_COMPARE(ended.count(), 1);
        setDateKeyProbe({});
        // Delivers notices that are still queued, so that an empty list below means that none was
        // sent.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(failed.load() > 0, true);
        const SurnameIndex& index = controller->index();
        // A normal entry reads "Anna  18200305|#|621". With an empty key the separator follows the
        // two blanks directly, so this text is found once for each person whose key is missing.
        const qsizetype emptyKeys = index.PL_Vornamenliste.join(u'|').count(u"Anna  |#|");
        if (shortage) {
            KVR_TRY_COMPARE(notices, QStringList{i18n::germanText(int(entry::kJobOutOfMemory))});
            QVERIFY(controller->buildFailed());
            QCOMPARE(index.size(), 0);
            // The entry with the empty key must not survive either, as the failed build leaves no
            // entries at all.
            QCOMPARE(emptyKeys, 0);
            return;
        }
        QVERIFY(notices.isEmpty());
        QVERIFY(!controller->buildFailed());
        QCOMPARE(personsOf(index).size(), 40000);
        QCOMPARE(emptyKeys, 1);
        {
            // The report is also written from worker threads, so it is read under its mutex.
            std::lock_guard lock(reportBuffers().reportMutex);
            QVERIFY(reportBuffers().Ablaufprotokoll.join(u'\n').contains(u"Sortierwert"));
        }
        // Clears what the failed key left in the shared report, as cleanup and later tests expect
        // no leftovers.
        test::resetReportState();
    }

    // A shortage told elsewhere while the build runs has said that the build could not be
    // done: the build fails whole, whether its builder then completes or runs short too, and
    // that one notice is all that is told.
    void shortageToldElsewhereFailsTheBuild_data() {
        QTest::addColumn<bool>("builderShortToo");
        QTest::newRow("builder completes") << false;
        QTest::newRow("builder runs short too") << true;
    }
    void shortageToldElsewhereFailsTheBuild() {
        QFETCH(bool, builderShortToo);
        VariablenUndMethoden::LanguageStringsBelegen();
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler({}); });
        load(manyPersons());
        std::atomic<bool> held = false;
        std::atomic<bool> told = false;
        setDateKeyProbe([&](const QString& date) {
            // The first call with this date holds the builder here, and exchange lets the later
            // ones pass. The test can thus tell the shortage at a moment when the build is
            // certainly still running.
            if (date != u"5 MAR 1820" || held.exchange(true))
                return;
            // The time limit frees the worker even if the test fails before it sets told.
            QDeadlineTimer patience(std::chrono::minutes(1));
            while (!told.load() && !patience.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (builderShortToo)
                throw std::bad_alloc();
        });
        const auto noProbe = qScopeGuard([] { setDateKeyProbe({}); });
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        // Waits until the builder is held in the probe; a shortage told earlier or later might
        // fall outside the build.
        KVR_TRY_VERIFY(held.load());
        reportResourceShortage(QStringLiteral("Elsewhere"));
        told = true;
        KVR_TRY_COMPARE(ended.count(), 1);
        QVERIFY(controller->ThreadPO());
        // The worker must have finished before the queued events are sent. A second notice from a
        // builder that also ran short would then be delivered and counted below.
        KVR_TRY_VERIFY(controller->ThreadPO()->finished());
        QCoreApplication::sendPostedEvents();
        QVERIFY(controller->shortageToldInBuild());
        QVERIFY(controller->buildFailed());
        QCOMPARE(controller->index().size(), 0);
        QCOMPARE(notices, QStringList{i18n::germanText(int(entry::kJobOutOfMemory))});

        // The probe is still set, but held stays true, so it returns at once. The new build must
        // forget the shortage of the one before and complete.
        runFullBuild();
        QVERIFY(!controller->shortageToldInBuild());
        QVERIFY(!controller->buildFailed());
        QCOMPARE(personsOf(controller->index()).size(), 40000);
    }

    // Where the system starts no further thread, the build runs on the list's thread, with the
    // same index and no notice.
    void buildWithoutAThreadRunsHere() {
        VariablenUndMethoden::LanguageStringsBelegen();
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler({}); });
        load(manyPersons());
        runFullBuild();
        // The result of a normal build, kept as the measure for the build without a thread.
        const QStringList surnames = controller->index().PL_Nachnamenliste;
        {
            // Thread starts are refused only within this block. The count of attempts proves that
            // the build did ask for a thread and was turned down, so the equal index below comes
            // from the fallback.
            const test::RefusedThreadStarts refused;
            runFullBuild();
            QVERIFY(refused.tried() > 0);
        }
        QCoreApplication::sendPostedEvents();
        // Guards the comparison that follows, which two empty lists would pass as well.
        QVERIFY(surnames.size() > 1000);
        QCOMPARE(controller->index().PL_Nachnamenliste, surnames);
        QVERIFY(notices.isEmpty());
    }

    void stopDuringBuild() {
        load(manyPersons());
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        // The controller counts the build as ended as soon as stopBuild returns, although the
        // thread may still be working.
        controller->stopBuild();
        QVERIFY(PersonenlisteAbbrechen);
        QVERIFY(controller->AufbauBeendet());
        // Waiting for the thread and then processing events gives a late buildEnded the chance to
        // arrive, so a count of 0 shows that a stopped build stays silent.
        KVR_TRY_VERIFY(controller->ThreadPO()->finished());
        QCoreApplication::processEvents();
        QCOMPARE(ended.count(), 0);
        // The index is left with its seed, one entry that counts one person, and takes nothing
        // over from the stopped builder.
        QCOMPARE(controller->index().Personenzahl, QList<qsizetype>{1});
        QVERIFY(reportBuffers().Ablaufprotokoll.isEmpty());
    }

    void filterDuringBuild() {
        load(manyPersons());
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        // Remembers the running builder before the filter stops it, so the test can wait for its
        // end.
        const PersonenlisteOeffnen* stopped = controller->ThreadPO();
        // All 40000 persons are called Anna, so the filter finds everyone. The complete index must
        // come from suchen alone: no person may be missing or added twice by the stopped build.
        view->filter = QStringLiteral("anna");
        controller->suchen();
        QVERIFY(view->calls.contains("stopCompletionTimer"));
        KVR_TRY_VERIFY(stopped->finished());
        QCoreApplication::processEvents();
        QCOMPARE(ended.count(), 0);
        QCOMPARE(controller->index().size(), 5000);
        QCOMPARE(personsOf(controller->index()).size(), 40000);
    }

    void rebuildDuringBuild() {
        load(manyPersons());
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        // The second start replaces the running build. Only one of the two may announce its end.
        controller->AufbauUmlaut();
        KVR_TRY_COMPARE(ended.count(), 1);
        // Leaves time for a second signal, which would come late if the first build were still
        // reporting.
        QTest::qWait(50);
        QCOMPARE(ended.count(), 1);
        QList<int> persons = personsOf(controller->index());
        // Once sorted, 40000 numbers that run from 1 to 40000 without equal neighbours hold every
        // person exactly once.
        std::sort(persons.begin(), persons.end());
        QCOMPARE(persons.size(), 40000);
        QCOMPARE(persons.front(), 1);
        QCOMPARE(persons.back(), 40000);
        QVERIFY(std::adjacent_find(persons.begin(), persons.end()) == persons.end());
    }

    void buildReadsThePersonsAsTheyWereAtItsStart() {
        load(manyPersons());
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        // The person details replace summaries while the builder reads its own share of them.
        Datensatz renamed = document->Personendaten().at(2);
        renamed.setText(Datensatz::Field::Nachname, u"Renamed");
        for (qsizetype j = 2; j < document->Personendaten().size(); ++j)
            document->setPerson(j, renamed);
        KVR_TRY_COMPARE(ended.count(), 1);
        const SurnameIndex& index = controller->index();
        QCOMPARE(index.size(), qsizetype(5000));
        QVERIFY(!index.PL_Nachnamenliste.contains(QStringLiteral("Renamed")));
        QCOMPARE(
            std::accumulate(index.Personenzahl.begin(), index.Personenzahl.end(), qsizetype(0)),
            qsizetype(40000));
    }

    void filter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("surnames");
        QTest::addColumn<QList<int>>("persons");
        QTest::addColumn<QStringList>("enabled");
        // With the fake view the maximum is the number of surnames found less 4: three give -1,
        // one gives -3, none gives -4 and four give 0.
        QTest::addColumn<qint64>("maximum");
        // Persons are expected in list order, not file order: Marianne (4) has no surname and
        // comes first under "?". Her match enables button 0 twice, once before the other buttons
        // and once after them.
        QTest::newRow("an") << "an" << QStringList{"?", "Becker", "Zander"}
                            << QList<int>{4, 1, 2, 3}
                            << QStringList{"enable 0", "enable 2", "enable 27", "enable 0"}
                            << qint64(-1);
        QTest::newRow("case ignored") << "ANNA" << QStringList{"Zander"} << QList<int>{2}
                                      << QStringList{"enable 27"} << qint64(-3);
        QTest::newRow("no match") << "xyz" << QStringList{} << QList<int>{} << QStringList{}
                                  << qint64(-4);
        QTest::newRow("empty text matches everyone")
            << "" << QStringList{"?", "Becker", "Otto", "Zander"} << QList<int>{4, 1, 6, 2, 3, 5}
            << QStringList{"enable 0", "enable 2", "enable 15", "enable 27", "enable 0"}
            << qint64(0);
    }
    void filter() {
        QFETCH(QString, text);
        QFETCH(QStringList, surnames);
        QFETCH(QList<int>, persons);
        QFETCH(QStringList, enabled);
        QFETCH(qint64, maximum);
        // Persons 2, 3 and 5 bear one surname in three spellings. It appears as "Zander", the
        // spelling of the first bearer.
        load({{QStringLiteral("Christian "), QStringLiteral("Becker"), QString(), QString()},
              {QStringLiteral("Anna "), QStringLiteral("Zander"), QString(), QString()},
              {QStringLiteral("Ferdinand "), QStringLiteral("zander"), QString(), QString()},
              {QStringLiteral("Marianne "), QString(), QString(), QString()},
              {QStringLiteral("Luise "), QStringLiteral("ZANDER"), QString(), QString()},
              {QStringLiteral("Otto "), QStringLiteral("Otto"), QString(), QString()}});
        runFullBuild();
        const std::array<bool, kLetterButtons> flags = controller->index().BS_Enabled;
        // All buttons start enabled, so one that the filter fails to disable shows up in the final
        // state.
        view->buttons.fill(true);
        // Drops the calls of the build, leaving only those of the filter for the comparison.
        view->calls.clear();
        view->filter = text;
        // Puts the mark 300 ticks before the fixture's clock, which is the duration expected in
        // the log line.
        setMarkTicks(*fixture->now - 300);

        controller->suchen();
        QCOMPARE(reportBuffers().Ablaufprotokoll, QStringList{"300 Personenliste/Aufbau"});
        QCOMPARE(reportBuffers().LetzteProtokollTicks, *fixture->now);
        QCOMPARE(view->calls, filterCalls(enabled, maximum));
        QCOMPARE(controller->index().PL_Nachnamenliste, surnames);
        QCOMPARE(personsOf(controller->index()), persons);
        // The filter fills the index with its matches but leaves the letter flags of the full
        // build alone, even when nothing matches.
        QVERIFY(controller->index().BS_Enabled == flags);
        QStringList buttons;
        for (const QString& call : enabled)
            buttons.append(call.mid(7));
        // mid(7) cuts off "enable " and leaves the button number. Button 0 can occur twice among
        // the calls but only once in the final state.
        buttons.removeDuplicates();
        QCOMPARE(view->enabledButtons(), buttons.join(u' '));
    }

    void filterWithoutPicture() {
        QStringList texts = test::reportTexts();
        // Entry 134 of the language table is the notice shown when the surname picture cannot be
        // made.
        texts[134] = QStringLiteral("Das Bild für die Nachnamen konnte nicht erzeugt werden.");
        languageTable().setLanguageStrings(texts);
        load({{QStringLiteral("Anna "), QStringLiteral("Zander"), QString(), QString()}});
        // Makes the fake view report that it has no picture. The notice then takes the place of
        // the font call, and Changed 0 still ends the sequence. No build is needed first, as
        // suchen works from the document.
        view->pictureMade = false;
        controller->suchen();
        QCOMPARE(view->callsFrom("clearCaption"),
                 (QStringList{"clearCaption",
                              "showNotice Das Bild für die Nachnamen konnte nicht erzeugt werden.",
                              "Changed 0"}));
    }

    // Without persons the filter still writes its log line but makes no call to the view.
    void filterWithoutPersons() {
        controller->suchen();
        QCOMPARE(reportBuffers().Ablaufprotokoll.size(), 1);
        QVERIFY(view->calls.isEmpty());
    }

    // The sample has one 8 for each digit of the person count, so it grows at 10 and again at 100.
    void widthSample_data() {
        QTest::addColumn<int>("persons");
        QTest::addColumn<QString>("sample");
        QTest::newRow("9") << 9 << "8";
        QTest::newRow("10") << 10 << "88";
        QTest::newRow("99") << 99 << "88";
        QTest::newRow("100") << 100 << "888";
    }
    void widthSample() {
        QFETCH(int, persons);
        QFETCH(QString, sample);
        QCOMPARE(kvr::widthSample(persons), sample);
    }

    void personsWithoutName_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("one person") << "edge-cases/date-dual-years.ged";
        QTest::newRow("GEDCOM 7") << "gedcom-7.0/maximal70.ged";
        QTest::newRow("every person once") << "gedcom-5.5/pres2020.ged";
    }
    void personsWithoutName() {
        KVR_REQUIRE_CORPUS();
        QFETCH(QString, file);
        const QString text = QString::fromUtf8(test::readBytes(test::corpusPath(file)));
        QStringList lines = test::textLinesOf(text);
        RemoveBlankLines(lines);
        document->setFile(lines, QStringLiteral("UTF-8"), file);
        document->reindex();
        // Element 0 of the summaries holds no person, so the count is one less than the size.
        const qsizetype count = document->Personendaten().size() - 1;
        QVERIFY(count > 0);
        runFullBuild();
        const SurnameIndex& index = controller->index();
        QList<int> persons = personsOf(index);
        std::sort(persons.begin(), persons.end());
        // The numbers 1 to count in order. Equality with the sorted index shows that persons
        // without a name are neither lost nor listed twice.
        QList<int> expected(count);
        std::iota(expected.begin(), expected.end(), 1);
        QCOMPARE(persons, expected);
        // Each surname must be strictly less than the next, which proves the order and also that
        // no two entries are equal under compareSurnames.
        for (qsizetype i = 1; i < index.size(); ++i)
            QVERIFY2(compareSurnames(index.PL_Nachnamenliste.at(i - 1),
                                     index.PL_Nachnamenliste.at(i)) < 0,
                     qPrintable(index.PL_Nachnamenliste.at(i)));
        QVERIFY(reportBuffers().Ablaufprotokoll.isEmpty());
    }

private:
    // Replaces the whole file. reindex has to follow setFile, since the builds and the filter read
    // the person summaries, not the lines.
    void load(const QList<Person>& persons) {
        document->setFile(linesOf(persons), QStringLiteral("UTF-8"), QStringLiteral("t.ged"));
        document->reindex();
    }
    void setMarkTicks(qint64 ticks) {
        std::lock_guard lock(reportBuffers().reportMutex);
        reportBuffers().LetzteProtokollTicks = ticks;
    }
    void runFullBuild() {
        // The spy is connected before the start because a build without persons sends its signal
        // from within AufbauUmlaut.
        QSignalSpy ended(controller.get(), &SurnameIndexController::buildEnded);
        controller->AufbauUmlaut();
        KVR_TRY_COMPARE(ended.count(), 1);
    }

    std::unique_ptr<test::ReportFixture> fixture;
    std::unique_ptr<Document> document;
    std::unique_ptr<test::FakePersonenlisteView> view;
    // Declared last and so destroyed first, before the document and the view it was given.
    std::unique_ptr<SurnameIndexController> controller;
};

KVR_TEST(SurnameIndexControllerTest)
#include "SurnameIndexControllerTest.moc"
