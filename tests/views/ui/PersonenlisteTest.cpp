/*
 * Opens the person list window on small GEDCOM documents made in memory and compares its surname
 * index, letter buttons, scroll position, painted picture and stored rectangle with expected
 * values. The documents go into one main window that the tests share; the list reads them from
 * there and builds its index while the event loop runs. A test therefore either waits for the end
 * of the build or acts on purpose while it is still going on. The list is closed after each test,
 * but the notice handler, the probes and the folder root are global, so whoever replaces one has
 * to put it back.
 */
#include "KvrTest.h"
#include "TestFiles.h"
#include "TestMainWindow.h"
#include "WindowClosing.h"

#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ParallelTasks.h"
#include "core/ReportBuffers.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"
#include "core/TimerTick.h"
#include "core/ui/BusyWheel.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/WindowPlacement.h"
#include "views/LetterButtons.h"
#include "views/PersonListState.h"
#include "views/SurnameIndexController.h"
#include "views/ui/ListCanvas.h"
#include "views/ui/Personenliste.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <new>

namespace {

/// One INDI record per "given/surname" text.
QStringList linesOf(const QStringList& names) {
    QStringList lines{QStringLiteral("0 HEAD")};
    for (qsizetype n = 0; n < names.size(); ++n) {
        lines.append(QStringLiteral("0 @I%1@ INDI").arg(n + 1));
        lines.append(QStringLiteral("1 NAME ") + names.at(n) + u'/');
    }
    lines.append(QStringLiteral("0 TRLR"));
    return lines;
}

/// count persons named "Anna /surname/".
QStringList bearers(const QString& surname, int count) {
    return QStringList(count, QStringLiteral("Anna /") + surname);
}

/// Surnames enough that the list does not fit: abel to Yates, then 30 fillers.
QStringList letterNames() {
    QStringList names{QStringLiteral("Eva /abel"), QStringLiteral("Eva /Sandner"),
                      QStringLiteral("Eva /Schmidt"), QStringLiteral("Eva /Stein"),
                      QStringLiteral("Eva /Yates")};
    // The number is padded to two digits, Zz01 to Zz30, so that text order equals number order and
    // the fillers sort behind Yates.
    for (int n = 1; n <= 30; ++n)
        names.append(QStringLiteral("Eva /Zz%1").arg(n, 2, 10, QLatin1Char('0')));
    return names;
}

QStringList fileLines(const QString& path) {
    // CRLF and lone CR endings are turned into LF before the split, and empty lines are dropped.
    // An empty file gives an empty list, hence the check before the first line is touched.
    QString text = QString::fromUtf8(kvr::test::readBytes(path));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty() && lines.front().startsWith(QChar(0xFEFF)))
        lines.front().remove(0, 1);
    return lines;
}

using kvr::test::closeAndDelete;

QColor pixel(const QImage& image, int x, double y) {
    return image.pixelColor(x, int(y));
}

} // namespace

class PersonenlisteTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders;
    // A QPointer, so it turns null by itself when the main window is destroyed.
    QPointer<Window1> mainWindow;
    // Texts of the notices raised since init(), in order; the handler appends them instead of
    // showing them.
    QStringList notices;

    /// The person list on a document of lines, its build ended.
    Personenliste* openOn(const QStringList& lines, bool waitForBuild = true) {
        kvr::test::mainWindowOnce(mainWindow);
        kvr::Document& document = mainWindow->document();
        // The document must be filled and indexed before the list is asked for, because the list
        // takes its persons from it. With waitForBuild false the caller gets the window back with
        // its build possibly still running.
        document.setFile(lines, QStringLiteral("UTF-8"), QStringLiteral("test.ged"));
        document.reindex();
        // Null when the document has no persons, so callers check the result before they use it.
        auto* window = static_cast<Personenliste*>(PersonenlisteInstance());
        if (window && waitForBuild)
            waitForEnd(window);
        return window;
    }
    /// The person list on persons named by "given /surname" texts, its build ended.
    Personenliste* openOnNames(const QStringList& names) { return openOn(linesOf(names)); }
    static void waitForEnd(Personenliste* window) {
        // The macro keeps the event loop running, which the list's timer needs to tick. On a
        // timeout it marks the test as failed but returns from this helper alone; the calling test
        // goes on.
        QTRY_VERIFY_WITH_TIMEOUT(window->AufbauBeendet(), 120000);
    }
    static QString enabledButtons(const Personenliste* window) {
        // Gives the numbers of the enabled buttons in rising order, such as "2 15 27", or an empty
        // text when none is enabled. The enabled state can be read on a window that was never
        // shown.
        QStringList out;
        for (int i = 0; i < kvr::kLetterButtons; ++i)
            if (window->Buchstaben(i)->isEnabled())
                out.append(QString::number(i));
        return out.join(u' ');
    }
    static QString flaggedButtons(const kvr::SurnameIndex& index) {
        // Same text form as enabledButtons, but taken from the flags in the index, so that the two
        // can be compared directly.
        QStringList out;
        for (int i = 0; i < kvr::kLetterButtons; ++i)
            if (index.BS_Enabled[std::size_t(i)])
                out.append(QString::number(i));
        return out.join(u' ');
    }

