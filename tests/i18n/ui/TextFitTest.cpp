#include "KvrTest.h"
#include "LanguageTestSupport.h"
#include "TestMainWindow.h"
#include "WindowClosing.h"

#include "analysis/ui/Analyse.h"
#include "analysis/ui/AnalyseInfo.h"
#include "analysis/ui/AnalyseStatus.h"
#include "app/ui/Window1.h"
#include "core/Notice.h"
#include "gedcom/Document.h"
#include "gedcom/ui/EncodingAbfragen.h"
#include "help/ui/AboutWindow.h"
#include "help/ui/HinweisGEDCOM_L.h"
#include "help/ui/RegExHinweise.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"
#include "i18n/ui/Sprachwahl.h"
#include "preferences/PreferenceDefaults.h"
#include "search/ui/Suchfenster.h"
#include "search/ui/ZeigeAlle.h"
#include "settings/ui/Einstellungen.h"
#include "tools/ui/Anonymisieren.h"
#include "tools/ui/ConvertDialog.h"
#include "views/ui/AdressStructure.h"
#include "views/ui/info.h"
#include "views/ui/InfoPerson.h"
#include "views/ui/Personenliste.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolButton>

#include <functional>

namespace {

/// A person with parents, a partner, an occupation and notes, in a file with a header address.
const char* const kFile =
    "0 HEAD|1 SOUR Test|1 CHAR UTF-8|1 SUBM @U1@|0 @U1@ SUBM|1 NAME Nobody|1 ADDR Street 1|"
    "2 CITY Town|0 @I1@ INDI|1 NAME Anna /Berg/|1 SEX F|1 BIRT|2 DATE 1 MAY 1900|2 PLAC Bonn|"
    "1 OCCU Baker|1 FAMC @F1@|1 NOTE Likes bread|0 @I2@ INDI|1 NAME Otto /Berg/|1 SEX M|"
    "1 FAMS @F1@|0 @I3@ INDI|1 NAME Eva /Kern/|1 FAMS @F1@|0 @F1@ FAM|1 HUSB @I2@|"
    "1 WIFE @I3@|1 CHIL @I1@|0 TRLR";

/// The text a control shows for its caption: "&&" is one "&", a single "&" marks a mnemonic.
QString shownCaption(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

/// The width a button's frame and margins add to its caption, as its style sizes it.
int buttonPadding(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = QStringLiteral("x");
    constexpr int kWide = 1000;
    return button->style()
               ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(kWide, 10), button)
               .width() -
           kWide;
}

/// The width control needs to show its whole caption in one line; 0 for a control without a
/// caption or with a caption that wraps.
int neededWidth(const QWidget* control, QString& caption) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        caption = label->text();
        if (caption.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return 0;
        const QMargins margins = label->contentsMargins();
        return widestLine(label->fontMetrics(), caption) + margins.left() + margins.right() +
               2 * label->margin();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        caption = shownCaption(button->text());
        if (caption.isEmpty())
            return 0;
        return widestLine(button->fontMetrics(), caption) + buttonPadding(button);
    }
    if (const auto* button = qobject_cast<const QToolButton*>(control)) {
        caption = shownCaption(button->text());
        if (caption.isEmpty() ||
            (button->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->icon().isNull()))
            return 0;
        // Drawn centred inside the frame and clipped there.
        return widestLine(button->fontMetrics(), caption) +
               2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    if (const auto* box = qobject_cast<const QAbstractButton*>(control)) {
        if (!qobject_cast<const QCheckBox*>(box) && !qobject_cast<const QRadioButton*>(box))
            return 0;
        caption = shownCaption(box->text());
        return caption.isEmpty() ? 0 : box->sizeHint().width();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        caption = shownCaption(group->title());
        if (caption.isEmpty())
            return 0;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = caption;
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        return label.left() + group->fontMetrics().horizontalAdvance(caption) +
               (group->width() - label.right() - 1 > 0 ? label.left() : 0);
    }
    return 0;
}

/// Each control of window that shows (or will show) a caption wider than itself.
QStringList misfits(const QWidget* window) {
    QStringList found;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) && !control->property("kvrShownLater").toBool())
            continue;
        QString caption;
        const int needed = neededWidth(control, caption);
        if (needed > control->width())
            found << QStringLiteral("%1 \"%2\": %3 px in %4")
                         .arg(control->objectName(), caption)
                         .arg(needed)
                         .arg(control->width());
    }
    return found;
}

