/*
 * Puts Qt widgets behind the LanguageUi calls and hands the object over through setLanguageUi.
 * Both modal calls check programEnding() first, so no dialog opens once the end has begun.
 * askUpdate recognises the answer by the object name that makeUpdateQuestion gave the action
 * button, so that name must stay the same in both.
 */
#include "i18n/ui/LanguageDialogs.h"

#include "core/EndSignals.h"
#include "core/ProgramEnd.h"
#include "core/ui/PlainText.h"
#include "i18n/ui/InterfaceStage.h"
#include "i18n/ui/Sprachwahl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>

namespace kvr::i18n {

std::unique_ptr<QMessageBox> makeUpdateQuestion(const UpdateQuestion& question, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Warning);
    kvr::ui::setPlainTexts(*box, question.message, question.explanation);
    QPushButton* action = box->addButton(question.action, QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(question.cancel, QMessageBox::RejectRole);
    action->setObjectName(QStringLiteral("ActionButton"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    box->setDefaultButton(action);
    box->setEscapeButton(cancel);
    return box;
}

// Once the program's end has begun nobody is left to answer: neither shows, and the end's
// closing of the windows closes the chooser; the question closes at an end signal.
void WidgetLanguageUi::showChooser() {
    if (!kvr::programEnding())
        SprachwahlInstance()->exec();
}

bool WidgetLanguageUi::askUpdate(const UpdateQuestion& question) {
    if (kvr::programEnding())
        return false;
    const auto box = makeUpdateQuestion(question, QApplication::activeWindow());
    const QMetaObject::Connection ending =
        kvr::whenEndSignalled(box.get(), [box = box.get()] { box->reject(); });
    // Declared after box and so run before box is destroyed: the callback above holds a raw
    // pointer to it.
    const auto forget = qScopeGuard([ending] { QObject::disconnect(ending); });
    box->exec();
    // No button was clicked when reject() ended the box at an end signal; that counts as a no.
    return box->clickedButton() != nullptr &&
           box->clickedButton()->objectName() == QLatin1String("ActionButton");
}

void WidgetLanguageUi::applyInterface() {
    applyLanguageToInterface();
}

// Asks for the keys held down now, not those of the last event handled.
bool WidgetLanguageUi::controlKeyHeld() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void installLanguageUi() {
    setLanguageUi(std::make_shared<WidgetLanguageUi>());
}

} // namespace kvr::i18n
