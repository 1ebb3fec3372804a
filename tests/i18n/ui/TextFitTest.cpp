/*
 * Measures whether the program's texts fit their controls in each embedded language.
 * everyCaptionFits opens each window of windowCases over a small GEDCOM file and compares the
 * width a caption needs with the width of its control. footersFit and resultColumnsFit fill the
 * results window with its longest footers and cells. A language has to be loaded before a window
 * is made, and events have to be processed before widths are read. cleanup closes the windows
 * after each row, so the next language starts with new ones.
 */
#include "KvrTest.h"
#include "LanguageTestSupport.h"
#include "TestMainWindow.h"
#include "WindowClosing.h"
#include "WindowPlaced.h"

#include "analysis/results/ResultRow.h"
#include "analysis/results/ui/ResultRowsModel.h"
#include "analysis/run/RunProgress.h"
#include "analysis/ui/Analyse.h"
#include "analysis/ui/AnalyseInfo.h"
#include "analysis/ui/AnalyseStatus.h"
#include "app/ui/Window1.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "gedcom/Document.h"
#include "gedcom/ui/EncodingAbfragen.h"
#include "help/ui/AboutWindow.h"
#include "help/ui/HinweisGEDCOM_L.h"
#include "help/ui/RegExHinweise.h"
#include "i18n/CurrentText.h"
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
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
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
    // The pairs are set aside first, since removing single marks would delete them too. "A && &B"
    // becomes "A \x01 &B", then "A \x01 B" and at last "A & B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Captions may have several lines, and the longest one sets the width. An empty text gives 0.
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
    // The style is asked for the size around a very wide caption, so a minimum width for small
    // buttons plays no part. If it answers 1016, the padding is 16.
    constexpr int kWide = 1000;
    return button->style()
               ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(kWide, 10), button)
               .width() -
           kWide;
}

/// The width control needs to show its whole caption in one line; 0 for a control without a
/// caption or with a caption that wraps.
int neededWidth(const QWidget* control, QString& caption) {
    // The order of the tests matters: push buttons and tool buttons are also QAbstractButtons and
    // have to be handled before the general case. Where a text is measured, caption returns it for
    // the failure message.
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        caption = label->text();
        // A wrapping label can use more lines instead of more width, and the tags of rich text
        // would be counted as visible letters.
        if (caption.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return 0;
        const QMargins margins = label->contentsMargins();
        // The contents margins may differ from side to side, while margin() is one value that
        // applies to both.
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
        // A button that shows only its icon has no visible text. Without an icon it falls back to
        // the text, which is then measured.
        if (caption.isEmpty() ||
            (button->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->icon().isNull()))
            return 0;
        // Drawn centred inside the frame and clipped there.
        return widestLine(button->fontMetrics(), caption) +
               2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    if (const auto* box = qobject_cast<const QAbstractButton*>(control)) {
        // Other kinds of buttons are not measured.
        if (!qobject_cast<const QCheckBox*>(box) && !qobject_cast<const QRadioButton*>(box))
            return 0;
        caption = shownCaption(box->text());
        // The size hint already includes the box or circle and the gap before the text.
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
        // Only the style knows where the title begins. Its left offset is used again as a margin
        // on the right.
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        // With an offset of 8 and a title of 100 pixels the result is 116. If the style's title
        // area already reaches the right edge of the group, the second 8 is left out.
        return label.left() + group->fontMetrics().horizontalAdvance(caption) +
               (group->width() - label.right() - 1 > 0 ? label.left() : 0);
    }
    return 0;
}

/// Each control of window that shows (or will show) a caption wider than itself.
QStringList misfits(const QWidget* window) {
    QStringList found;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // Controls that are hidden now are skipped unless they carry the property kvrShownLater,
        // which marks those that appear in the course of use.
        if (!control->isVisibleTo(window) && !control->property("kvrShownLater").toBool())
            continue;
        QString caption;
        const int needed = neededWidth(control, caption);
        // An exact fit is enough. Controls without a measured caption need 0 and so are not
        // listed.
        if (needed > control->width())
            found << QStringLiteral("%1 \"%2\": %3 px in %4")
                         .arg(control->objectName(), caption)
                         .arg(needed)
                         .arg(control->width());
    }
    return found;
}

/// Each cell of the check and result columns of list whose text is wider than the room its
/// style gives it.
QStringList cutCells(const QTableView* list) {
    QStringList found;
    const QStyle* style = list->style();
    // Qt's common style leaves this much free on each side when it draws the text of an item, so
    // the same amount is taken off the room twice below.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // Fractional widths are measured here and rounded up later: 120.2 pixels count as 121 and do
    // not fit into 120.
    const QFontMetricsF metrics(list->font());
    for (int row = 0; row < list->model()->rowCount(); ++row)
        for (const int column : {kvr::ColumnCheck, kvr::ColumnResult}) {
            const QModelIndex cell = list->model()->index(row, column);
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            // The rectangle depends on the current column widths, so the list has to be laid out
            // before this function is called.
            option.rect = list->visualRect(cell);
            option.font = list->font();
            option.text = cell.data().toString();
            option.features = QStyleOptionViewItem::HasDisplay;
            // The style gives the part of the cell meant for text, after its own spacing.
            const int room =
                style->subElementRect(QStyle::SE_ItemViewItemText, &option, list).width() -
                2 * margin;
            const int needed = int(std::ceil(metrics.horizontalAdvance(option.text)));
            if (needed > room)
                found << QStringLiteral("%1 \"%2\": %3 px in %4")
                             .arg(list->objectName(), option.text)
                             .arg(needed)
                             .arg(room);
        }
    return found;
}

