/*
 * Tests the language chooser from its layout to its effect on the next program start. A test sets
 * AktuelleSprache, builds a Sprachwahl, selects a row and presses a button, then compares the
 * language table, the menu captions, the saved language.txt and the windows that were asked to
 * close. A second group paints single cells through FlagDelegate into an image and reads pixels
 * back. The language table is global, so init resets it before each test, and an InterfaceFixture
 * has to exist before a chooser is made.
 */
#include "InterfaceFixture.h"
#include "KvrTest.h"
#include "MenuCaption.h"

#include "app/ui/App.h"
#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/WindowFlags.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/Languages.h"
#include "i18n/LanguageStartup.h"
#include "i18n/LanguageTable.h"
#include "i18n/ui/FlagDelegate.h"
#include "i18n/ui/Sprachwahl.h"
#include "preferences/PreferencesLoad.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>

using namespace kvr::i18n;
using kvr::test::flagColour;
using kvr::test::InterfaceFixture;
using VariablenUndMethoden::LoadLanguageProperties;

namespace {

// Begins with a Latin P followed by Cyrillic letters; the rows named "Cyrillic Er" below use the
// other spelling.
const QString kRussian = QStringLiteral("P\u0443\u0441\u0441\u043A\u0438\u0439");

// Applying a language writes this file; the cancel and failure tests rely on it not being there.
QString savedLanguageFile() {
    return QDir(kvr::Folders::preferencesKvr()).filePath(QStringLiteral("language.txt"));
}

/// The raw text of entry n of a language text.
QString entryOf(const QString& text, int n) {
    // The line break and the closing bracket make the match exact: for n = 407 it looks for a line
    // starting with LanguageStrings(407)=" and takes what follows up to the next quotation mark.
    // The entry must exist, since a failed search is not handled.
    const QString start = QStringLiteral("\nLanguageStrings(%1)=\"").arg(n);
    const qsizetype from = text.indexOf(start) + start.size();
    return text.mid(from, text.indexOf(u'"', from) - from);
}

// Gives -1 without a selection. The first selected cell is enough, because its row is the selected
// row.
int selectedRow(const Sprachwahl& chooser) {
    const QList<QTableWidgetItem*> items = chooser.Listbox1->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

/// Paints a cell of a row with text into a 60 x 25 image filled with magenta, its grid lines in
/// gridColour (by default magenta too, so that only the flag shows).
QImage paintCell(const QString& rowText, int column, int rowHeight = 25,
                 QColor gridColour = Qt::magenta) {
    QStandardItemModel model(1, 3);
    // The text goes into column 1 even when column 0 is painted: the flag cell has no text of its
    // own, so the delegate has to look at its neighbour to choose the flag.
    model.setItem(0, 1, new QStandardItem(rowText));
    // The row height is handed over apart from the cell's rectangle, so a test can make the two
    // differ.
    FlagDelegate delegate(rowHeight);
    QImage image(60, 25, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 25);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Mid, gridColour);
    delegate.paint(&painter, option, model.index(0, column));
    // Painting has to end before the image is returned, as the painter still refers to it.
    painter.end();
    return image;
}

/// Paints column 0 of a row with text (the flag cell) as paintCell does.
QImage paintFlagCell(const QString& rowText, int rowHeight = 25) {
    return paintCell(rowText, 0, rowHeight);
}

} // namespace

class SprachwahlTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // LanguageStringsBelegen brings back the German texts, while the name of the language is set
    // to English. That is why a chooser opened right after init says "Abbrechen" and yet
    // preselects English.
    void init() {
        VariablenUndMethoden::LanguageStringsBelegen();
        kvr::languageTable().AktuelleSprache = QStringLiteral("English");
    }

    void layoutAndRows() {
        InterfaceFixture fixture;
        Sprachwahl chooser;
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Kalvora"));
        QCOMPARE(chooser.size(), QSize(412, 350));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(chooser.minimumSize(), chooser.maximumSize());
        QVERIFY(!chooser.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(chooser.PushButton2->geometry(), QRect(20, 311, 110, 20));
        QCOMPARE(chooser.PushButton1->geometry(), QRect(181, 312, 211, 20));
        QCOMPARE(chooser.Listbox1->geometry(), QRect(20, 13, 372, 274));
        QVERIFY(chooser.PushButton1->isDefault());
        QVERIFY(!chooser.PushButton2->isDefault());
        QCOMPARE(chooser.PushButton2->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(chooser.Listbox1->columnCount(), 3);
        QCOMPARE(chooser.Listbox1->columnWidth(0), 60);
        QCOMPARE(chooser.Listbox1->columnWidth(1), 150);
        QCOMPARE(chooser.Listbox1->rowCount(), 10);
        // The row numbers in the other tests follow this order: 0 is German, 1 Turkish, 2 English
        // and 9 Russian.
        const QStringList rows{"DE (Deutsch)",         "TR (T\u00FCrk)",     "EN (English)",
                               "ES (Espa\u00F1ol)",    "FR (Fran\u00E7ais)", "IT (Italiano)",
                               "NL (Nederlands)",      "PL (Polski)",        "PT (Portugu\u00EAs)",
                               "RU (" + kRussian + ")"};
        for (int r = 0; r < 10; ++r) {
            QCOMPARE(chooser.Listbox1->rowHeight(r), 25);
            // The flag cell stays without text; its picture comes from the delegate alone.
            QCOMPARE(chooser.Listbox1->item(r, 0)->text(), QString());
            QCOMPARE(chooser.Listbox1->item(r, 1)->text(), rows.at(r));
            QVERIFY(!chooser.Listbox1->item(r, 2)->text().isEmpty());
        }
        QCOMPARE(chooser.Listbox1->item(0, 2)->text(), QStringLiteral("Kalvora-Team"));
        QCOMPARE(chooser.Listbox1->item(3, 2)->text(),
                 QStringLiteral("Maschinelle \u00DCbersetzung"));
    }

    void preselection_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("canApply");
        QTest::newRow("English at start") << "English" << 2 << "English" << true;
        // Without a matching language no row is selected, the button shows "?" and nothing can be
        // applied.
        QTest::newRow("empty") << "" << -1 << "?" << false;
        // The lookup ignores letter case, but the caption shows the name as the list of languages
        // spells it.
        QTest::newRow("small letters") << "deutsch" << 0 << "Deutsch" << true;
        QTest::newRow("Cyrillic Er")
            << "\u0420\u0443\u0441\u0441\u043A\u0438\u0439" << -1 << "?" << false;
        QTest::newRow("Latin P") << kRussian << 9 << kRussian << true;
        QTest::newRow("Turkish") << "T\u00FCrk" << 1 << "T\u00FCrk" << true;
        QTest::newRow("piece of a name") << "Deut" << -1 << "?" << false;
    }
    void preselection() {
        QFETCH(QString, current);
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(bool, canApply);
        InterfaceFixture fixture;
        kvr::languageTable().AktuelleSprache = current;
        Sprachwahl chooser;
        QCOMPARE(selectedRow(chooser), row);
        QCOMPARE(chooser.PushButton1->text(), caption);
        QCOMPARE(chooser.PushButton1->isEnabled(), canApply);
        // focusWidget gives the child that will have the focus once the window is active, so the
        // chooser need not be shown.
        QCOMPARE(chooser.focusWidget(), chooser.Listbox1);
    }

    void emptySelectionKeepsCaption() {
        InterfaceFixture fixture;
        Sprachwahl chooser;
        // Clearing also sends a selection change, this time with no row to take a name from. The
        // caption has to keep the last name.
        chooser.Listbox1->clearSelection();
        QCOMPARE(chooser.PushButton1->text(), QStringLiteral("English"));
        chooser.Listbox1->selectRow(0);
        QCOMPARE(chooser.PushButton1->text(), QStringLiteral("Deutsch"));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("PushButton2") << false;
    }
    void cancelChangesNothing() {
        QFETCH(bool, escape);
        InterfaceFixture fixture;
        // TextTable is a handle, so the texts themselves are compared further down through the
        // star.
        const kvr::TextTable before = kvr::languageTable().LanguageStrings();
        // Made on the heap because closing deletes it; the QPointer turns null when that happens.
        QPointer<Sprachwahl> chooser = new Sprachwahl;
        chooser->show();
        chooser->Listbox1->selectRow(0);
        if (escape)
            QTest::keyClick(chooser->Listbox1, Qt::Key_Escape);
        else
            QTest::mouseClick(chooser->PushButton2, Qt::LeftButton);
        // Delayed deletions wait for an event loop, and none runs here. This call carries them
        // out, so the next check can see the result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chooser);
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("English"));
        QCOMPARE(*kvr::languageTable().LanguageStrings(), *before);
        QVERIFY(!QFile::exists(savedLanguageFile()));
        QVERIFY(fixture.closed.isEmpty());
    }

    void enterApplies() {
        InterfaceFixture fixture;
        // English would already be in force after init, and applying it would then show no change.
        kvr::languageTable().AktuelleSprache = QStringLiteral("Deutsch");
        QPointer<Sprachwahl> chooser = new Sprachwahl;
        chooser->show();
        chooser->Listbox1->selectRow(2);
        // The key goes to the list, which has the focus. It has to work as if PushButton1, the
        // default button, had been pressed.
        QTest::keyClick(chooser->Listbox1, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chooser);
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("English"));
        QCOMPARE(kvr::test::fileBytes(savedLanguageFile()),
                 embeddedLanguageText(u"English").toUtf8());
        QCOMPARE(kvr::test::captionText(fixture.item("FileMenu")),
                 kvr::languageTable().LanguageString(407));
        // Shows that the menu text really changed; the comparison above would also hold if both
        // sides had stayed German.
        QVERIFY(kvr::languageTable().LanguageString(407) != QStringLiteral("Datei"));
        // The next chooser shows Cancel in the applied language.
        Sprachwahl next;
        QCOMPARE(next.PushButton2->text(), kvr::languageTable().LanguageString(24));
        QVERIFY(next.PushButton2->text() != QStringLiteral("Abbrechen"));
    }

    void applyClosesWindows_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("analyseRefuses");
        QTest::addColumn<QStringList>("closed");
        // The order counts too, since the lists are compared item by item.
        const QStringList all{"Analyse",     "Personenliste", "info",
                              "Suchfenster", "ZeigeAlle",     "Anonymisieren"};
        QTest::newRow("another language") << "English" << 0 << false << all;
        // Choosing the language that is already in force closes no window but still writes the
        // file.
        QTest::newRow("the language in force") << "Deutsch" << 0 << false << QStringList{};
        QTest::newRow("in force, other letter case") << "deutsch" << 0 << false << QStringList{};
        // The results window is asked like the others and stays open, and the language changes all
        // the same.
        QTest::newRow("results window refuses") << "Deutsch" << 2 << true << all;
    }
    void applyClosesWindows() {
        QFETCH(QString, current);
        QFETCH(int, row);
        QFETCH(bool, analyseRefuses);
        QFETCH(QStringList, closed);
        InterfaceFixture fixture;
        // Has to be set before the windows are asked to close, which happens on the click below.
        fixture.analyseRefuses = analyseRefuses;
        fixture.openWindows();
        QDir().mkpath(kvr::Folders::preferencesKvr());
        // Old content that differs from any language text, so a file that is left alone would be
        // noticed.
        kvr::test::writeFile(savedLanguageFile(), "edited by the user");
        kvr::languageTable().AktuelleSprache = current;
        Sprachwahl chooser;
        chooser.Listbox1->selectRow(row);
        // Read after the selection, because the caption is the name of the language to be applied.
        const QString name = chooser.PushButton1->text();
        chooser.PushButton1->click();
        QCOMPARE(fixture.closed, closed);
        // The results window stays open if it refused or if no window was asked. In the first row
        // both are false, so the flag has to be cleared; in the other three one of them is true.
        QCOMPARE(kvr::windowFlags().AnalyseFensterOffen.load(), analyseRefuses || closed.isEmpty());
        QCOMPARE(kvr::languageTable().AktuelleSprache, name);
        QCOMPARE(kvr::test::fileBytes(savedLanguageFile()), embeddedLanguageText(name).toUtf8());
        // The document holds its 3 lines after each case, whether windows closed or not.
        QCOMPARE(programDocument()->lines().size(), 3);
        QVERIFY(chooser.isHidden());
    }

    void appliesEachRow_data() {
        QTest::addColumn<int>("row");
        // One row for each entry of kLanguages, so a language added there is tested without a
        // change here.
        for (int r = 0; r < int(kLanguages.size()); ++r)
            QTest::newRow(kLanguages[r].rowText.toUtf8().constData()) << r;
    }
    void appliesEachRow() {
        QFETCH(int, row);
        const QString name = kLanguages[row].name.toString();
        const QString text = embeddedLanguageText(name);
        InterfaceFixture fixture;
        // Each run starts from something other than the language it applies: English for row 0, no
        // language for the other rows.
        kvr::languageTable().AktuelleSprache = row == 0 ? QStringLiteral("English") : QString();
        // An update question would wait for an answer: record it and close it.
        int questions = 0;
        // With an interval of 0 the timer fires whenever an event loop runs, also inside a modal
        // window. An unexpected question is thus counted and closed, and the test fails at its end
        // instead of hanging.
        QTimer modalGuard;
        connect(&modalGuard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++questions;
                modal->close();
            }
        });
        modalGuard.start(0);

        Sprachwahl chooser;
        chooser.Listbox1->selectRow(row);
        QCOMPARE(chooser.PushButton1->text(), name);
        QVERIFY(chooser.PushButton1->isEnabled());
        chooser.PushButton1->click();
        QCOMPARE(kvr::languageTable().AktuelleSprache, name);
        QCOMPARE(kvr::test::captionText(fixture.item("FileMenu")), entryOf(text, 407));
        QCOMPARE(kvr::test::fileBytes(savedLanguageFile()), text.toUtf8());
        // Taken now, because the table is reset below before the texts are loaded again from the
        // file.
        const QStringList applied =
            kvr::languageTable().LanguageStrings()->mid(0, kGermanTextCount);

        // The next start loads the saved text without the chooser or the question.
        kvr::i18n::setLanguageUi(fixture.ui);
        // Back to the German texts and no language name, as at a program start. Whatever matches
        // afterwards has come from the saved file.
        VariablenUndMethoden::LanguageStringsBelegen();
        kvr::languageTable().AktuelleSprache.clear();
        QVERIFY(kvr::test::writeFile(kvr::Folders::preferencesKvr() + QStringLiteral("/KVR.pref"),
                                     "25.05.2004\n"));
        // Loads the preferences just written and, through languageStartup, the language text saved
        // by the click above.
        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        // fixture.ui counts and records what would have been shown to the user.
        QCOMPARE(fixture.ui->chooserShown, 0);
        QVERIFY(fixture.ui->questions.isEmpty());
        QCOMPARE(kvr::languageTable().AktuelleSprache, name);
        // The same range as in applied, so the copy and the reloaded texts have equal length.
        QCOMPARE(kvr::languageTable().LanguageStrings()->mid(0, kGermanTextCount), applied);
        QCOMPARE(questions, 0);
    }

    // A language that fails to load keeps the texts and the language in force, is reported,
    // and is not stored for the next start.
    void failedChangeKeepsTheLanguage() {
        InterfaceFixture fixture;
        kvr::i18n::setLanguageUi(fixture.ui);
        // Makes the change fail while it is under way, after the chooser has already accepted the
        // row.
        fixture.ui->failInterface = true;
        VariablenUndMethoden::LanguageStringsBelegen();
        kvr::languageTable().AktuelleSprache = QStringLiteral("Deutsch");
        // Both the texts and the name are German at this point, so a change that was only half
        // undone would show in one of them.
        const kvr::TextTable before = kvr::languageTable().LanguageStrings();
        Sprachwahl chooser;
        chooser.Listbox1->selectRow(1);
        chooser.PushButton1->click();
        QCOMPARE(*kvr::languageTable().LanguageStrings(), *before);
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("Deutsch"));
        // Storing the file before the load has succeeded would bring the failed language back at
        // the next start.
        QVERIFY(!QFile::exists(savedLanguageFile()));
        QVERIFY(fixture.reported(QStringLiteral("VariablenUndMethoden/LoadLanguageProperties")));
    }

    void chooserFromLoadWithoutLines() {
        InterfaceFixture fixture;
        kvr::languageTable().AktuelleSprache = QStringLiteral("English");
        QString seenCaption;
        // Queued first, because the load below does not return while the chooser is open. The
        // function then runs in the chooser's event loop and answers it.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<Sprachwahl*>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            // The window opened by the load is the shared instance and not a chooser of its own.
            QCOMPARE(chooser, SprachwahlInstance());
            chooser->Listbox1->selectRow(0);
            seenCaption = chooser->PushButton1->text();
            chooser->PushButton1->click();
        });
        // An empty language text leads to the chooser. When the call returns, the choice has been
        // applied and seenCaption is filled.
        LoadLanguageProperties(QString(), QString());
        QCOMPARE(seenCaption, QStringLiteral("Deutsch"));
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("Deutsch"));
        QCOMPARE(kvr::test::captionText(fixture.item("FileMenu")), QStringLiteral("Datei"));
        QCOMPARE(kvr::test::fileBytes(savedLanguageFile()), germanLanguageText().toUtf8());
        QVERIFY(!fixture.reported(QStringLiteral("VariablenUndMethoden/LoadLanguageProperties")));
    }

    void painter_data() {
        QTest::addColumn<QString>("rowText");
        // The flag's code, or an empty string where no flag may be drawn.
        QTest::addColumn<QString>("code");
        QTest::newRow("German") << "DE (Deutsch)"
                                << "de";
        QTest::newRow("small letters") << "de (deutsch)"
                                       << "de";
        // The one row here whose flag code differs from the letters at the start of the text.
        QTest::newRow("English is the us flag") << "EN (English)"
                                                << "us";
        QTest::newRow("Russian with Latin P") << "RU (" + kRussian + ")"
                                              << "ru";
        QTest::newRow("Turkish") << "TR (T\u00FCrk)"
                                 << "tr";
        // The text starts with RU like the row that works, so those two letters alone do not
        // choose the flag; the name has to match as well.
        QTest::newRow("Cyrillic Er") << "RU (\u0420\u0443\u0441\u0441\u043A\u0438\u0439)"
                                     << "";
        QTest::newRow("no language") << "XX (Klingon)"
                                     << "";
    }
    void painter() {
        QFETCH(QString, rowText);
        QFETCH(QString, code);
        InterfaceFixture fixture;
        const QImage cell = paintFlagCell(rowText);
        const QColor magenta(Qt::magenta);
        if (code.isEmpty()) {
            // The grid lines are magenta too by default, so each of the 1500 pixels has to keep
            // the background colour.
            for (int x = 0; x < 60; ++x)
                for (int y = 0; y < 25; ++y)
                    QCOMPARE(cell.pixelColor(x, y), magenta);
            return;
        }
        // The 10 x 6 flag is stretched to the square 17.5 to 42.5: its left half in colour,
        // its right half white.
        QCOMPARE(cell.pixelColor(19, 0), flagColour(code));
        // The halves meet at x = 30. The points 28 and 33 keep clear of that edge, where scaling
        // may blend the two colours.
        QCOMPARE(cell.pixelColor(28, 24), flagColour(code));
        QCOMPARE(cell.pixelColor(33, 12), QColor(Qt::white));
        QCOMPARE(cell.pixelColor(41, 24), QColor(Qt::white));
        // The nearest columns tested outside the square, one on each side.
        QCOMPARE(cell.pixelColor(16, 12), magenta);
        QCOMPARE(cell.pixelColor(43, 12), magenta);
        // Column 18 is the first that lies wholly inside the left edge at 17.5; column 42 is the
        // last that the square reaches, up to 42.5.
        QCOMPARE(cell.pixelColor(18, 12), flagColour(code));
        QCOMPARE(cell.pixelColor(42, 12), QColor(Qt::white));
    }

    void painterSideIsRowHeight() {
        InterfaceFixture fixture;
        const QImage cell = paintFlagCell(QStringLiteral("DE (Deutsch)"), 10);
        // Left edge from the cell (17.5), side from the row height (10).
        QCOMPARE(cell.pixelColor(19, 5), flagColour(u"de"));
        // The square now runs from 17.5 to 27.5 and changes colour at 22.5, so 26 is in the white
        // half and 29 is outside.
        QCOMPARE(cell.pixelColor(26, 5), QColor(Qt::white));
        QCOMPARE(cell.pixelColor(29, 5), QColor(Qt::magenta));
        // Below the square, which is only 10 high, though still inside the cell.
        QCOMPARE(cell.pixelColor(19, 12), QColor(Qt::magenta));
    }

    void gridLines_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("flag cell") << 0;
        QTest::newRow("language cell") << 1;
    }
    void gridLines() {
        QFETCH(int, column);
        InterfaceFixture fixture;
        Sprachwahl chooser;
        // The table's own grid is off because the delegate draws the lines; with both on, the
        // dotted line would be covered.
        QVERIFY(!chooser.Listbox1->showGrid());
        QVERIFY(qobject_cast<FlagDelegate*>(chooser.Listbox1->itemDelegate()));
        // A row of no language, so no flag covers the lines.
        const QImage cell = paintCell(QStringLiteral("XX (Klingon)"), column, 25, Qt::black);
        const QColor black(Qt::black);
        int dots = 0;
        // Column 59 is left out, as it belongs to the vertical line.
        for (int x = 0; x < 59; ++x)
            dots += cell.pixelColor(x, 24) == black ? 1 : 0;
        // The horizontal line is dotted: drawn and left out by turns.
        QVERIFY2(dots > 10 && dots < 50, qPrintable(QString::number(dots)));
        // A black pixel needs a neighbour on the left or right that is not black, so three in a
        // row fail. The range 1 to 57 keeps both neighbours inside the horizontal line.
        for (int x = 1; x < 58; ++x) {
            if (cell.pixelColor(x, 24) == black)
                QVERIFY(cell.pixelColor(x - 1, 24) != black || cell.pixelColor(x + 1, 24) != black);
        }
        // The vertical line is solid.
        for (int y = 0; y < 25; ++y)
            QCOMPARE(cell.pixelColor(59, y), black);
    }

    // A flag that cannot be made is left out of its cell, without an error report.
    void painterLeavesOutNullFlag() {
        InterfaceFixture fixture;
        fixture.brokenFlags = true;
        const QImage cell = paintFlagCell(QStringLiteral("DE (Deutsch)"));
        QVERIFY(!fixture.reported(QStringLiteral("Sprachwahl/Listbox1/CellTextPaint")));
        // The middle of the cell, which the flag would otherwise cover.
        QCOMPARE(cell.pixelColor(30, 12), QColor(Qt::magenta));
    }
};

KVR_TEST(SprachwahlTest)
#include "SprachwahlTest.moc"
