/*
 * Loads one embedded language per data row and compares the text that a real window then shows
 * with the wording wanted in that place. shownText is the way from a row to a window: it opens the
 * window, copies its text and closes it again, so it has to be called after the language is
 * loaded. The language table is shared by the rows, which is why cleanup resets it after each one.
 */
#include "KvrTest.h"
#include "TestMainWindow.h"
#include "WindowClosing.h"

#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"
#include "tools/ui/Anonymisieren.h"
#include "views/ui/info.h"

#include <QRadioButton>
#include <QTemporaryDir>

using kvr::test::closeAndDelete;

namespace {

// The first letter is a Latin P, the other six are Cyrillic. The string is both the key given to
// embeddedLanguageText and the value AktuelleSprache must equal, so it has to be kept code point
// for code point.
const QString kRussian = QStringLiteral("P\u0443\u0441\u0441\u043A\u0438\u0439");

} // namespace

/// The translations of short words that once said something else than the German, read in the
/// controls that show them.
class TranslatedControlsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders;
    // Shared by the header title rows and closed in cleanupTestCase; a QPointer turns null by
    // itself when its window is destroyed.
    QPointer<Window1> mainWindow;

    /// The text that control shows in the language loaded: "after year" and "all dates" are the
    /// anonymisation's two date choices, "header title" the header information's title over a
    /// file named family.ged.
    QString shownText(const QString& control) {
        if (control == u"header title") {
            kvr::test::mainWindowOnce(mainWindow);
            // The lines are handed over directly; of the path, the titles expected below show the
            // last part only.
            mainWindow->document().setFile(QStringList{"0 HEAD", "0 TRLR"}, QStringLiteral("UTF-8"),
                                           QStringLiteral("/data/family.ged"));
            mainWindow->BevelButton2_Action();
            // Copied before closeAndDelete, since the title cannot be read from a deleted window.
            const QString title = info::instance()->windowTitle();
            closeAndDelete(info::instance());
            return title;
        }
        auto* window = qobject_cast<Anonymisieren*>(AnonymisierenInstance());
        // Any name other than "after year" ends up at RadioButton1, so a new control needs a
        // branch of its own here.
        const QString text =
            control == u"after year" ? window->RadioButton2->text() : window->RadioButton1->text();
        closeAndDelete(window);
        return text;
    }

private Q_SLOTS:
    void initTestCase() {
        // Set before the first window opens, so that folders looked up from then on lie in the
        // temporary directory.
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
    }
    void cleanup() {
        VariablenUndMethoden::LanguageStringsBelegen();
        kvr::languageTable().AktuelleSprache = QStringLiteral("English");
    }
    void cleanupTestCase() {
        // The window goes first, while the silent notice handler and the temporary root are still
        // in place for whatever closing it sets off.
        kvr::test::closeMainWindow(mainWindow);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    void shortWordsInTheirControls_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        // The string literals of the rows are stored as QString, read as UTF-8, which fits these
        // column types and the QFETCH calls.
        QTest::addColumn<QString>("shown");
        // Only dates after the year: "after", not "to" or "destination".
        QTest::newRow("English after") << "English"
                                       << "after year"
                                       << "After";
        QTest::newRow("Spanish after") << "Espa\u00F1ol"
                                       << "after year"
                                       << "Tras";
        QTest::newRow("French after") << "Fran\u00E7ais"
                                      << "after year"
                                      << "Apr\u00E8s";
        QTest::newRow("Italian after") << "Italiano"
                                       << "after year"
                                       << "Dopo";
        QTest::newRow("Dutch after") << "Nederlands"
                                     << "after year"
                                     << "Na";
        // All dates: the word agrees with the feminine "dates".
        QTest::newRow("Spanish all") << "Espa\u00F1ol"
                                     << "all dates"
                                     << "Todas";
        QTest::newRow("French all") << "Fran\u00E7ais"
                                    << "all dates"
                                    << "Toutes";
        QTest::newRow("Italian all") << "Italiano"
                                     << "all dates"
                                     << "Tutte";
        QTest::newRow("Portuguese all") << "Portugu\u00EAs"
                                        << "all dates"
                                        << "Todas";
        // About this file, not about the program.
        QTest::newRow("Polish about the file") << "Polski"
                                               << "header title"
                                               << "O pliku family.ged";
        QTest::newRow("Russian about the file")
            << kRussian << "header title"
            << "\u041E \u0444\u0430\u0439\u043B\u0435 family.ged";
        QTest::newRow("French about the file") << "Fran\u00E7ais"
                                               << "header title"
                                               << "\u00C0 propos de family.ged";
        QTest::newRow("Italian about the file") << "Italiano"
                                                << "header title"
                                                << "Informazioni su family.ged";
    }
    void shortWordsInTheirControls() {
        QFETCH(QString, language);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        VariablenUndMethoden::LoadLanguageProperties(QString(),
                                                     kvr::i18n::embeddedLanguageText(language));
        // A failed comparison leaves the function, so no window is opened for a language that did
        // not load. For "French all" the name must be "Français"; shownText then reads
        // RadioButton1, which must say "Toutes".
        QCOMPARE(kvr::languageTable().AktuelleSprache, language);
        QCOMPARE(shownText(control), shown);
    }
};

KVR_TEST(TranslatedControlsTest)
#include "TranslatedControlsTest.moc"
