/*
 * Checks that Qt's own texts, such as Cancel in a dialog or Undo in a text field, follow the
 * program's language. Some tests turn a language name into a file suffix and install the
 * translation directly; another goes through LoadLanguageProperties with whole language texts. The
 * words are read from real widgets, mostly made after the change. The installed translation and
 * the language table are shared by the whole process, so cleanup puts English back after each
 * test.
 */
#include "InterfaceFixture.h"
#include "KvrTest.h"

#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"
#include "i18n/QtTranslation.h"
#include "i18n/ui/InterfaceStage.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>

using kvr::test::InterfaceFixture;
using VariablenUndMethoden::LoadLanguageProperties;

namespace {

// The first letter is a Latin P, the other six are Cyrillic. The name counts as Russian only in
// this spelling.
const QString kRussian = QStringLiteral("P\u0443\u0441\u0441\u043A\u0438\u0439");

/// Qt's translation file of a suffix ("de", "pt_BR", …).
QString qtFile(const QString& suffix) {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") +
           suffix + QStringLiteral(".qm");
}

/// The text of a standard Cancel button made now.
QString cancelButtonText() {
    // A new box for each call, so the text comes from the translation in force now and not from an
    // earlier one.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

/// The texts of a text field's context menu, without their access-key marks.
QStringList contextMenuTexts() {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // A menu text may hold an access-key mark and, after a tab, a shortcut: "&Undo\tCtrl+Z"
        // becomes "Undo".
        if (!action->isSeparator())
            texts << QString(action->text()).remove(u'&').section(u'\t', 0, 0);
    }
    return texts;
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        VariablenUndMethoden::LanguageStringsBelegen();
        kvr::languageTable().AktuelleSprache = QStringLiteral("English");
    }
    void cleanup() {
        // Without this the translation installed by one test would still be there when the next
        // one starts.
        kvr::i18n::installQtTranslation(u"English");
        VariablenUndMethoden::LanguageStringsBelegen();
        kvr::languageTable().AktuelleSprache = QStringLiteral("English");
    }

    void everyLanguageHasQtTexts_data() {
        // The expected words come from Qt's translation files and not from the program, so the
        // rows depend on those files being installed.
        KVR_REQUIRE_FILE(qtFile(QStringLiteral("de")));
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("German") << "Deutsch"
                                << "de"
                                << "Abbrechen";
        QTest::newRow("Turkish") << "T\u00FCrk"
                                 << "tr"
                                 << "\u0130ptal";
        QTest::newRow("English") << "English"
                                 << "en"
                                 << "Cancel";
        QTest::newRow("Spanish") << "Espa\u00F1ol"
                                 << "es"
                                 << "Cancelar";
        QTest::newRow("French") << "Fran\u00E7ais"
                                << "fr"
                                << "Annuler";
        QTest::newRow("Italian") << "Italiano"
                                 << "it"
                                 << "Annulla";
        QTest::newRow("Dutch") << "Nederlands"
                               << "nl"
                               << "Annuleren";
        QTest::newRow("Polish") << "Polski"
                                << "pl"
                                << "Anuluj";
        // The only suffix here with a country part; the language name itself does not mention
        // Brazil.
        QTest::newRow("Portuguese, as written in Brazil") << "Portugu\u00EAs"
                                                          << "pt_BR"
                                                          << "Cancelar";
        QTest::newRow("Russian") << kRussian << "ru"
                                 << "\u041E\u0442\u043C\u0435\u043D\u0430";
        // Letter case does not matter when a name is looked up.
        QTest::newRow("name in small letters") << "deutsch"
                                               << "de"
                                               << "Abbrechen";
    }
    void everyLanguageHasQtTexts() {
        QFETCH(QString, language);
        QFETCH(QString, suffix);
        QFETCH(QString, cancel);
        QCOMPARE(kvr::i18n::qtTranslationSuffix(language), suffix);
        QVERIFY(kvr::i18n::installQtTranslation(language));
        QCOMPARE(cancelButtonText(), cancel);
    }

    void namesOfNoLanguageHaveNoQtTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        // A name has to match as a whole; the beginning of "Deutsch" is not enough.
        QTest::newRow("piece of a name") << QStringLiteral("Deut");
        // Looks the same on screen as kRussian but starts with the Cyrillic letter U+0420, so it
        // is another string.
        QTest::newRow("Russian with the Cyrillic Er")
            << QStringLiteral("\u0420\u0443\u0441\u0441\u043A\u0438\u0439");
    }
    void namesOfNoLanguageHaveNoQtTexts() {
        QFETCH(QString, name);
        QCOMPARE(kvr::i18n::qtTranslationSuffix(name), QString());
        // The result is false for a name without a suffix, while each known language gives true
        // above.
        QVERIFY(!kvr::i18n::installQtTranslation(name));
    }

    void applyingALanguageReplacesQtTexts() {
        KVR_REQUIRE_FILE(qtFile(QStringLiteral("de")));
        InterfaceFixture fixture;
        // A language text to load and the two Qt texts expected after it. The steps build on each
        // other, so their order matters.
        struct Step {
            QString languageText;
            QString cancel;
            QString undo;
        };
        // English after French shows that the French texts went: Qt's English file does not
        // hold the button's text.
        const Step steps[] = {
            {kvr::i18n::embeddedLanguageText(u"Deutsch"), "Abbrechen", "R\u00FCckg\u00E4ngig"},
            {kvr::i18n::embeddedLanguageText(u"Fran\u00E7ais"), "Annuler", "Annuler"},
            {kvr::i18n::embeddedLanguageText(u"English"), "Cancel", "Undo"},
            {kvr::i18n::embeddedLanguageText(u"Polski"), "Anuluj", "Cofnij"},
            // A text that names no language keeps Qt's texts as they are.
            {QStringLiteral("Klingon\nLanguageDate: 2022-06-20\n\nLanguageStrings(24)=\"x\"\n"),
             "Anuluj", "Cofnij"},
        };
        for (const Step& step : steps) {
            // The language is found from the text itself; no name is passed along.
            LoadLanguageProperties(QString(), step.languageText);
            QCOMPARE(cancelButtonText(), step.cancel);
            // Undo is the first entry of the menu. value(0) gives an empty string for an empty
            // menu, so the comparison fails instead of reading past the end.
            QCOMPARE(contextMenuTexts().value(0), step.undo);
        }
        // Covers all five steps at once: even the text of the unknown language has to load without
        // an error report.
        QVERIFY(!fixture.reported(QStringLiteral("VariablenUndMethoden/LoadLanguageProperties")));
    }

    void openDialogsFollowTheChange() {
        KVR_REQUIRE_FILE(qtFile(QStringLiteral("ru")));
        // Made before the change, so its button starts with the old text and has to be updated in
        // place.
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        kvr::languageTable().AktuelleSprache = kRussian;
        kvr::i18n::installQtTranslation(kvr::languageTable().AktuelleSprache);
        // Qt posts the language change to the open windows. No event loop runs in this test, so
        // the event is delivered here by hand.
        QCoreApplication::sendPostedEvents(&box, QEvent::LanguageChange);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(),
                 QStringLiteral("\u041E\u0442\u043C\u0435\u043D\u0430"));
    }
};

KVR_TEST(QtTranslationTest)
#include "QtTranslationTest.moc"
