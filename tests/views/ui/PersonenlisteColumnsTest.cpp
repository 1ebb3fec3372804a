/*
 * Drives the person list window through real or synthetic mouse, key and resize events and checks
 * what its two name columns, date box and splitter do. Each test turns made-up persons into GEDCOM
 * lines, loads them into the main window's document and opens the list on them with openOn. Clicks
 * then go to the list's canvases, and the results are read from its public members and from pixels
 * of its drawn pictures. Rows are 18 pixels high throughout, so view row r covers the picture from
 * y = r * 18. The person details window is replaced by a recording fake where a test must see
 * which calls reach it. The splitter position outlives a single window, which is why init and
 * cleanup both put it back.
 */
#include "KvrTest.h"
#include "TestMainWindow.h"
#include "WindowClosing.h"

#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "views/PersonListState.h"
#include "views/SurnameIndexController.h"
#include "views/ui/InfoPerson.h"
#include "views/ui/ListCanvas.h"
#include "views/ui/PersonDetailsAccess.h"
#include "views/ui/Personenliste.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

/// A person of a test file: "given /surname/", its sex and its four dates.
struct Person {
    // The tests fill this type by position, so the order of the fields matters: death comes before
    // christening, unlike the order in which linesOf writes the events.
    QString name;
    QString sex;
    QString birth;
    QString death;
    QString christening;
    QString burial;
};

// Builds a minimal GEDCOM file. Records are numbered from 1 in list order, so the person at
// position 2 becomes @I3@; the tests compare these numbers with AngezeigtePerson.
QStringList linesOf(const QList<Person>& persons) {
    QStringList lines{QStringLiteral("0 HEAD")};
    for (qsizetype n = 0; n < persons.size(); ++n) {
        const Person& person = persons.at(n);
        lines << QStringLiteral("0 @I%1@ INDI").arg(n + 1)
              << QStringLiteral("1 NAME ") + person.name;
        // An empty sex writes no SEX line at all, which differs from the explicit sex U that
        // family uses.
        if (!person.sex.isEmpty())
            lines << QStringLiteral("1 SEX ") + person.sex;
        // Writes an event with its date as two lines. An empty date leaves out the whole event, so
        // the person then has no such event rather than one without a date.
        const auto event = [&](const char* tag, const QString& date) {
            if (date.isEmpty())
                return;
            lines << QStringLiteral("1 ") + QLatin1String(tag) << QStringLiteral("2 DATE ") + date;
        };
        event("BIRT", person.birth);
        event("CHR", person.christening);
        event("DEAT", person.death);
        event("BURI", person.burial);
    }
    lines.append(QStringLiteral("0 TRLR"));
    return lines;
}

/// count persons of surname, given names "N01", "N02", …, their sexes M, F and U in turn.
QList<Person> family(const QString& surname, int count) {
    // The n-th person gets birth year 1800 + n and death year 1900 + n, so a date tells which row
    // it came from: N06 has sex U, birth 1806 and death 1906. Christening and burial stay empty.
    const QStringList sexes{QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("U")};
    QList<Person> persons;
    for (int n = 1; n <= count; ++n)
        persons.append({QStringLiteral("N%1 /%2/").arg(n, 2, 10, QLatin1Char('0')).arg(surname),
                        sexes.at((n - 1) % 3), QStringLiteral("%1").arg(1800 + n),
                        QStringLiteral("%1").arg(1900 + n), QString(), QString()});
    return persons;
}

using kvr::test::closeAndDelete;

// Sends one left-button mouse event straight to the widget. The handler has finished when
// sendEvent returns, so callers can check results at once. The parameter buttons is the state
// after the event: held for a press or drag, none for a release or hover.
void mouse(QWidget* canvas, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // In Qt a move event carries no causing button; a button held during a drag appears in the
    // button state only.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The screen position is worked out from where the canvas lies at this moment. If an earlier
    // event moved the canvas, the same local point now means another place on the screen.
    QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
}