private Q_SLOTS:
    void initTestCase() {
        // The root is moved to the temporary directory before the first main window exists. The
        // handler captures this object and has to be taken out again before the object goes away.
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::setNoticeHandler([this](const QString& text) { notices << text; });
    }
    void init() {
        // Runs before each data row too. firstPlacement needs that: its first row stores a
        // rectangle, and its second row expects that none is left.
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
        notices.clear();
    }
    void cleanup() {
        // The flag is asked first because PersonenlisteInstance() would otherwise open a new list.
        // Tests that closed the window themselves skip this step, and the two checks below still
        // apply to them.
        if (kvr::windowFlags().PersonenlisteOffen)
            QVERIFY(closeAndDelete(PersonenlisteInstance()));
        QVERIFY(!kvr::windowFlags().PersonenlisteOffen);
        QVERIFY(kvr::reportBuffers().FehlerMeldungen.isEmpty());
    }
    void cleanupTestCase() {
        // The main window is closed while the handler and the temporary root are still in place,
        // so that whatever it reports or stores on closing goes there.
        kvr::test::closeMainWindow(mainWindow);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    void letterButtonsFollowTheIndex_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("buttons");
        // The numbers are button positions: 2 is B, 20 is Sch, 21 is St and 28 is Ä. Stein and
        // Schulz light their own buttons and not the plain S at 19, and Ärger does not count as A.
        QTest::newRow("letters") << linesOf({QStringLiteral("A /Berg"), QStringLiteral("B /Stein"),
                                             QStringLiteral("C /Schulz"),
                                             QStringLiteral("D /Ärger")})
                                 << QStringLiteral("2 20 21 28");
        QTest::newRow("x and y share a button")
            << linesOf({QStringLiteral("A /Xaver"), QStringLiteral("B /Yates")})
            << QStringLiteral("26");
        // The name "A //" has an empty surname, which belongs to button 0, the question mark; Ohm
        // lights 15.
        QTest::newRow("no surname")
            << linesOf({QStringLiteral("A /"), QStringLiteral("B /Ohm")}) << QStringLiteral("0 15");
    }
    void letterButtonsFollowTheIndex() {
        QFETCH(QStringList, lines);
        QFETCH(QString, buttons);
        Personenliste* window = openOn(lines);
        QVERIFY(window);
        QCOMPARE(enabledButtons(window), buttons);
        QCOMPARE(flaggedButtons(window->index().index()), buttons);
        QVERIFY(!window->ProgressWheel1->isVisible());
        QVERIFY(!window->Timer1->isActive());
    }

    // After an edit that changes no person's summary (a level written wrong, read as the line
    // it stands for) the list stays as built; after one that changes a surname it is built anew
    // and shows it.
    void followsTheEditsOfTheSummaries() {
        Personenliste* window =
            openOnNames({QStringLiteral("A /Berg"), QStringLiteral("B /Stein")});
        QVERIFY(window);
        kvr::Document& document = mainWindow->document();
        QCOMPARE(document.line(2), QStringView(u"1 NAME A /Berg/"));
        const quint64 shown = document.summariesVersion();
        // The level is now the letter l instead of the digit 1. It is read as 1, so the summaries
        // and their version stay the same.
        document.replaceLine(2, QStringLiteral("l NAME A /Berg/"));
        QCOMPARE(document.summariesVersion(), shown);
        window->followIndex();
        // Checked without waiting: with an unchanged version followIndex() must not start a build
        // at all.
        QVERIFY(window->AufbauBeendet());
        QCOMPARE(window->index().index().PL_Nachnamenliste,
                 (QStringList{QStringLiteral("Berg"), QStringLiteral("Stein")}));

        // Stein becomes Adler, which sorts before Berg, so the new list differs in content and in
        // order.
        document.replaceLine(4, QStringLiteral("1 NAME B /Adler/"));
        QVERIFY(document.summariesVersion() != shown);
        window->followIndex();
        waitForEnd(window);
        QCOMPARE(window->index().index().PL_Nachnamenliste,
                 (QStringList{QStringLiteral("Adler"), QStringLiteral("Berg")}));
    }

    // A completion tick that fails (memory runs short) stops the timer and the wheel before its
    // one notice; no tick brings it back, and the window can be closed.
    void failedCompletionTickEndsTheWait() {
        // Set before the window opens, so that the very first tick of this timer already fails.
        kvr::setTickProbe([](const QString& label) {
            if (label == u"Personenliste/Timer1/Action")
                throw std::bad_alloc();
        });
        const auto noProbe = qScopeGuard([] { kvr::setTickProbe(nullptr); });
        QPointer<Personenliste> window;
        QList<bool> tickingAtNotice;
        // Records whether timer or wheel were still going at the moment of the notice, which could
        // not be told afterwards. The window pointer may still be null then, as openOn has to
        // return before it is assigned.
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) {
            notices << text;
            tickingAtNotice << (window && (window->Timer1->isActive() ||
                                           window->ProgressWheel1->isVisible()));
        });
        // This handler refers to local variables. The guard is declared after them and so runs
        // first on leaving, also when a check fails early, and no later notice can reach variables
        // that are gone.
        const auto restore = qScopeGuard([this] {
            VariablenUndMethoden::setNoticeHandler(
                [this](const QString& text) { notices << text; });
        });
        window = openOn(linesOf({QStringLiteral("A /Berg"), QStringLiteral("B /Stein")}), false);
        QVERIFY(window);
        KVR_TRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.first(), kvr::textSource().LanguageString(kvr::entry::kJobOutOfMemory));
        QCOMPARE(tickingAtNotice, QList<bool>{false});
        // Runs the event loop a little longer, so that a timer wrongly left on would tick again
        // and raise a second notice.
        QTest::qWait(50);
        QCOMPARE(notices.size(), 1);
        QVERIFY(window && !window->Timer1->isActive());
    }

    // A build that runs short of memory shows, after its one notice, an empty list with no
    // letter lit and makes no picture, which could only run short again; asking for the list
    // again builds it.
    void failedBuildShowsNothingUntilAskedAgain() {
        QStringList names;
        // 40000 persons share 5000 surnames, eight each, from Name0 to Name4999. All begin with N,
        // so button 14 is the one lit after a good build.
        for (int n = 0; n < 40000; ++n)
            names.append(QStringLiteral("Anna /Name%1").arg(n % 5000));
        kvr::test::mainWindowOnce(mainWindow);
        mainWindow->document().setFile(linesOf(names), QStringLiteral("UTF-8"),
                                       QStringLiteral("test.ged"));
        mainWindow->document().reindex();
        // The steps of openOn are written out in this test because the probe has to go in between:
        // after reindex(), which must succeed, and before the list starts its build.
        kvr::setWorkerTaskProbe([](qsizetype) { throw std::bad_alloc(); });
        auto noProbe = qScopeGuard([] { kvr::setWorkerTaskProbe({}); });
        QPointer<Personenliste> window = static_cast<Personenliste*>(PersonenlisteInstance());
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->AufbauBeendet(), 120000);
        // The probe has to be gone before the second build below, earlier than the guard would
        // remove it. Until here the guard covers the checks that may leave the test.
        noProbe.dismiss();
        kvr::setWorkerTaskProbe({});
        KVR_TRY_COMPARE(notices,
                        QStringList{kvr::textSource().LanguageString(kvr::entry::kJobOutOfMemory)});
        QCOMPARE(window->index().index().size(), qsizetype(0));
        QCOMPARE(enabledButtons(window), QString());
        QVERIFY(window->PL_NachnamenPicture.isNull());

        // Asking again returns the same window, not a new one, and starts its build anew. The
        // notice count at the end stays 1, so this second build raises none.
        QCOMPARE(Personenliste::requested(), window.data());
        waitForEnd(window);
        QCOMPARE(window->index().index().size(), qsizetype(5000));
        QCOMPARE(enabledButtons(window), QStringLiteral("14"));
        QVERIFY(!window->PL_NachnamenPicture.isNull());
        QCOMPARE(notices.size(), 1);
    }

    // A surname canvas without area gets no picture: one notice says so.
    void canvasWithoutAreaTellsOnce() {
        Personenliste* window =
            openOn(linesOf({QStringLiteral("A /Berg"), QStringLiteral("B /Stein")}), false);
        QVERIFY(window);
        // The width is taken away before waitForEnd lets the timer tick, so the picture made at
        // the end of the build meets a canvas of width 0.
        window->Canvas1->resize(0, window->Canvas1->height());
        waitForEnd(window);
        QVERIFY(window->PL_NachnamenPicture.isNull());
        QCOMPARE(notices, QStringList{kvr::textSource().LanguageString(
                              kvr::entry::kDescendantsPictureFailed)});
    }

    void corpusFileEnablesItsLetters() {
        KVR_REQUIRE_CORPUS();
        Personenliste* window =
            openOn(fileLines(kvr::test::corpusPath(QStringLiteral("gedcom-5.5/pres2020.ged"))));
        QVERIFY(window);
        // Keeps the comparison below from passing on an empty or barely filled index, where both
        // sides could be trivially equal.
        QVERIFY(window->index().index().size() > 100);
        QCOMPARE(enabledButtons(window), flaggedButtons(window->index().index()));
    }

    void emptySurnameReadsQuestionMark() {
        KVR_REQUIRE_CORPUS();
        Personenliste* window = openOn(
            fileLines(kvr::test::corpusPath(QStringLiteral("edge-cases/date-dual-years.ged"))));
        QVERIFY(window);
        // The question mark stands for an empty surname and comes first in the list. value(0)
        // gives an empty text on an empty list, so the comparison fails instead of reading out of
        // range.
        QCOMPARE(window->index().index().PL_Nachnamenliste.value(0), QStringLiteral("?"));
        QVERIFY(window->Buchstaben(0)->isEnabled());
    }

    void countColumnFitsTheLargestCount_data() {
        QTest::addColumn<int>("largest");
        QTest::addColumn<QString>("sample");
        // The sample has as many eights as the largest count has digits: 7 is measured as "(8)",
        // 12 as "(88)" and 250 as "(888)".
        QTest::newRow("7") << 7 << QStringLiteral("(8)");
        QTest::newRow("12") << 12 << QStringLiteral("(88)");
        QTest::newRow("250") << 250 << QStringLiteral("(888)");
    }
    void countColumnFitsTheLargestCount() {
        QFETCH(int, largest);
        QFETCH(QString, sample);
        // Ohm has 3 bearers, fewer than Berg in each row, so the width has to come from the
        // largest count and not from the last surname.
        Personenliste* window = openOnNames(bearers(QStringLiteral("Berg"), largest) +
                                            bearers(QStringLiteral("Ohm"), 3));
        QVERIFY(window);
        // The metrics are taken for the picture the list paints on, so that they use its
        // resolution. Three pixels are added before the fraction is cut: an advance of 17.6 gives
        // 20.6 and so 20.
        const QFontMetricsF metrics(window->NachnamenFont, &window->PL_NachnamenPicture);
        QCOMPARE(window->maxlaenge, qint64(std::trunc(metrics.horizontalAdvance(sample) + 3)));
    }

    // A saved rectangle is kept; without one the list opens beside the main window, here at
    // its default, as the screen has no room beside it.
    void firstPlacement_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("saved slot") << true << QPoint(70, 60);
        QTest::newRow("default slot, no room beside the main window") << false << QPoint(50, 50);
    }
    void firstPlacement() {
        QFETCH(bool, saved);
        QFETCH(QPoint, place);
        kvr::test::mainWindowOnce(mainWindow)->show();
        mainWindow->setGeometry(50, 50, mainWindow->minimumWidth(), 500);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // A precondition of the second row: right of the main window there must be less than 320
        // pixels, the width used for the list. On a wider screen the test stops here rather than
        // at a misleading position.
        QVERIFY(screen.width() < mainWindow->frameGeometry().right() + 320);
        if (saved)
            kvr::storeWindowSlot(Personenliste::kFensternummer, kvr::WindowRect{60, 70, 320, 450});
        Personenliste* window = openOnNames({QStringLiteral("Anna /Berg")});
        QVERIFY(window);
        QCOMPARE(window->geometry().topLeft(), place);
    }

    void noPersonsNoWindow() {
        // A rectangle is stored first to show that a list that never opens leaves it as it was.
        kvr::storeWindowSlot(Personenliste::kFensternummer, kvr::WindowRect{60, 70, 320, 450});
        QVERIFY(!openOn({QStringLiteral("0 HEAD"), QStringLiteral("0 TRLR")}));
        QVERIFY(!kvr::windowFlags().PersonenlisteOffen);
        const kvr::WindowRect slot = kvr::windowSlot(Personenliste::kFensternummer);
        QCOMPARE(slot.width, qint64(320));
        QCOMPARE(slot.height, qint64(450));
    }

    void closeDuringBuildStoresTheRectangle() {
        QStringList names;
        for (int n = 0; n < 40000; ++n)
            names.append(QStringLiteral("Anna /Name%1").arg(n % 5000));
        Personenliste* window = openOn(linesOf(names), false);
        QVERIFY(window);
        window->show();
        window->setGeometry(80, 90, 330, 460);
        // Proves that the build is still running; otherwise the close below would not happen
        // during it.
        QVERIFY(!window->index().AufbauBeendet());
        QVERIFY(closeAndDelete(window));
        QVERIFY(!kvr::windowFlags().PersonenlisteOffen);
        const kvr::WindowRect slot = kvr::windowSlot(Personenliste::kFensternummer);
        QCOMPARE(slot.width, qint64(330));
        QCOMPARE(slot.height, qint64(460));
        // Gives late results of the abandoned build time to arrive. They must not report an error
        // now that the window is deleted.
        QTest::qWait(50);
        QVERIFY(kvr::reportBuffers().FehlerMeldungen.isEmpty());
    }

    void pictureBandsFollowTheListIndex_data() {
        QTest::addColumn<int>("scroll");
        QTest::newRow("top") << 0;
        QTest::newRow("one down") << 1;
    }
    void pictureBandsFollowTheListIndex() {
        QFETCH(int, scroll);
        Personenliste* window = openOnNames(letterNames());
        QVERIFY(window);
        window->ScrollBar1->setValue(scroll);
        const QImage& picture = window->PL_NachnamenPicture;
        const double row = window->rowHeight();
        const int x = picture.width() - 2;
        const QColor band(158, 238, 255);
        const QColor grey(200, 200, 200);
        // The colour belongs to the index in the list, not to the row in the picture: even indexes
        // have the blue band, odd ones are grey. Scrolled by one, the top row shows index 1 and
        // turns grey. The samples lie in the middle of the first and second row, close to the
        // right edge.
        QCOMPARE(pixel(picture, x, row / 2), scroll % 2 == 0 ? band : grey);
        QCOMPARE(pixel(picture, x, row * 1.5), scroll % 2 == 0 ? grey : band);
    }

    void pictureIsGreyBelowTheLastSurname() {
        Personenliste* window = openOnNames(
            {QStringLiteral("A /Berg"), QStringLiteral("B /Ohm"), QStringLiteral("C /Zorn")});
        QVERIFY(window);
        const double row = window->rowHeight();
        const QImage& picture = window->PL_NachnamenPicture;
        // Zorn has index 2, which is even, so the middle of its row at 2.5 rows shows the band. At
        // 3.5 rows there is no surname any more, and the grey goes down to the bottom corner.
        QCOMPARE(pixel(picture, picture.width() - 2, row * 2.5), QColor(158, 238, 255));
        QCOMPARE(pixel(picture, picture.width() - 2, row * 3.5), QColor(200, 200, 200));
        QCOMPARE(pixel(picture, 1, picture.height() - 1), QColor(200, 200, 200));
    }

    void canvasIsGreyBeyondASmallPicture() {
        Personenliste* window = openOnNames(letterNames());
        QVERIFY(window);
        // Shown first, so that no pending resize redraws the small picture.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        window->PL_NachnamenPicture = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
        window->PL_NachnamenPicture.fill(Qt::black);
        // grab() paints the canvas again from the picture just put in. The point (5, 5) lies
        // inside its 20 by 20 pixels, the other two lie right of it and below it.
        const QImage shown = window->Canvas1->grab().toImage();
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(30, 5), QColor(200, 200, 200));
        QCOMPARE(shown.pixelColor(5, 30), QColor(200, 200, 200));
    }

    void wheelStaysWithinTheList() {
        Personenliste* window = openOnNames(letterNames());
        QVERIFY(window);
        const int maximum = window->ScrollBar1->maximum();
        QVERIFY(maximum > 0);
        // Sends a wheel turn straight to the canvas; positive angles scroll up. Qt counts in
        // eighths of a degree, so 120 is one notch of a common mouse.
        auto wheel = [&](int angle) {
            QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window->Canvas1, &event);
        };
        wheel(120);
        QCOMPARE(window->ScrollBar1->value(), 0);
        // Half a notch moves nothing but is kept, and the second half completes one row. The turn
        // upwards at the top before it must leave no remainder, or these two would not add up to a
        // row.
        wheel(-60);
        QCOMPARE(window->ScrollBar1->value(), 0);
        wheel(-60);
        QCOMPARE(window->ScrollBar1->value(), 1);
        // Five notches more than the whole list is long: with a maximum of 20 this asks for row 26
        // and has to stop at 20.
        wheel(-120 * (maximum + 5));
        QCOMPARE(window->ScrollBar1->value(), maximum);
    }

    void wheelLeavesAShortList() {
        Personenliste* window = openOnNames({QStringLiteral("A /Berg"), QStringLiteral("B /Ohm")});
        QVERIFY(window);
        QCOMPARE(window->ScrollBar1->maximum(), 0);
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window->Canvas1, &event);
        QCOMPARE(window->ScrollBar1->value(), 0);
        // With nothing to scroll, the event must stay unaccepted, so that Qt can offer it to the
        // parent widgets.
        QVERIFY(!event.isAccepted());
    }

    void letterBarLayout_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("rect");
        const QStringList firstRow{"?", "A", "B", "C", "D", "E", "F", "G",
                                   "H", "I", "J", "K", "L", "M", "N", "O"};
        // The buttons are 20 wide but stand 19 apart, so neighbours share one pixel column; button
        // 15 begins at 285.
        for (int button = 0; button < 16; ++button)
            QTest::addRow("%d %s", button, qPrintable(firstRow.at(button)))
                << button << firstRow.at(button) << QRect(19 * button, 0, 20, 20);
        const struct {
            int button;
            const char* caption;
            int left;
        } secondRow[] = {{16, "P", 0},    {17, "Q", 19},   {18, "R", 38},   {19, "S", 57},
                         {20, "Sch", 76}, {21, "St", 114}, {22, "T", 133},  {23, "U", 152},
                         {24, "V", 171},  {25, "W", 190},  {26, "xy", 209}, {27, "Z", 228},
                         {28, "Ä", 247},  {29, "Ö", 266},  {30, "Ü", 285}};
        for (const auto& [button, caption, left] : secondRow)
            QTest::addRow("%d %s", button, caption) << button << QString::fromUtf8(caption)
                                                    << QRect(left, 19, button == 20 ? 40 : 20, 20);
    }
    void letterBarLayout() {
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(QRect, rect);
        Personenliste* window = openOnNames({QStringLiteral("Anna /Stein")});
        QVERIFY(window);
        QToolButton* letter = window->Buchstaben(button);
        QCOMPARE(letter->text(), caption);
        QCOMPARE(letter->geometry(), rect);
        // The button is the one the window finds at its place, also where "Sch" overlaps "St".
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        // The rectangle is relative to the button's parent and childAt() counts from the window's
        // corner, so this holds as long as the letter bar starts at the top left of the window.
        QCOMPARE(window->childAt(rect.center()), letter);
    }

    void letterBar_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("top");
        QTest::newRow("?") << 0 << QStringLiteral("abel");
        // Upper and lower case count as equal here, so A finds the small abel.
        QTest::newRow("A finds abel") << 1 << QStringLiteral("abel");
        QTest::newRow("S") << 19 << QStringLiteral("Sandner");
        QTest::newRow("Sch") << 20 << QStringLiteral("Schmidt");
        QTest::newRow("St") << 21 << QStringLiteral("Stein");
        QTest::newRow("xy") << 26 << QStringLiteral("Yates");
        // No surname begins with Q. The null text tells the test to expect the end of the scroll
        // range instead of a surname.
        QTest::newRow("no match: last page") << 17 << QString();
    }
    void letterBar() {
        QFETCH(int, button);
        QFETCH(QString, top);
        Personenliste* window = openOnNames(letterNames());
        QVERIFY(window);
        // Starts away from all the targets, which lie at 0 to 4 or at the maximum, so that a
        // button that does nothing is noticed.
        window->ScrollBar1->setValue(6);
        // Called directly and not by a click, as the button of a letter without surnames is
        // disabled and would ignore one.
        window->Buchstaben_Action(button);
        const QStringList& surnames = window->index().index().PL_Nachnamenliste;
        const int value = window->ScrollBar1->value();
        if (top.isNull())
            QCOMPARE(value, window->ScrollBar1->maximum());
        else
            QCOMPARE(surnames.at(value), top);
    }

    void filterKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << QStringLiteral("\r")
                                << QStringLiteral("filter");
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                               << QStringLiteral("\r") << QStringLiteral("filter");
        // Ctrl+J sends a line feed, which has to work like Return although the key itself is J.
        QTest::newRow("line feed") << int(Qt::Key_J) << int(Qt::ControlModifier)
                                   << QStringLiteral("\n") << QStringLiteral("filter");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << QStringLiteral("\x1b")
                             << QStringLiteral("close");
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier)
                                << QStringLiteral("\x17") << QStringLiteral("close");
        QTest::newRow("W") << int(Qt::Key_W) << int(Qt::ShiftModifier) << QStringLiteral("W")
                           << QStringLiteral("typed");
    }
    void filterKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, outcome);
        Personenliste* window =
            openOnNames({QStringLiteral("Anna /Berg"), QStringLiteral("Otto /Ohm"),
                         QStringLiteral("Anna /Zorn")});
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        window->TextField1->setEnabled(true);
        // "ann" is found in Anna without regard to case and not in Otto, so a filter that ran
        // leaves Berg and Zorn.
        window->TextField1->setText(QStringLiteral("ann"));
        window->TextField1->setFocus();
        const QPointer<Personenliste> guard(window);
        QTest::sendKeyEvent(QTest::KeyAction::Click, window->TextField1, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        // A window deleted by deleteLater() goes away only when such events are handled. Sending
        // them here makes the pointer null at once if the key closed the list, and leaves it as it
        // is otherwise.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (outcome == QStringLiteral("close")) {
            QVERIFY(!guard);
            return;
        }
        QVERIFY(guard);
        if (outcome == QStringLiteral("filter")) {
            // The key must start the filter without putting a character into the field.
            QCOMPARE(window->TextField1->text(), QStringLiteral("ann"));
            QCOMPARE(window->index().index().PL_Nachnamenliste,
                     QStringList({QStringLiteral("Berg"), QStringLiteral("Zorn")}));
        } else {
            // Plain typing goes into the field and leaves the list alone; all three surnames
            // remain until the filter is started.
            QCOMPARE(window->TextField1->text(), QStringLiteral("annW"));
            QCOMPARE(window->index().index().size(), qsizetype(3));
        }
    }

    void alleAfterAFilterBringsBackEverySurname() {
        Personenliste* window =
            openOnNames({QStringLiteral("Anna /Berg"), QStringLiteral("Otto /Ohm"),
                         QStringLiteral("Anna /Zorn")});
        QVERIFY(window);
        window->TextField1->setText(QStringLiteral("otto"));
        window->filter();
        // The filter looks at given names too: "otto" leaves Ohm. Its result is there when
        // filter() returns, whereas alle_Action() starts a build that has to be waited for.
        QCOMPARE(window->index().index().PL_Nachnamenliste, QStringList{QStringLiteral("Ohm")});
        window->alle_Action();
        waitForEnd(window);
        QCOMPARE(window->index().index().size(), qsizetype(3));
        // The text stays in the field although it no longer limits the list.
        QCOMPARE(window->TextField1->text(), QStringLiteral("otto"));
        QVERIFY(!window->NoChange);
        QCOMPARE(enabledButtons(window), QStringLiteral("2 15 27"));
    }

    void alleAndFilterDuringABuildEnd() {
        QStringList names;
        for (int n = 0; n < 40000; ++n)
            names.append((n % 2 ? QStringLiteral("Otto /Name%1") : QStringLiteral("Anna /Name%1"))
                             .arg(n % 5000));
        Personenliste* window = openOn(linesOf(names), false);
        QVERIFY(window);
        window->alle_Action();
        // NoChange is set while the build started by alle_Action() runs and must be cleared again
        // by either way out, the filter or the normal end.
        QVERIFY(window->NoChange);
        window->TextField1->setText(QStringLiteral("zzz-no-such-name"));
        window->filter();
        // No waiting here: filter() has to end the running build itself before it returns.
        QVERIFY(window->AufbauBeendet());
        QVERIFY(!window->NoChange);
        // The window is never shown in this test, so isVisible() would be false in any case.
        // isVisibleTo() tells whether the wheel would appear if the window were shown.
        QVERIFY(!window->ProgressWheel1->isVisibleTo(window));
        QCOMPARE(window->index().index().size(), qsizetype(0));
        window->alle_Action();
        waitForEnd(window);
        QVERIFY(!window->NoChange);
        QVERIFY(!window->ProgressWheel1->isVisibleTo(window));
        // The full list comes back from an empty one, so the filter that found nothing has not
        // lost the surnames.
        QCOMPARE(window->index().index().size(), qsizetype(5000));
    }
};

// The moc output is included after the class because a Q_OBJECT class declared in a source file
// needs its generated code in that same file.
KVR_TEST(PersonenlisteTest)
#include "PersonenlisteTest.moc"