struct WindowCase {
    const char* name;
    std::function<QWidget*()> open;
};

const std::vector<WindowCase>& windowCases() {
    static const std::vector<WindowCase> cases = {
        {"Window1", [] { return static_cast<QWidget*>(Window1Instance()); }},
        {"Einstellungen", [] { return EinstellungenInstance(); }},
        {"InfoPerson",
         [] {
             auto* window = static_cast<InfoPerson*>(InfoPersonInstance());
             window->Aufbauen(1);
             return static_cast<QWidget*>(window);
         }},
        {"Personenliste", [] { return PersonenlisteInstance(); }},
        {"Suchfenster", [] { return SuchfensterInstance(); }},
        {"ZeigeAlle", [] { return static_cast<QWidget*>(ZeigeAlle::instance()); }},
        {"info", [] { return infoInstance(); }},
        {"AdressStructure", [] { return static_cast<QWidget*>(AdressStructureInstance()); }},
        {"Anonymisieren", [] { return AnonymisierenInstance(); }},
        {"ConvertDialog", [] { return ConvertDialogInstance(); }},
        {"Analyse", [] { return static_cast<QWidget*>(AnalyseInstance()); }},
        {"AnalyseStatus", [] { return static_cast<QWidget*>(AnalyseStatusInstance()); }},
        {"AnalyseInfo", [] { return static_cast<QWidget*>(AnalyseInfoInstance()); }},
        {"EncodingAbfragen", [] { return static_cast<QWidget*>(EncodingAbfragenInstance()); }},
        {"Sprachwahl", [] { return static_cast<QWidget*>(SprachwahlInstance()); }},
        {"AboutWindow", [] { return AboutWindowInstance(); }},
        {"RegExHinweise", [] { return RegExHinweiseInstance(); }},
        {"HinweisGEDCOM_L", [] { return HinweisGEDCOM_LInstance(); }},
    };
    return cases;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kvr::test::LanguageFixture> languages;
    QPointer<Window1> mainWindow;

private slots:
    void initTestCase() {
        languages = std::make_unique<kvr::test::LanguageFixture>();
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
        VariablenUndMethoden::VorgabenSetzen();
    }
    void cleanup() {
        // Closing the results window then stops its run without a question.
        Analyse::setApplicationQuitting(true);
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != mainWindow)
                windows << window;
        for (const QPointer<QWidget>& window : windows)
            if (window)
                kvr::test::closeAndDelete(window);
        kvr::test::closeMainWindow(mainWindow);
        Analyse::setApplicationQuitting(false);
    }
    void cleanupTestCase() {
        VariablenUndMethoden::setNoticeHandler(nullptr);
        VariablenUndMethoden::LanguageStringsBelegen();
        languages.reset();
    }

    void everyCaptionFits_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("window");
        for (const QString& language : kvr::i18n::embeddedLanguageNames())
            for (std::size_t window = 0; window < windowCases().size(); ++window)
                QTest::addRow("%s/%s", windowCases()[window].name, qPrintable(language))
                    << language << int(window);
    }
    void everyCaptionFits() {
        QFETCH(QString, language);
        QFETCH(int, window);
        VariablenUndMethoden::LoadLanguageProperties(QString(),
                                                     kvr::i18n::embeddedLanguageText(language));
        QCOMPARE(kvr::languageTable().AktuelleSprache, language);
        kvr::test::mainWindowOnce(mainWindow);
        kvr::Document& document = mainWindow->document();
        document.setFile(QString::fromUtf8(kFile).split(u'|'), QStringLiteral("UTF-8"),
                         QStringLiteral("test.ged"));
        document.reindex();
        QWidget* shown = windowCases()[std::size_t(window)].open();
        QVERIFY(shown);
        shown->show();
        QCoreApplication::processEvents();
        const QStringList cut = misfits(shown);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

KVR_TEST(TextFitTest)
#include "TextFitTest.moc"
