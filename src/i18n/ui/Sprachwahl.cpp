/*
 * Lets the user pick one of the carried languages, then loads and stores its text. The constructor
 * builds and connects the controls before the Open methods fill them, so selecting the current
 * language's row already runs Listbox1_Change. That method puts the language name on PushButton1,
 * and PushButton1_Action reads it back from there: the caption is the only record of the choice.
 * SprachwahlInstance hands out the one chooser for as long as it exists.
 */
#include "i18n/ui/Sprachwahl.h"

#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/WindowFlags.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/LanguageFile.h"
#include "i18n/Languages.h"
#include "i18n/LanguageTable.h"
#include "i18n/ui/FlagDelegate.h"
#include "i18n/ui/InterfaceStage.h"
#include "i18n/ui/LanguageServices.h"

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Used both for the list's rows and for the flag's square in FlagDelegate, so that a flag fits its
// row.
constexpr int kRowHeight = 25;

QTableWidgetItem* readOnlyItem(QStringView text) {
    auto* item = new QTableWidgetItem(text.toString());
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

Sprachwahl::Sprachwahl(QWidget* parent) : QDialog(parent) {
    // The dialog is deleted once it has closed, which also clears the QPointer in
    // SprachwahlInstance; the next call then builds a new chooser with the texts and language of
    // that moment.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Sprachwahl"));
    setWindowTitle(QStringLiteral("Kalvora"));
    // CustomizeWindowHint with only the title hint leaves out the title bar's buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(412, 350);
    CreateControls();
    PushButton2_Open();
    Listbox1_Open();
}

void Sprachwahl::CreateControls() {
    PushButton2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(20, 311, 110, 20);
    // Without this, Return would press cancel while it has the focus; now it goes to the default
    // button, PushButton1.
    PushButton2->setAutoDefault(false);
    QFont cancelFont = PushButton2->font();
    cancelFont.setPointSize(13);
    PushButton2->setFont(cancelFont);

    PushButton1 = new QPushButton(QStringLiteral("?"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(181, 312, 211, 20);
    PushButton1->setDefault(true);
    PushButton1->setEnabled(false);

    Listbox1 = new QTableWidget(0, 3, this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setGeometry(20, 13, 372, 274);
    Listbox1->horizontalHeader()->hide();
    Listbox1->verticalHeader()->hide();
    Listbox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Column 2 takes what the fixed columns leave: 372 - 60 - 150 = 162 pixels, less the frame and
    // a scroll bar.
    Listbox1->horizontalHeader()->setStretchLastSection(true);
    Listbox1->setColumnWidth(0, 60);
    Listbox1->setColumnWidth(1, 150);
    Listbox1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Listbox1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listbox1->setDragEnabled(false);
    Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // FlagDelegate draws the cell lines itself; the table's own grid would come on top of them.
    Listbox1->setShowGrid(false);
    Listbox1->setItemDelegate(new kvr::i18n::FlagDelegate(kRowHeight, Listbox1));

    setTabOrder(PushButton2, PushButton1);
    setTabOrder(PushButton1, Listbox1);

    connect(PushButton2, &QPushButton::clicked, this, &Sprachwahl::PushButton2_Action);
    connect(PushButton1, &QPushButton::clicked, this, &Sprachwahl::PushButton1_Action);
    connect(Listbox1, &QTableWidget::itemSelectionChanged, this, &Sprachwahl::Listbox1_Change);
}

void Sprachwahl::PushButton2_Open() {
    PushButton2->setText(kvr::languageTable().LanguageString(kvr::entry::kCancel));
}

void Sprachwahl::PushButton2_Action() {
    reject();
}

void Sprachwahl::Listbox1_Open() {
    kvr::guarded(QStringLiteral("Sprachwahl/Listbox1/Open"), [&] {
        for (const kvr::i18n::Language& row : kvr::i18n::kLanguages) {
            const int index = Listbox1->rowCount();
            Listbox1->insertRow(index);
            // The cell has no text of its own: FlagDelegate finds the flag by the text in column
            // 1.
            Listbox1->setItem(index, 0, readOnlyItem(u""));
            Listbox1->setItem(index, 1, readOnlyItem(row.rowText));
            Listbox1->setItem(index, 2, readOnlyItem(row.credit));
        }
        Listbox1->setFocus();
        const kvr::i18n::Language* current =
            kvr::i18n::languageOfName(kvr::languageTable().AktuelleSprache);
        // The rows were added in the order of kLanguages, so the entry's distance from the start
        // of the array is its row number. A current language that is not in the list selects
        // nothing, and PushButton1 stays disabled with "?".
        if (current)
            Listbox1->selectRow(int(current - kvr::i18n::kLanguages.data()));
    });
}

void Sprachwahl::Listbox1_Change() {
    kvr::guarded(QStringLiteral("Sprachwahl/Listbox1/Change"), [&] {
        // A selected row yields an item for each of its columns, all with the same row number, so
        // the first one is enough.
        const QList<QTableWidgetItem*> selected = Listbox1->selectedItems();
        if (selected.isEmpty())
            return;
        const QTableWidgetItem* text = Listbox1->item(selected.first()->row(), 1);
        // Cuts out the name between the brackets: "EN (English)" gives "English)" after the first
        // split and "English" after the second. A row text without brackets would give no usable
        // name.
        const QString name =
            kvr::NthField(kvr::NthField(text ? text->text() : QString(), u"(", 2), u")", 1);
        PushButton1->setText(name);
        PushButton1->setEnabled(kvr::i18n::hasEmbeddedLanguage(name));
    });
}

void Sprachwahl::PushButton1_Action() {
    kvr::guarded(QStringLiteral("Sprachwahl/Pushbutton1/Action"), [&] {
        const QString name = PushButton1->text();
        const QString text = kvr::i18n::embeddedLanguageText(name);
        // Only a language the program carries can be applied: "?" loads nothing.
        if (text.isEmpty())
            return;
        auto& state = kvr::languageTable();
        const auto& flags = kvr::windowFlags();
        // Applying the language already in force leaves the other windows open, but still loads
        // and saves its text. The services may be unset, and calling an empty std::function
        // throws, hence the second test in each condition.
        if (!kvr::EqualsNoCase(state.AktuelleSprache, name)) {
            const kvr::i18n::LanguageServices& services = kvr::i18n::languageServices();
            if (flags.AnalyseFensterOffen && services.closeAnalyse)
                services.closeAnalyse();
            if (flags.PersonenlisteOffen && services.closePersonenliste)
                services.closePersonenliste();
            if (flags.InfoOffen && services.closeInfo)
                services.closeInfo();
            if (flags.SuchfensterOffen && services.closeSuchfenster)
                services.closeSuchfenster();
            if (flags.ZeigeAlleOffen && services.closeZeigeAlle)
                services.closeZeigeAlle();
            if (services.closeAnonymisieren)
                services.closeAnonymisieren();
        }
        // The new name is in place while the text loads; the old one is kept so that a load
        // returning false can put it back.
        const QString previous = state.AktuelleSprache;
        state.AktuelleSprache = name;
        // A language that could not be loaded is not stored for the next start.
        if (VariablenUndMethoden::LoadLanguageProperties(QString(), text))
            VariablenUndMethoden::SprachdateiSichern(text);
        else
            state.AktuelleSprache = previous;
        // Closes the chooser after a failed load too; only the early return above leaves it open.
        accept();
    });
}

void Sprachwahl::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

Sprachwahl* SprachwahlInstance() {
    // A QPointer turns null when its dialog is deleted, where a plain static pointer would dangle
    // after the first use.
    static QPointer<Sprachwahl> instance;
    if (!instance)
        instance = new Sprachwahl;
    return instance;
}