void press(QWidget* canvas, QPoint at) {
    mouse(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
void release(QWidget* canvas, QPoint at) {
    mouse(canvas, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
void click(QWidget* canvas, QPoint at) {
    press(canvas, at);
    release(canvas, at);
}
void hover(QWidget* canvas, QPoint at) {
    mouse(canvas, QEvent::MouseMove, at, Qt::NoButton);
}
void dragTo(QWidget* canvas, QPoint at) {
    mouse(canvas, QEvent::MouseMove, at, Qt::LeftButton);
}

/// The colour of the row at view row r of a given-name picture, right of its texts.
QColor bandOf(const QImage& picture, int r) {
    // The sample is taken at the middle height of the row, two pixels from the right edge, so it
    // meets the background as long as no name reaches that far.
    return picture.pixelColor(picture.width() - 2, r * 18 + 9);
}

/// The text pixel of view row r farthest from the row's background.
QColor textOf(const QImage& picture, int r) {
    // Smoothed glyph edges mix text and background colour, so the pixel with the greatest summed
    // channel difference comes closest to the true text colour. A row without text returns its
    // background.
    const QColor background = bandOf(picture, r);
    QColor best = background;
    int bestDistance = 0;
    for (int y = r * 18; y < r * 18 + 18; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int distance = std::abs(c.red() - background.red()) +
                                 std::abs(c.green() - background.green()) +
                                 std::abs(c.blue() - background.blue());
            if (distance > bestDistance) {
                bestDistance = distance;
                best = c;
            }
        }
    }
    return best;
}

// Compares channel by channel with a tolerance of 70, because thin smoothed glyphs may hold no
// pixel in the full text colour. Pure red, blue and black still stay apart under this limit.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 70 && std::abs(a.green() - b.green()) <= 70 &&
           std::abs(a.blue() - b.blue()) <= 70;
}

/// A person details window that records what the person list does to it.
class FakeDetails : public PersonDetailsWindow {
public:
    // Keeps references to the test's own members, so these must outlive the fake. Through the
    // referenced pointer it sees whichever list is open when it is called, even one opened after
    // the accessor was set.
    FakeDetails(QStringList& calls, const QPointer<Personenliste>& list)
        : calls_(calls), list_(list) {}
    void show() override { calls_ << QStringLiteral("show"); }
    void Aufbauen(qint64 index) override {
        // Records the list's AngezeigtePerson as it stands during the call, which shows whether
        // the list changes it before or after filling the details. A list already gone is recorded
        // as -1.
        calls_ << QStringLiteral("Aufbauen %1, shown person %2")
                      .arg(index)
                      .arg(list_ ? list_->AngezeigtePerson : -1);
    }

private:
    QStringList& calls_;
    const QPointer<Personenliste>& list_;
};

} // namespace

/// The given-name column, the hover box, the splitter and the relayout of the person list.
class PersonenlisteColumnsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders;
    // Handed to mainWindowOnce by each openOn and closed in cleanupTestCase, so the tests share
    // it.
    QPointer<Window1> mainWindow;
    // Set by openOn and read by the fake details through a reference. As a QPointer it turns null
    // when the list is deleted.
    QPointer<Personenliste> window;
    QStringList detailsCalls;
    QStringList notices;

    /// The person list on persons, its build ended, shown at the design size.
    Personenliste* openOn(const QList<Person>& persons) {
        // The document must be filled and indexed before the list instance is asked for, since the
        // list builds its index from it. A null result means that a step failed or timed out;
        // callers check it with QVERIFY, which cannot be used here because it returns without a
        // value.
        kvr::test::mainWindowOnce(mainWindow);
        kvr::Document& document = mainWindow->document();
        document.setFile(linesOf(persons), QStringLiteral("UTF-8"), QStringLiteral("test.ged"));
        document.reindex();
        window = static_cast<Personenliste*>(PersonenlisteInstance());
        if (!window)
            return nullptr;
        // The build of the index runs on after the window is created. Without this wait a click
        // could meet a list that has no surnames yet.
        if (!QTest::qWaitFor([this] { return window->AufbauBeendet(); }, kvr::test::kWorkWaitMs))
            return nullptr;
        window->show();
        if (!QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs))
            return nullptr;
        window->resize(Personenliste::kWidth, Personenliste::kHeight);
        // Called directly so that the layout for the design size is done now, without waiting for
        // the timer that follows a resize.
        window->Event_Resized();
        return window;
    }
    /// The surname row r of the list clicked.
    static void chooseSurname(Personenliste* list, int r) {
        // Five pixels into the row is clear of both row borders: row 1 is clicked at y = 23.
        click(list->Canvas1, QPoint(20, r * 18 + 5));
    }
    /// The person details through the fake.
    void useFakeDetails() {
        // The accessor makes a new fake at each call, but all of them write to the same
        // detailsCalls. It may be set before openOn, as window is read only when the fake is used.
        setPersonDetailsAccessor(
            [this] { return std::make_unique<FakeDetails>(detailsCalls, window); });
    }

