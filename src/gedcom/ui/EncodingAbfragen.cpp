/*
 * Builds and runs the modal question for a file's encoding. The answer does not come back as a
 * return value but through the load signals: a chosen name, or the mark for a cancel. However the
 * dialog is closed, it passes through done, which stores the window position. The function that
 * shows it may be called from any thread; the dialog itself is created and run on the
 * application's thread.
 */
#include "gedcom/ui/EncodingAbfragen.h"

#include "core/PostedCalls.h"
#include "core/TextEntries.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/LoadSignals.h"
#include "i18n/LanguageTable.h"
#include "preferences/ui/WindowGeometry.h"
#include "preferences/WindowPlacement.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

QFont systemFont(int pointSize, bool bold = false) {
    QFont font;
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QRect& geometry, const QFont& font, int entry) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setText(kvr::languageTable().LanguageString(entry));
    return label;
}

} // namespace

EncodingAbfragen::EncodingAbfragen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("EncodingAbfragen"));
    // The dialog is deleted once it has closed. The QPointer in EncodingAbfragenInstance then
    // turns null, so the next question starts with a new dialog whose answered is false.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(kWidth, kHeight);

    StaticText1 =
        makeLabel(this, {20, 14, 384, 20}, systemFont(13, true), kvr::entry::kCharsetNotRecognised);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText2 = makeLabel(this, {38, 46, 362, 20}, systemFont(11), kvr::entry::kChooseCharset);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));

    PopupMenu1 = new QComboBox(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setGeometry(110, 78, 219, 20);
    PopupMenu1->setFont(systemFont(13));
    PopupMenu1->addItems(kvr::encodingQuestionNames());
    PopupMenu1->setCurrentIndex(kvr::kPreselectedEncodingRow);

    PushButton2 = new QPushButton(kvr::languageTable().LanguageString(kvr::entry::kCancel), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(180, 121, 110, 22);
    PushButton2->setFont(systemFont(13));
    // Otherwise Enter would press this button while it has the focus, instead of the default
    // button.
    PushButton2->setAutoDefault(false);

    PushButton1 = new QPushButton(kvr::languageTable().LanguageString(kvr::entry::kOk), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(320, 121, 80, 22);
    PushButton1->setFont(systemFont(13));
    PushButton1->setDefault(true);

    // Needs all controls in place, as it moves them, and must come before placeAgainst, which
    // keeps the size found here.
    fitLabelsToTexts();

    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, PopupMenu1);

    connect(PushButton1, &QPushButton::clicked, this, &EncodingAbfragen::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &EncodingAbfragen::PushButton2_Action);

    // A first position only; EncodingAbfragenZeigen places the dialog again against its own
    // reference. The height is 0 because placement does not use it.
    const kvr::WindowRect mainWindow = kvr::windowSlot(kvr::WindowSlot::MainWindow);
    placeAgainst({int(mainWindow.left), int(mainWindow.top), int(mainWindow.width), 0});
}

// The left edge is truncated after the sum: a reference at left 0 and 401 wide gives -9.5 and so
// -9. One at left 100, top 50 and 1000 wide gives the corner 390, 70.
QPoint EncodingAbfragen::placement(const QRect& reference) {
    const double left = reference.left() + (reference.width() - kWidth) / 2.0;
    return {int(std::trunc(left)), reference.top() + 20};
}

void EncodingAbfragen::placeAgainst(const QRect& reference) {
    setGeometry(QRect(placement(reference), size()));
}

void EncodingAbfragen::fitLabelsToTexts() {
    // A text too long for its label's line wraps; the label grows by the lines it needs and
    // pushes what stands below it down.
    int taller = 0;
    // The labels are taken from top to bottom, so the second is first moved by what the first has
    // grown.
    for (QLabel* label : {StaticText1, StaticText2}) {
        label->move(label->x(), label->y() + taller);
        if (QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width())
            continue;
        label->setWordWrap(true);
        // Wrapping has to be on before the height is asked for, as the number of lines depends on
        // it; max keeps a label from shrinking. A label 20 high that needs 32 adds 12, which moves
        // the menu from 78 to 90 and makes the dialog 175 high instead of 163.
        const int grown = std::max(0, label->heightForWidth(label->width()) - label->height());
        label->resize(label->width(), label->height() + grown);
        taller += grown;
    }
    for (QWidget* below : std::initializer_list<QWidget*>{PopupMenu1, PushButton2, PushButton1})
        below->move(below->x(), below->y() + taller);
    setFixedSize(kWidth, kHeight + taller);
}

void EncodingAbfragen::PushButton1_Action() {
    const QString name = PopupMenu1->currentText();
    // An empty name stands for ANSEL, for which textDecoder has no decoder.
    kvr::loadSignals().GewaehlteKodierung =
        name.compare(kvr::kEncodingAnsel, Qt::CaseInsensitive) == 0 ? QString() : name;
    answered = true;
    accept();
}

void EncodingAbfragen::PushButton2_Action() {
    kvr::loadSignals().EncodingAbfrageAbbruch = true;
    answered = true;
    // Calls the base directly, as the cancel mark and answered are already set; the base still
    // ends in this class's done.
    QDialog::reject();
}

void EncodingAbfragen::reject() {
    // Reached through the close box (Esc never gets here): closing means cancel.
    if (!answered) {
        kvr::loadSignals().EncodingAbfrageAbbruch = true;
        answered = true;
    }
    QDialog::reject();
}

// The accept and reject of QDialog both end here, so the position is stored for each answer, while
// the window still stands where the user left it.
void EncodingAbfragen::done(int result) {
    kvr::storeWindowPosition(*this, Fensternummer);
    QDialog::done(result);
}

void EncodingAbfragen::keyPressEvent(QKeyEvent* event) {
    // Taking the key here keeps it from QDialog, which would close the dialog on Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The dialog has no parent, so its deletion on closing is what frees it. While it is open, further
// calls return the same one.
EncodingAbfragen* EncodingAbfragenInstance() {
    static QPointer<EncodingAbfragen> instance;
    if (!instance)
        instance = new EncodingAbfragen;
    return instance;
}

void EncodingAbfragenZeigen(const QRect& reference) {
    // The rectangle is captured by value, so the call holds its own copy when it runs on another
    // thread.
    auto show = [reference] {
        EncodingAbfragen* dialog = EncodingAbfragenInstance();
        dialog->placeAgainst(reference);
        dialog->exec();
    };
    // Without an application no window can be shown, so the question counts as cancelled. The
    // application's own thread runs the dialog directly, since it cannot wait for itself.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        kvr::loadSignals().EncodingAbfrageAbbruch = true;
    else if (QThread::currentThread() == app->thread())
        show();
    else
        kvr::runOnApplicationWaiting(show);
}
