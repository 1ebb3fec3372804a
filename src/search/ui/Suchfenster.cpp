#include "search/ui/Suchfenster.h"

#include "app/ui/ProgramWindows.h"
#include "app/ui/Window1.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/ui/WindowGeometry.h"
#include "core/WindowFlags.h"
#include "i18n/CurrentText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kWindowSlot = 2;
constexpr int kTextSize = 13;

/// The main window while it is open: the search window never makes one.
Window1* openMainWindow() {
    return kvr::windowFlags().Window1Offen ? Window1Instance() : nullptr;
}

template <typename Control> Control* makeControl(QWidget* window, const char* name, QRect rect) {
    auto* control = new Control(window);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(rect);
    return control;
}

void setPointSize(QWidget* control, int size) {
    QFont font = control->font();
    font.setPointSize(size);
    control->setFont(font);
}

} // namespace

Suchfenster* Suchfenster::instance() {
    static QPointer<Suchfenster> window;
    if (!window)
        window = new Suchfenster;
    return window;
}

QWidget* SuchfensterInstance() {
    return Suchfenster::instance();
}

Suchfenster::Suchfenster()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Suchfenster"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(510, 157);
    CreateControls();
    PushButton1_Open();
    CheckBox1_Open();
    Event_Open();
}

void Suchfenster::CreateControls() {
    TextField1 = makeControl<QLineEdit>(this, "TextField1", QRect(115, 48, 375, 22));
    setPointSize(TextField1, kTextSize);
    PushButton1 = makeControl<QPushButton>(this, "PushButton1", QRect(390, 116, 100, 22));
    setPointSize(PushButton1, kTextSize);
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(false);
    CheckBox1 = makeControl<QCheckBox>(this, "CheckBox1", QRect(20, 15, 224, 20));
    CheckBox2 = makeControl<QCheckBox>(this, "CheckBox2", QRect(256, 14, 50, 22));
    setPointSize(CheckBox2, kTextSize);
    CheckBox2->setText(QStringLiteral("A=a"));
    // The caption at its size needs more than the design width in some fonts.
    CheckBox2->resize(std::max(CheckBox2->width(), CheckBox2->sizeHint().width()),
                      CheckBox2->height());
    CheckBox2->setChecked(true);
    setTabOrder(TextField1, PushButton1);
    setTabOrder(PushButton1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);

    connect(TextField1, &QLineEdit::textChanged, this, &Suchfenster::TextField1_TextChange);
    connect(TextField1, &QLineEdit::returnPressed, this, &Suchfenster::PushButton1_Action);
    connect(PushButton1, &QPushButton::clicked, this, &Suchfenster::PushButton1_Action);
}

void Suchfenster::PushButton1_Open() {
    PushButton1->setText(kvr::currentText(kvr::entry::kSearch));
}

void Suchfenster::CheckBox1_Open() {
    if (const Window1* main = openMainWindow())
        CheckBox1->setChecked(main->RegExSuche);
    CheckBox1->setText(kvr::currentText(kvr::entry::kUseRegularExpressions));
}

void Suchfenster::Event_Open() {
    // Setting the term is a change like any other, also when it is empty: find-next starts
    // again at line 0.
    if (const Window1* main = openMainWindow()) {
        const QSignalBlocker quiet(TextField1);
        TextField1->setText(main->LetzterSuchbegriff);
    }
    TextField1_TextChange();
    TextField1->selectAll();
    TextField1->setFocus();
    setWindowTitle(kvr::currentText(kvr::entry::kSearchWindowTitle));
    VariablenUndMethoden::FensterpositionSetzen(this, kWindowSlot);
    kvr::windowFlags().SuchfensterOffen = true;
}

void Suchfenster::TextField1_TextChange() {
    if (Window1* main = openMainWindow())
        main->LetzteFundstelle = 0;
    PushButton1->setText(kvr::currentText(kvr::entry::kSearch));
}

void Suchfenster::PushButton1_Action() {
    if (TextField1->text().isEmpty()) {
        VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kEnterSearchText));
        return;
    }
    Window1* main = openMainWindow();
    if (!main)
        return;
    main->LetzterSuchbegriff = TextField1->text();
    PushButton1->setText(kvr::currentText(kvr::entry::kNext));
    main->Weitersuchen();
}

void Suchfenster::CheckBox1_Close() {
    if (Window1* main = openMainWindow())
        main->RegExSuche = CheckBox1->isChecked();
}

void Suchfenster::Event_Close() {
    kvr::windowFlags().SuchfensterOffen = false;
    kvr::storeWindowPosition(*this, kWindowSlot);
}

void Suchfenster::closeEvent(QCloseEvent* event) {
    Event_Close();
    CheckBox1_Close();
    event->accept();
}
