/*
 * Shows the about window at a fixed size and fills it once, while it is constructed:
 * CreateControls makes and connects the controls first, since the _Open methods that follow write
 * into them. A press on a blue label or on the button arrives as a signal at its handler, which
 * opens an address or closes the window. Closing stores the position and then deletes the window,
 * after which instance() makes a new one.
 */
#include "help/ui/AboutWindow.h"

#include "core/BuildInfo.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/CloseKeys.h"
#include "help/AboutTexts.h"
#include "help/ui/LogoCanvas.h"
#include "help/ui/PressableLabel.h"
#include "help/ui/WebAddressOpening.h"
#include "i18n/CurrentText.h"
#include "preferences/ui/WindowGeometry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

namespace {

namespace entry = kvr::entry;

/// A centred plain-text label with its text at pixels in size.
template <typename Label>
Label* makeLabel(QWidget* window, const char* name, QRect rect, int pixels) {
    // The caller chooses the type, so plain and pressable labels share one setup; window owns the
    // label as its parent.
    auto* label = new Label(window);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// Has to run after makeLabel, which sets the text to black; the other colours of the palette stay.
void makeBlue(QWidget* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
}

/// A text table entry with its "<CR>" markers as line breaks.
QString withLineBreaks(qsizetype textEntry) {
    return kvr::ReplaceAll(kvr::currentText(textEntry), u"<CR>", u"\n");
}

} // namespace

AboutWindow* AboutWindow::instance() {
    // QPointer turns null when the window is deleted on closing, so the test below does not meet a
    // dangling pointer.
    static QPointer<AboutWindow> window;
    if (!window)
        window = new AboutWindow;
    return window;
}

QWidget* AboutWindowInstance() {
    return AboutWindow::instance();
}

AboutWindow::AboutWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    CreateControls();
    PushButton1_Open();
    StaticText4_Open();
    StaticText5_Open();
    StaticText7_Open();
    new kvr::ui::CloseKeys(this);
    Event_Open();
}

void AboutWindow::CreateControls() {
    using kvr::help::PressableLabel;
    PushButton1 = new QPushButton(this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(127, 435, 80, 22);
    // Outside a QDialog this does not bind Return to the button; keyPressEvent does that.
    PushButton1->setDefault(true);

    StaticText4 = makeLabel<QLabel>(this, "StaticText4", QRect(0, 310, 335, 31), 13);
    StaticText4->setWordWrap(true);
    // Wide and high enough for the explanation in every language, above the button.
    StaticText5 = makeLabel<QLabel>(this, "StaticText5", QRect(10, 362, 315, 70), 13);
    StaticText5->setWordWrap(true);
    // StaticText4 reaches down to 341 and this label begins at 335. Created later, it lies on top,
    // so a press in the shared strip reaches it.
    StaticText6 = makeLabel<PressableLabel>(this, "StaticText6", QRect(0, 335, 335, 20), 13);
    makeBlue(StaticText6);
    StaticText6->setText(kvr::help::kThankedHost.toString());

    Canvas1 = new kvr::help::LogoCanvas(Qt::KeepAspectRatio, this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(45, 20, 244, 226);

    StaticText7 = makeLabel<QLabel>(this, "StaticText7", QRect(0, 258, 335, 20), 16);
    StaticText8 = makeLabel<PressableLabel>(this, "StaticText8", QRect(0, 284, 335, 20), 13);
    makeBlue(StaticText8);
    StaticText8->setText(kvr::help::kAuthorAddress.toString());

    connect(PushButton1, &QPushButton::clicked, this, &AboutWindow::PushButton1_Action);
    connect(StaticText6, &PressableLabel::pressed, this, &AboutWindow::StaticText6_MouseDown);
    connect(StaticText8, &PressableLabel::pressed, this, &AboutWindow::StaticText8_MouseDown);
}

void AboutWindow::PushButton1_Open() {
    // A single & in a button text marks a shortcut letter and is not shown; doubled, it appears as
    // a plain &.
    PushButton1->setText(kvr::currentText(entry::kOk).replace(u'&', QStringLiteral("&&")));
}

void AboutWindow::StaticText4_Open() {
    StaticText4->setText(kvr::currentText(entry::kAboutThanks));
}

void AboutWindow::StaticText5_Open() {
    StaticText5->setText(withLineBreaks(entry::kAboutThanksReason));
}

void AboutWindow::StaticText7_Open() {
    // The day is taken after the change to local time: a build at 23:30 UTC counts as the next day
    // at UTC+1.
    const QDate built = kvr::buildDate().toLocalTime().date();
    StaticText7->setText(kvr::help::authorLine(QLocale().toString(built, QLocale::LongFormat)));
}

void AboutWindow::Event_Open() {
    VariablenUndMethoden::FensterpositionSetzen(this, kFensternummer);
    setWindowTitle(kvr::currentText(entry::kAboutMenu));
}

void AboutWindow::PushButton1_Action() {
    // Goes through closeEvent, so the button stores the position just as the title bar's close
    // button does.
    close();
}

void AboutWindow::StaticText6_MouseDown() {
    kvr::help::openWebAddress(kvr::help::thankedAddress());
}

void AboutWindow::StaticText8_MouseDown() {
    kvr::help::openWebAddress(kvr::help::kAuthorAddress.toString());
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // Return and Enter press the default button wherever the focus is.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    // This has to be the slot that Event_Open passes when it places the window. The window still
    // exists here; its deletion follows the accepted event.
    kvr::storeWindowPosition(*this, kFensternummer);
    event->accept();
}
