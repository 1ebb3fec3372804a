#include "KvrTest.h"

#include "app/MenuMnemonics.h"
#include "core/TextEntries.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/Languages.h"

#include <QHash>
#include <QRegularExpression>

using namespace kvr;

namespace {

using M = MenuItem;

/// The entries of a language text, by number.
QHash<qsizetype, QString> entriesOf(const QString& text) {
    static const QRegularExpression entryLine(
        QStringLiteral(R"re(^LanguageStrings\((\d+)\)="(.*)"$)re"),
        QRegularExpression::MultilineOption);
    QHash<qsizetype, QString> entries;
    for (const QRegularExpressionMatch& line : entryLine.globalMatch(text))
        entries.insert(line.captured(1).toLongLong(), line.captured(2));
    return entries;
}

/// The captions of a language as its text gives them, with the anonymise item's own entry.
MenuCaptions captionsOf(QStringView language) {
    const QString text =
        language == u"Deutsch" ? i18n::germanLanguageText() : i18n::embeddedLanguageText(language);
    const QHash<qsizetype, QString> entries = entriesOf(text);
    return menuCaptions(language, [&entries](MenuItem item) {
        const MenuItemSpec& spec = menuItemSpec(item);
        if (spec.kind == MenuItemKind::Separator)
            return spec.caption.toString();
        return entries.value(item == M::AblageAnonymisieren ? entry::kAnonymize
                                                            : spec.languageEntry);
    });
}

/// The mnemonic letter of a caption, folded; a null character for none. Fails on two.
QChar mnemonicOf(const QString& caption) {
    QChar letter;
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != u'&')
            continue;
        if (caption[at + 1] != u'&') {
            if (!letter.isNull())
                return QChar(u'?');
            letter = caption[at + 1].toCaseFolded();
        }
        ++at;
    }
    return letter;
}

/// "menu: the captions of its items", the menu bar first; a caption without a mnemonic or a
/// letter taken twice in one group is marked.
QStringList groupsWithFaults(const MenuCaptions& captions) {
    QStringList faults;
    QHash<QString, QList<QChar>> taken;
    for (const MenuItemSpec& spec : menuItemSpecs()) {
        if (spec.kind == MenuItemKind::Separator)
            continue;
        const QString& caption = captions[std::size_t(spec.item)];
        const QString group = spec.menu.isEmpty() ? QStringLiteral("bar") : spec.menu.toString();
        const QChar letter = mnemonicOf(caption);
        if (letter.isNull() || letter == u'?' || taken[group].contains(letter))
            faults << group + QStringLiteral(": ") + caption;
        taken[group].append(letter);
    }
    return faults;
}

} // namespace

Q_DECLARE_METATYPE(M)

class MenuMnemonicsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // In every language every menu and item has one mnemonic, none taken twice among the menus
    // or among the items of one menu.
    void everyLanguageMarksEveryItemOnce_data() {
        QTest::addColumn<QString>("language");
        for (const i18n::Language& language : i18n::kLanguages)
            QTest::newRow(language.name.toUtf8().constData()) << language.name.toString();
    }
    void everyLanguageMarksEveryItemOnce() {
        QFETCH(QString, language);
        QCOMPARE(groupsWithFaults(captionsOf(language)), QStringList());
    }

    // The mnemonics are those each language's conventions use, also where its first letter is
    // taken in its menu.
    void conventionalMnemonics_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<M>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Datei") << "Deutsch" << M::FileMenu << "&Datei";
        QTest::newRow("Bearbeiten") << "Deutsch" << M::EditMenu << "&Bearbeiten";
        QTest::newRow("Öffnen") << "Deutsch" << M::Ablageoeffnen << "Ö&ffnen";
        QTest::newRow("Einfügen") << "Deutsch" << M::EditPaste << "E&infügen";
        QTest::newRow("Einstellungen")
            << "Deutsch" << M::BearbeitenEinstellungen << "&Einstellungen";
        QTest::newRow("Save As") << "English" << M::AblageSichernals << "Save &As";
        QTest::newRow("Cut") << "English" << M::EditCut << "Cu&t";
        QTest::newRow("Édition") << "Fran\u00E7ais" << M::EditMenu << "\u00C9&dition";
        QTest::newRow("Düzen") << "T\u00FCrk" << M::EditMenu << "D\u00FC&zen";
        QTest::newRow("Ayuda") << "Espa\u00F1ol" << M::HilfeMenu << "A&yuda";
        QTest::newRow("Вставить") << "P\u0443\u0441\u0441\u043A\u0438\u0439" << M::EditPaste
                                  << "\u0412\u0441\u0442&\u0430\u0432\u0438\u0442\u044C";
    }
    void conventionalMnemonics() {
        QFETCH(QString, language);
        QFETCH(M, item);
        QFETCH(QString, caption);
        QCOMPARE(captionsOf(language)[std::size_t(item)], caption);
    }

    // Texts that lack the conventional letters (a language text of the user's) still get one
    // mnemonic each while their letters last; an "&" of a text stays a character.
    void textsOfTheirOwn_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fileMenu");
        QTest::newRow("one word in every item")
            << "English"
            << "Ab" << QStringList{"&Ab", "&Ab", "A&b", "Ab", "Ab", "Ab", "-", "Ab"};
        QTest::newRow("an ampersand, a language without conventions")
            << "Klingon"
            << "R & D" << QStringList{"&R && D", "&R && D", "R && &D", "R && D",
                                      "R && D",  "R && D",  "-",       "R && D"};
    }
    void textsOfTheirOwn() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QStringList, fileMenu);
        const MenuCaptions captions = menuCaptions(language, [&text](MenuItem item) {
            return menuItemSpec(item).kind == MenuItemKind::Separator ? QStringLiteral("-") : text;
        });
        QStringList shown;
        for (M item :
             {M::FileMenu, M::Ablageoeffnen, M::AblageNeuladen, M::AblageSichern,
              M::AblageSichernals, M::AblageAnonymisieren, M::UntitledSeparator, M::FileQuit})
            shown << captions[std::size_t(item)];
        QCOMPARE(shown, fileMenu);
    }
};

KVR_TEST(MenuMnemonicsTest)
#include "MenuMnemonicsTest.moc"
