#include "i18n/ui/LanguageDialogs.h"

#include "core/ui/PlainText.h"
#include "i18n/ui/InterfaceStage.h"
#include "i18n/ui/Sprachwahl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>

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

void WidgetLanguageUi::showChooser() {
    SprachwahlInstance()->exec();
}

bool WidgetLanguageUi::askUpdate(const UpdateQuestion& question) {
    const auto box = makeUpdateQuestion(question, QApplication::activeWindow());
    box->exec();
    return box->clickedButton() != nullptr &&
           box->clickedButton()->objectName() == QLatin1String("ActionButton");
}

void WidgetLanguageUi::applyInterface() {
    applyLanguageToInterface();
}

bool WidgetLanguageUi::controlKeyHeld() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void installLanguageUi() {
    setLanguageUi(std::make_shared<WidgetLanguageUi>());
}

} // namespace kvr::i18n