private Q_SLOTS:
    void initTestCase() {
        // Points the program's folders at a temporary directory before any window is opened, so
        // the tests stay out of the user's own folders.
        kvr::Folders::setRoot(folders.path());
        // Notices are collected in a list instead, so a test can compare their exact text and
        // number.
        VariablenUndMethoden::setNoticeHandler([this](const QString& text) { notices << text; });
    }
    void init() {
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
        // The starting point for the fixed splitter positions in the tests below, such as 199
        // after a drag by 50. It has to be set before the list is opened.
        kvr::personListState().ListenTrennerPosition = 149;
        detailsCalls.clear();
        notices.clear();
    }
    void cleanup() {
        // Drops the fake first, so that nothing done while closing the list is recorded through
        // it.
        setPersonDetailsAccessor(nullptr);
        // A test may have closed the list itself, so the flag is asked before the instance is
        // fetched.
        if (kvr::windowFlags().PersonenlisteOffen)
            QVERIFY(closeAndDelete(PersonenlisteInstance()));
        // Checked after every test, so an error reported anywhere in the list fails a test that
        // does not look for it.
        QVERIFY(kvr::reportBuffers().FehlerMeldungen.isEmpty());
        kvr::personListState().ListenTrennerPosition = 149;
    }
    void cleanupTestCase() {
        // The main window goes first, while the notice handler and the temporary folder are still
        // in place.
        kvr::test::closeMainWindow(mainWindow);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    void choosingASurnameListsItsPersons() {
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 3) + family(QStringLiteral("Ohm"), 40));
        QVERIFY(list);
        // Surnames are in alphabetical order: Berg is row 0 and Ohm is row 1.
        chooseSurname(list, 1);
        QCOMPARE(list->VornamenAuswahl, qint64(1));
        QCOMPARE(list->NachnamenBoxPos, qint64(1));
        QCOMPARE(list->StaticText1->text(), QStringLiteral("Ohm"));
        QCOMPARE(list->liste.size(), qsizetype(40));
        QVERIFY(list->liste.front().startsWith(QStringLiteral("N01 ")));
        QCOMPARE(list->PL_VornamenPicture.size(), list->Canvas2->size());
        QCOMPARE(list->NachnamenBox.size(), QSize(list->Canvas1->width(), 18));
        // A column 417 pixels high holds 417 / 18 = 23 whole rows, so 40 names leave 17 as the
        // last scroll position.
        QCOMPARE(list->ScrollBar2->maximum(), 40 - 417 / 18);
        QCOMPARE(list->ScrollBar2->value(), 0);
        QVERIFY(detailsCalls.isEmpty());
    }

    // The details window, open behind another window or not, is shown in front first.
    void onePersonOpensAtOnce() {
        useFakeDetails();
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 1) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        chooseSurname(list, 0);
        // The recorded shown person is still 0 during Aufbauen and becomes 1 afterwards: the list
        // takes over the new person only once the details have been filled.
        QCOMPARE(detailsCalls, (QStringList{QStringLiteral("show"),
                                            QStringLiteral("Aufbauen 1, shown person 0")}));
        QCOMPARE(list->AngezeigtePerson, qint64(1));
        // Marked only at the next drawing.
        QCOMPARE(bandOf(list->PL_VornamenPicture, 0), QColor(158, 238, 255));
    }

    void noDetailsWindowOpensNothing() {
        // An accessor that yields a null pointer stands for a details window that cannot be had.
        // The list must then keep AngezeigtePerson at 0, its value for no person.
        setPersonDetailsAccessor([] { return std::unique_ptr<PersonDetailsWindow>(); });
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 1) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        chooseSurname(list, 0);
        QCOMPARE(list->AngezeigtePerson, qint64(0));
        chooseSurname(list, 1);
        // Blackening the picture shows whether the click draws it anew. It does, and row 0 comes
        // back with its normal band colour instead of the highlight.
        list->PL_VornamenPicture.fill(Qt::black);
        click(list->Canvas2, QPoint(30, 5));
        QCOMPARE(list->AngezeigtePerson, qint64(0));
        QCOMPARE(bandOf(list->PL_VornamenPicture, 0), QColor(158, 238, 255));
    }

    void aClickedPersonShowsInThePersonDetails() {
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 1) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        chooseSurname(list, 1);
        // No fake is set here, so the real details window opens. Row 1 of Ohm is the third person
        // of the file, after one Berg and the first Ohm, hence @I3@ and 3.
        click(list->Canvas2, QPoint(30, 18 + 5));
        auto* details = static_cast<InfoPerson*>(InfoPersonInstance());
        QVERIFY(details);
        QVERIFY(details->isVisible());
        QCOMPARE(details->windowTitle(), QStringLiteral("Individual Record  (INDI): @I3@"));
        QCOMPARE(details->StaticText12->text(), QStringLiteral("N02 /Ohm/"));
        QCOMPARE(list->AngezeigtePerson, qint64(3));
        QVERIFY(closeAndDelete(details));
    }

    void clickingTheChosenSurnameAgainOnlyDropsTheBar() {
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 2) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        chooseSurname(list, 1);
        // The cache key of a QImage changes when the image is altered or replaced, so an equal key
        // proves that the given names were not drawn again.
        const qint64 picture = list->PL_VornamenPicture.cacheKey();
        chooseSurname(list, 1);
        QVERIFY(list->NachnamenBox.isNull());
        QCOMPARE(list->PL_VornamenPicture.cacheKey(), picture);
        QCOMPARE(list->liste.size(), qsizetype(2));
    }

    void clickBelowTheLastSurname() {
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 2) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        chooseSurname(list, 0);
        const qint64 picture = list->PL_VornamenPicture.cacheKey();
        // Row 10 lies far below the two surnames. The names are emptied and the bar moves there,
        // but the picture and the heading stay those of Berg.
        chooseSurname(list, 10);
        QVERIFY(list->liste.isEmpty());
        QCOMPARE(list->NachnamenBoxPos, qint64(10));
        QVERIFY(!list->NachnamenBox.isNull());
        QCOMPARE(list->PL_VornamenPicture.cacheKey(), picture);
        QCOMPARE(list->StaticText1->text(), QStringLiteral("Berg"));
        // The selection beyond the index counts as none: the relayout reads no entry for it.
        list->Event_Resized();
        hover(list->Canvas2, QPoint(30, 5));
        QVERIFY(list->Box->isHidden());
    }

    void releaseAboveTheListIsIgnored() {
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 2) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        chooseSurname(list, 1);
        // The press falls on row 0, yet Ohm stays chosen: a surname is chosen by the release, and
        // this one ends a full row height above the canvas.
        press(list->Canvas1, QPoint(20, 5));
        release(list->Canvas1, QPoint(20, -18));
        QCOMPARE(list->VornamenAuswahl, qint64(1));
        QVERIFY(!list->NachnamenBox.isNull());
        QCOMPARE(list->liste.size(), qsizetype(2));
        QVERIFY(kvr::reportBuffers().FehlerMeldungen.isEmpty());
    }

    void releaseAtMinusOneRedrawsOnly() {
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 2) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        chooseSurname(list, 1);
        list->PL_VornamenPicture.fill(Qt::black);
        // With -1 for all three arguments the given names are drawn from the present list and the
        // selection is left alone. The black fill makes the new drawing visible in both band
        // colours.
        list->VornamenAufbauen(-1, -1, -1);
        QCOMPARE(bandOf(list->PL_VornamenPicture, 0), QColor(158, 238, 255));
        QCOMPARE(bandOf(list->PL_VornamenPicture, 1), QColor(200, 200, 200));
        QCOMPARE(list->VornamenAuswahl, qint64(1));
        QCOMPARE(list->liste.size(), qsizetype(2));
    }

    void noGivenNamePictureShowsTheNotice() {
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 2));
        QVERIFY(list);
        // A canvas of height 0 gives no room for an image. The heading and the list of names must
        // be filled all the same, with exactly one notice shown.
        list->Canvas2->resize(list->Canvas2->width(), 0);
        chooseSurname(list, 0);
        QCOMPARE(notices,
                 QStringList{QStringLiteral("Das Bild für die Vornamen konnte nicht erzeugt "
                                            "werden.")});
        QVERIFY(list->PL_VornamenPicture.isNull());
        QCOMPARE(list->StaticText1->text(), QStringLiteral("Berg"));
        QCOMPARE(list->liste.size(), qsizetype(2));
    }

    void barTextFollowsTheHighlight_data() {
        QTest::addColumn<QColor>("highlight");
        QTest::addColumn<QColor>("text");
        QTest::newRow("blue: white text") << QColor(0, 120, 215) << QColor(255, 255, 255);
        QTest::newRow("yellow: black text") << QColor(255, 255, 0) << QColor(0, 0, 0);
    }
    void barTextFollowsTheHighlight() {
        QFETCH(QColor, highlight);
        QFETCH(QColor, text);
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 2) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        QPalette palette = list->palette();
        // The highlight has to be set before the surname is chosen, because choosing it draws the
        // bar.
        palette.setColor(QPalette::Highlight, highlight);
        list->setPalette(palette);
        chooseSurname(list, 0);
        const QImage& bar = list->NachnamenBox;
        // The last column of the bar lies right of the short name, so it shows the plain
        // highlight.
        QCOMPARE(bar.pixelColor(bar.width() - 1, 9), highlight);
        QVERIFY(near(textOf(bar, 0), text));
    }

    void bandsFollowTheListIndex_data() {
        QTest::addColumn<int>("scroll");
        QTest::newRow("top") << 0;
        QTest::newRow("one down") << 1;
    }
    void bandsFollowTheListIndex() {
        QFETCH(int, scroll);
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 40));
        QVERIFY(list);
        chooseSurname(list, 0);
        list->ScrollBar2->setValue(scroll);
        const QImage& picture = list->PL_VornamenPicture;
        const QColor band(158, 238, 255);
        const QColor grey(200, 200, 200);
        // The band colour belongs to the position in the list, not on the screen. Scrolled by 1,
        // view row 0 shows entry 1 and is therefore grey.
        QCOMPARE(bandOf(picture, 0), scroll == 0 ? band : grey);
        QCOMPARE(bandOf(picture, 1), scroll == 0 ? grey : band);
    }

    void shownPersonIsMarkedAndSexesColoured() {
        useFakeDetails();
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 6));
        QVERIFY(list);
        chooseSurname(list, 0);
        // View row 2 is person 3. As an even row it would have the light blue band, which the
        // highlight replaces; row 4 shows that other even rows keep theirs.
        click(list->Canvas2, QPoint(30, 2 * 18 + 5));
        QCOMPARE(list->AngezeigtePerson, qint64(3));
        const QImage& picture = list->PL_VornamenPicture;
        QCOMPARE(bandOf(picture, 2), list->palette().color(QPalette::Highlight));
        QCOMPARE(bandOf(picture, 4), QColor(158, 238, 255));
        // Rows 1, 3 and 5 hold N02, N04 and N06, with the sexes F, M and U. All three are odd, so
        // their texts are measured against the same grey.
        QVERIFY(near(textOf(picture, 1), QColor(255, 0, 0)));
        QVERIFY(near(textOf(picture, 3), QColor(0, 0, 255)));
        QVERIFY(near(textOf(picture, 5), QColor(50, 150, 0)));
    }

    void clickOrDrag_data() {
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<bool>("opens");
        // The limit holds for each axis alone: 4 pixels across and 4 up still make a click,
        // although the pointer has moved more than 5 in a straight line.
        QTest::newRow("4 px: click") << QPoint(4, -4) << true;
        QTest::newRow("5 px across: drag") << QPoint(5, 0) << false;
        QTest::newRow("5 px down: drag") << QPoint(0, 5) << false;
    }
    void clickOrDrag() {
        QFETCH(QPoint, moved);
        QFETCH(bool, opens);
        useFakeDetails();
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 6));
        QVERIFY(list);
        chooseSurname(list, 0);
        list->PL_VornamenPicture.fill(Qt::black);
        // The start at y = 26 keeps every release inside row 1, which reaches from 18 to 35. What
        // makes a drag is thus the distance and not a change of row.
        const QPoint at(30, 18 + 8);
        press(list->Canvas2, at);
        release(list->Canvas2, at + moved);
        QCOMPARE(list->AngezeigtePerson, opens ? qint64(2) : qint64(0));
        // A drag leaves the picture black, so it neither opens a person nor draws the names again.
        QCOMPARE(bandOf(list->PL_VornamenPicture, 0),
                 opens ? QColor(158, 238, 255) : QColor(Qt::black));
    }

    void hoverShowsTheDatesOfTheRow_data() {
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("dates");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("top row") << 0 << 5 << QStringLiteral("1801 - 1901") << QPoint(50, 103);
        // The pixel on the border counts for the row above: y = 18 gives N01, not N02.
        QTest::newRow("y 18 is still row 0")
            << 0 << 18 << QStringLiteral("1801 - 1901") << QPoint(50, 103);
        QTest::newRow("scrolled to 5")
            << 5 << 5 << QStringLiteral("1806 - 1906") << QPoint(50, 103);
        // View row 22 is entry 22, which is N23 with the years 1823 and 1923. A box below this row
        // would run out of space, so it is placed above.
        QTest::newRow("near the bottom: above the row")
            << 0 << 22 * 18 + 5 << QStringLiteral("1823 - 1923") << QPoint(50, 22 * 18 + 18);
    }
    void hoverShowsTheDatesOfTheRow() {
        QFETCH(int, scroll);
        QFETCH(int, y);
        QFETCH(QString, dates);
        QFETCH(QPoint, place);
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 30));
        QVERIFY(list);
        chooseSurname(list, 0);
        // With 30 names the scroll bar ends at 30 - 23 = 7, so position 5 can be reached.
        list->ScrollBar2->setValue(scroll);
        hover(list->Canvas2, QPoint(30, y));
        QVERIFY(!list->Box->isHidden());
        QCOMPARE(list->Datum->text(), dates);
        QCOMPARE(list->Box->pos(), place);
    }

    void hoverOffTheListHidesTheBox() {
        // Eva has only a christening and a burial, and these dates stand in for the missing birth
        // and death. Max has no dates, which leaves the bare separator.
        Personenliste* list = openOn({{QStringLiteral("Eva /Berg/"), QString(), QString(),
                                       QString(), QStringLiteral("1700"), QStringLiteral("1750")},
                                      {QStringLiteral("Max /Berg/"), {}, {}, {}, {}, {}}});
        QVERIFY(list);
        chooseSurname(list, 0);
        hover(list->Canvas2, QPoint(30, 5));
        QCOMPARE(list->Datum->text(), QStringLiteral("1700 - 1750"));
        hover(list->Canvas2, QPoint(30, 18 + 5));
        QCOMPARE(list->Datum->text(), QStringLiteral(" - "));
        // Row 2 is past the last of the two names. The box is hidden, but its label keeps the text
        // of the row before.
        hover(list->Canvas2, QPoint(30, 2 * 18 + 5));
        QVERIFY(list->Box->isHidden());
        QCOMPARE(list->Datum->text(), QStringLiteral(" - "));
    }

    void splitterDragMovesTheBoundary() {
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 3));
        QVERIFY(list);
        QCOMPARE(list->Canvas3->x(), 149);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(list->Canvas3, &enter);
        QVERIFY(list->Canvas3->testAttribute(Qt::WA_SetCursor));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(list->Canvas3, &leave);
        QVERIFY(!list->Canvas3->testAttribute(Qt::WA_SetCursor));
        const int names = list->Canvas2->width();
        const int surnames = list->Canvas1->width();
        // Taken before the drag, to show later that the given-name column keeps its distance from
        // the right window edge.
        const int namesToTheEdge = list->width() - list->Canvas2->geometry().right();
        press(list->Canvas3, QPoint(2, 100));
        dragTo(list->Canvas3, QPoint(52, 100));
        // The splitter has moved 50 to the right with the pointer, so local x = 2 is now the
        // screen point where the drag ended. A release at 52 would lie 50 pixels further on.
        release(list->Canvas3, QPoint(2, 100));
        QCOMPARE(list->Canvas3->x(), 199);
        QCOMPARE(list->Canvas1->width(), surnames + 50);
        QCOMPARE(list->width(), Personenliste::kWidth + 50);
        QCOMPARE(list->Canvas2->width(), names);
        QCOMPARE(list->width() - list->Canvas2->geometry().right(), namesToTheEdge);
        QCOMPARE(kvr::personListState().ListenTrennerPosition, qint64(199));
        // With its left lock back, the given-name list stretches again.
        list->resize(list->width() + 20, list->height());
        QCOMPARE(list->Canvas2->width(), names + 20);

        // The position must survive the window: it is kept in the person list state, and the new
        // list starts from it.
        QVERIFY(closeAndDelete(list));
        Personenliste* reopened = openOn(family(QStringLiteral("Berg"), 3));
        QVERIFY(reopened);
        QCOMPARE(reopened->Canvas3->x(), 199);
    }

    void splitterStepsAreTakenWholeOrRefused() {
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 3));
        QVERIFY(list);
        // At the design width not even one pixel can be taken away, and neither the splitter nor
        // the window moves.
        list->breiteanpassen(-1);
        QCOMPARE(list->Canvas3->x(), 149);
        QCOMPARE(list->width(), Personenliste::kWidth);
        // A wider window makes room for steps to the left. Splitter and width then shrink
        // together: 149 - 39 = 110 and 400 - 39 = 361.
        list->resize(400, list->height());
        list->breiteanpassen(-39);
        QCOMPARE(list->Canvas3->x(), 110);
        // This step would lead to 100 and a width of 351. It is refused as a whole instead of
        // being cut to fit, while the next step of -9, to 101 and 352, is accepted.
        list->breiteanpassen(-10);
        QCOMPARE(list->Canvas3->x(), 110);
        QCOMPARE(list->width(), 361);
        list->breiteanpassen(-9);
        QCOMPARE(list->Canvas3->x(), 101);
        QCOMPARE(list->width(), 352);
    }

    void relayoutFitsTheColumns_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pageStep");
        QTest::addColumn<int>("separator");
        QTest::newRow("design size") << Personenliste::kHeight << 24 << Personenliste::kHeight - 30;
        QTest::newRow("600 high") << 600 << 30 << 570;
    }
    void relayoutFitsTheColumns() {
        QFETCH(int, height);
        QFETCH(int, pageStep);
        QFETCH(int, separator);
        useFakeDetails();
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 40));
        QVERIFY(list);
        chooseSurname(list, 0);
        click(list->Canvas2, QPoint(30, 5));
        list->resize(list->width(), height);
        // The relayout after a resize is left to this timer, so the separator height is checked
        // next with a waiting comparison. Once it fits, the remaining values can be compared
        // directly.
        QVERIFY(list->findChild<QTimer*>(QStringLiteral("ResizeEndTimer"))->isActive());
        KVR_TRY_COMPARE(list->Separator1->height(), separator);
        QCOMPARE(list->Canvas3->height(), separator);
        QCOMPARE(list->ScrollBar1->pageStep(), pageStep);
        QCOMPARE(list->ScrollBar2->pageStep(), pageStep);
        QCOMPARE(list->PL_NachnamenPicture.size(), list->Canvas1->size());
        QCOMPARE(list->PL_VornamenPicture.size(), list->Canvas2->size());
        // The division is not a whole one: a column of 417 pixels gives 40 - 23.17 + 1 = 17.83,
        // cut to 17.
        QCOMPARE(list->ScrollBar2->maximum(), int(40 - list->Canvas2->height() / 18.0 + 1));
        const QImage& picture = list->PL_VornamenPicture;
        // The relayout draws the names anew at the new size and must carry over the marked person,
        // the bands and the text colours.
        QCOMPARE(bandOf(picture, 0), list->palette().color(QPalette::Highlight));
        QCOMPARE(bandOf(picture, 2), QColor(158, 238, 255));
        QVERIFY(near(textOf(picture, 1), QColor(255, 0, 0)));
    }

    void narrowingAfterAWiderSplitterKeepsTheGivenNames() {
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 2) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        QWindow* frame = list->windowHandle();
        const QPoint grip = list->Canvas3->mapTo(list, QPoint(2, 100));
        // These events go to the window, not to a canvas, so Qt itself finds the widget under the
        // pointer and keeps it for the drag. The points are therefore in window coordinates.
        QTest::mousePress(frame, Qt::LeftButton, {}, grip);
        QTest::mouseMove(frame, grip + QPoint(100, 0));
        QTest::mouseRelease(frame, Qt::LeftButton, {}, grip + QPoint(100, 0));
        QCOMPARE(list->Canvas3->x(), 249);
        list->resize(Personenliste::kWidth, list->height());
        list->Event_Resized();
        // The design width is too small once the splitter stands at 249, so the relayout widens
        // the window to 404 and the given names keep at least 140 pixels.
        QCOMPARE(list->width(), 249 + 155);
        QVERIFY(list->Canvas2->width() >= 140);
        // The point y = 23 is row 1, Ohm. An empty notice list shows that the given-name picture
        // could still be made.
        QTest::mouseClick(frame, Qt::LeftButton, {}, list->Canvas1->mapTo(list, QPoint(20, 23)));
        QVERIFY(notices.isEmpty());
        QCOMPARE(list->liste.size(), qsizetype(2));
    }

    void aMovingWindowDoesNotRunTheSplitterAway() {
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 3));
        QVERIFY(list);
        const QPoint at(2, 100);
        const QPoint screen = list->Canvas3->mapToGlobal(at);
        // Built by hand because mouse() derives the screen position from the local one, while this
        // test needs the two to disagree.
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(screen), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->Canvas3, &down);
        // The window is moved 40 px to the left under a pointer that stands still: the pointer
        // lies 40 px further right in the splitter, at the same place on the screen.
        const QPoint moved = at + QPoint(40, 0);
        QMouseEvent drag(QEvent::MouseMove, QPointF(moved), QPointF(screen), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->Canvas3, &drag);
        QCOMPARE(list->Canvas3->x(), 149);
        QCOMPARE(list->width(), Personenliste::kWidth);
        QMouseEvent further(QEvent::MouseMove, QPointF(moved + QPoint(10, 0)),
                            QPointF(screen + QPoint(10, 0)), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(list->Canvas3, &further);
        // Only the 10 pixels that the pointer really moved on the screen count: 149 + 10 = 159.
        QCOMPARE(list->Canvas3->x(), 159);
        release(list->Canvas3, moved);
    }

    void escInTheOpenMenuClosesTheMenuOnly() {
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 2));
        QVERIFY(list);
        QMenu* menu = list->Suchbutton->menu();
        bool menuWasOpen = false;
        // Set up before the click, because opening a button's menu may hold the caller until the
        // menu is closed. The timer then runs inside the menu's own event loop.
        QTimer::singleShot(200, menu, [&] {
            menuWasOpen = menu->isVisible();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::mouseClick(list->windowHandle(), Qt::LeftButton, {},
                          list->Suchbutton->geometry().center());
        KVR_TRY_VERIFY(!menu->isVisible());
        // Without this check the test would also pass if the menu had never opened.
        QVERIFY(menuWasOpen);
        QVERIFY(list->isVisible());
        QVERIFY(kvr::windowFlags().PersonenlisteOffen);
    }

    void rebuiltIndexLeavesNoRowsToHoverOrClick_data() {
        QTest::addColumn<bool>("all");
        QTest::newRow("filter") << false;
        QTest::newRow("Alle") << true;
    }
    void rebuiltIndexLeavesNoRowsToHoverOrClick() {
        QFETCH(bool, all);
        useFakeDetails();
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 3) + family(QStringLiteral("Ohm"), 2));
        QVERIFY(list);
        QWindow* frame = list->windowHandle();
        QTest::mouseClick(frame, Qt::LeftButton, {}, list->Canvas1->mapTo(list, QPoint(20, 5)));
        QCOMPARE(list->liste.size(), qsizetype(3));
        if (all) {
            QTest::mouseClick(frame, Qt::LeftButton, {}, list->alle->geometry().center());
            KVR_TRY_VERIFY(list->AufbauBeendet());
        } else {
            list->TextField1->setFocus();
            // The text N0 occurs in every given name here, so no person is filtered out. The given
            // names are emptied because the index was rebuilt, not because nothing matched.
            QTest::keyClicks(list->TextField1, QStringLiteral("N0"));
            QTest::keyClick(list->TextField1, Qt::Key_Return);
        }
        QVERIFY(list->liste.isEmpty());
        // This point showed the first Berg before the rebuild. The old picture must not lead to a
        // person there, neither for the date box nor for the details.
        const QPoint row = list->Canvas2->mapTo(list, QPoint(30, 5));
        QTest::mouseMove(frame, row);
        QVERIFY(list->Box->isHidden());
        QTest::mouseClick(frame, Qt::LeftButton, {}, row);
        QVERIFY(detailsCalls.isEmpty());
    }

    void typingGoesOnWhileThePointerCrossesTheLists() {
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 3));
        QVERIFY(list);
        list->activateWindow();
        // Keyboard focus takes effect only in an active window, so the focus checks below would
        // mean nothing without this wait.
        QVERIFY(QTest::qWaitForWindowActive(list, kvr::test::kWorkWaitMs));
        QWindow* frame = list->windowHandle();
        QTest::mouseMove(frame, list->TextField1->geometry().center());
        list->TextField1->setFocus();
        QTest::keyClicks(list->TextField1, QStringLiteral("N0"));
        QTest::mouseMove(frame, list->Canvas1->mapTo(list, QPoint(20, 40)));
        QTest::mouseMove(frame, list->Canvas2->mapTo(list, QPoint(30, 40)));
        QVERIFY(list->TextField1->hasFocus());
        // Sent to whichever widget has the focus, not to the text field by name. Had a list taken
        // the focus on the way, the 2 would be missing from the field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QCOMPARE(list->TextField1->text(), QStringLiteral("N02"));
    }

    void longDatesShowTheirStart() {
        Personenliste* list =
            openOn({{QStringLiteral("Eva /Berg/"), QString(),
                     QStringLiteral("ABT 12 DECEMBER 1850 IN A LONG PLACE"),
                     QStringLiteral("BEF 3 JANUARY 1920"), QString(), QString()},
                    {QStringLiteral("Max /Berg/"), {}, QStringLiteral("1900"), {}, {}, {}}});
        QVERIFY(list);
        chooseSurname(list, 0);
        hover(list->Canvas2, QPoint(30, 5));
        // A text too long for the label is aligned left, so that its beginning stays readable. The
        // next row shows that the alignment is chosen again for each person.
        QVERIFY(list->Datum->alignment().testFlag(Qt::AlignLeft));
        hover(list->Canvas2, QPoint(30, 18 + 5));
        QCOMPARE(list->Datum->text(), QStringLiteral("1900 - "));
        QVERIFY(list->Datum->alignment().testFlag(Qt::AlignRight));
    }

    void enteringAnEmptyListShowsNoBox() {
        Personenliste* list = openOn(family(QStringLiteral("Berg"), 3));
        QVERIFY(list);
        // No surname has been chosen, so the list of given names is empty while the pointer enters
        // its column.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(list->Canvas2, &enter);
        QVERIFY(list->Box->isHidden());
    }

    void filterShrinkingTheIndexUnderASelection() {
        Personenliste* list =
            openOn(family(QStringLiteral("Berg"), 2) + family(QStringLiteral("Ohm"), 2) +
                   QList<Person>{{QStringLiteral("Zara /Zorn/"), {}, {}, {}, {}, {}}});
        QVERIFY(list);
        chooseSurname(list, 2);
        QCOMPARE(list->VornamenAuswahl, qint64(2));
        // Only Berg and Ohm have an N01, so Zorn drops out and two entries remain. The selection
        // still says 2, one past the end of the index.
        list->TextField1->setText(QStringLiteral("N01"));
        list->filter();
        QCOMPARE(list->index().index().size(), qsizetype(2));
        // Resizing, relayout and hover each run with that outdated selection. They must treat it
        // as no selection and report no error.
        list->Event_Resizing();
        list->Event_Resized();
        hover(list->Canvas2, QPoint(30, 5));
        QVERIFY(kvr::reportBuffers().FehlerMeldungen.isEmpty());
    }
};

// Q_OBJECT is used in a source file here, so the generated moc code has to be included in the same
// file, after the class.
KVR_TEST(PersonenlisteColumnsTest)
#include "PersonenlisteColumnsTest.moc"