// A window to measure. The name goes into the test row, and open makes or fetches the window.
struct WindowCase {
    const char* name;
    // A function and not a pointer, so the window is made only when the test calls it, with the
    // language already loaded.
    std::function<QWidget*()> open;
};

const std::vector<WindowCase>& windowCases() {
    // Built once. The test rows store positions in this list, so it must not change while the
    // tests run.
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

/// How a run ended, for its footers.
enum RunEnd { kEndedByItself, kStoppedAll, kStoppedRows };

class TextFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kvr::test::LanguageFixture> languages;
    // Turns null by itself when the window is deleted. cleanup compares against it to leave the
    // main window to its own closing helper.
    QPointer<Window1> mainWindow;

    // Passes the language text directly, so no chooser opens. The comparison guards against
    // measuring texts of another language.
    static void loadLanguage(const QString& language) {
        VariablenUndMethoden::LoadLanguageProperties(QString(),
                                                     kvr::i18n::embeddedLanguageText(language));
        QCOMPARE(kvr::languageTable().AktuelleSprache, language);
    }

private slots:
    void initTestCase() {
        languages = std::make_unique<kvr::test::LanguageFixture>();
        // Notices are swallowed for the whole class; cleanupTestCase takes this handler away
        // again.
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
        VariablenUndMethoden::VorgabenSetzen();
    }
    void cleanup() {
        // Closing the results window then stops its run without a question.
        Analyse::setApplicationQuitting(true);
        // The windows are collected before the first one is closed, because closing changes Qt's
        // list. Closing one window may also delete another; its QPointer is then null and the loop
        // below skips it.
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != mainWindow)
                windows << window;
        for (const QPointer<QWidget>& window : windows)
            if (window)
                kvr::test::closeAndDelete(window);
        kvr::test::closeMainWindow(mainWindow);
        // The flag holds for the whole program and not for one window, so it is taken back for the
        // next test.
        Analyse::setApplicationQuitting(false);
    }
    void cleanupTestCase() {
        VariablenUndMethoden::setNoticeHandler(nullptr);
        // Leaves the global texts as they were built in and not in the language tested last.
        VariablenUndMethoden::LanguageStringsBelegen();
        languages.reset();
    }

    void everyCaptionFits_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("window");
        // Each language meets each window in a row of its own, named like "Analyse/Deutsch", so a
        // failure says at once where a text is too wide.
        for (const QString& language : kvr::i18n::embeddedLanguageNames())
            for (std::size_t window = 0; window < windowCases().size(); ++window)
                QTest::addRow("%s/%s", windowCases()[window].name, qPrintable(language))
                    << language << int(window);
    }
    void everyCaptionFits() {
        QFETCH(QString, language);
        QFETCH(int, window);
        loadLanguage(language);
        // The main window comes first, because the document that the other windows show belongs to
        // it.
        kvr::test::mainWindowOnce(mainWindow);
        kvr::Document& document = mainWindow->document();
        // kFile uses "|" as its line break, so none of its values may contain that character.
        document.setFile(QString::fromUtf8(kFile).split(u'|'), QStringLiteral("UTF-8"),
                         QStringLiteral("test.ged"));
        // Follows setFile and comes before the window is opened, so the window finds the records
        // of the new file.
        document.reindex();
        QWidget* shown = windowCases()[std::size_t(window)].open();
        QVERIFY(shown);
        shown->show();
        // Lets Qt show the window and finish its layout; before that the controls may still have
        // other widths.
        QCoreApplication::processEvents();
        const QStringList cut = misfits(shown);
        // All texts that are too wide are listed in one message, so one run shows each of them.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // The footers of both lists show a run's end whole at the largest count, and a list of
    // stopped rows shortened to the room there.
    void footersFit_data() {
        QTest::addColumn<QString>("language");
        // Holds a RunEnd as a plain number, which needs no registration as a test data type.
        QTest::addColumn<int>("end");
        for (const QString& language : kvr::i18n::embeddedLanguageNames())
            for (const auto& [end, name] :
                 {std::pair{kEndedByItself, "ended by itself"}, std::pair{kStoppedAll, "stop all"},
                  std::pair{kStoppedRows, "stop on every row"}})
                QTest::addRow("%s/%s", name, qPrintable(language)) << language << int(end);
    }
    void footersFit() {
        QFETCH(QString, language);
        QFETCH(int, end);
        loadLanguage(language);
        kvr::RunProgress progress;
        // In this case the loop below stops each row as well. The footer still has to show the
        // short text for the whole run and not a list of rows.
        if (end == kStoppedAll)
            progress.stopAllByUser();
        // Stops each row, which gives the longest possible list; a run that ended by itself skips
        // the loop.
        for (int row = 0; end != kEndedByItself && row < kvr::RunProgress::kThreadRows; ++row)
            progress.stopRowByUser(row);
        Analyse* analyse = AnalyseInstance();
        // Positions and widths are compared below, so the window has to have its final place and
        // size first.
        QVERIFY(kvr::test::waitForPlacement(analyse));
        // Both counts have seven digits, which makes the numbers as wide as the footers have to
        // hold.
        analyse->showRunFooters(9999999, 9999999, progress);
        // Each list has a footer and a hint to the right of it; the two must not run into each
        // other.
        for (const auto& [footer, hint] : {std::pair{analyse->Label6, analyse->Label5},
                                           std::pair{analyse->StaticText1, analyse->Label1}}) {
            const QString shown = footer->text();
            QVERIFY2(shown.contains(u"9999999"), qPrintable(shown));
            // A shortened list ends with an ellipsis and a plus sign, and the tool tip gives the
            // names in full. The other two ends have to fit unshortened and have no tool tip.
            if (end == kStoppedRows)
                QVERIFY2(shown.contains(u"\u2026 +") && footer->toolTip().contains(u"SUBN_RECORD"),
                         qPrintable(shown));
            else
                QVERIFY2(footer->toolTip().isEmpty(), qPrintable(shown));
            QString caption;
            QVERIFY2(neededWidth(footer, caption) <= footer->width(), qPrintable(shown));
            // The hint's text stands at its right edge, so it starts at that edge less its width.
            // With the edge at 800 and a text of 150 it starts at 650, and the footer has to end
            // there or before.
            const int hintText =
                hint->mapTo(analyse, QPoint(hint->width(), 0)).x() - neededWidth(hint, caption);
            // Both edges are converted to coordinates of the window, as the labels may have
            // different parents.
            QVERIFY2(footer->mapTo(analyse, QPoint(footer->width(), 0)).x() <= hintText,
                     qPrintable(shown));
        }
    }

    // The check and result columns of both lists show every record title (with a long
    // cross-reference) and every result whole at the window's default size.
    void resultColumnsFit_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : kvr::i18n::embeddedLanguageNames())
            QTest::newRow(qPrintable(language)) << language;
    }
    void resultColumnsFit() {
        QFETCH(QString, language);
        loadLanguage(language);
        Analyse* analyse = AnalyseInstance();
        QVERIFY(kvr::test::waitForPlacement(analyse));
        // The default size, less what the screen has no room for beside the window's frame.
        const QSize frame = analyse->frameGeometry().size() - analyse->size();
        const QSize room = analyse->screen()->availableGeometry().size() - frame;
        // boundedTo takes the smaller value for width and height separately, so a small screen may
        // limit just one of them.
        QCOMPARE(analyse->size(), QSize(Analyse::kWidth, Analyse::kHeight).boundedTo(room));
        const auto text = [](qsizetype entry) { return kvr::currentText(entry); };
        // The header record has no cross-reference, so its title is used without one; the ten
        // titles after it get a seven-digit one.
        QStringList checks{text(kvr::entry::kErrorInHeadRecord)};
        for (const qsizetype title :
             {kvr::entry::kErrorInFamRecord, kvr::entry::kErrorInIndiRecord,
              kvr::entry::kErrorInObjeRecord, kvr::entry::kErrorInNoteRecord,
              kvr::entry::kErrorInRepoRecord, kvr::entry::kErrorInSourRecord,
              kvr::entry::kErrorInSubmRecord, kvr::entry::kErrorInSubnRecord,
              kvr::entry::kErrorInLocRecord, kvr::entry::kErrorInRecord})
            checks << text(title) + QStringLiteral("@I9999999@");
        const QStringList results{text(kvr::entry::kSeverityError), text(kvr::entry::kSeverityNote),
                                  text(kvr::entry::kCorrected), text(kvr::entry::kOk)};
        std::vector<kvr::ResultRow> rows;
        // There are 11 titles but only 4 results. value() gives an empty text past the end of a
        // list, so the last 7 rows have an empty result cell.
        for (qsizetype row = 0; row < std::max(checks.size(), results.size()); ++row) {
            kvr::ResultRow shown;
            shown.cells = {checks.value(row), results.value(row), QStringLiteral("9999999"),
                           QStringLiteral("x")};
            rows.push_back(shown);
        }
        // Both lists get the same rows, as each has its own column widths.
        for (QTableView* list : {analyse->AnalyseListbox, analyse->HinweiseListbox}) {
            // Only the current page of the tabs is visible and laid out, so the list's page is
            // brought to the front before it is measured.
            analyse->TabPanel1->setCurrentWidget(list->parentWidget());
            auto* model = static_cast<ResultRowsModel*>(list->model());
            model->appendRows(rows);
            // The view has to take in the new rows before their rectangles are read.
            QCoreApplication::processEvents();
            const QStringList cut = cutCells(list);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        }
    }
};

KVR_TEST(TextFitTest)
#include "TextFitTest.moc"
