#include "core/ui/QuestionBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>

namespace kvr::ui {

std::optional<QString> askQuestion(std::unique_ptr<QMessageBox> box) {
    QWidget* parent = box->parentWidget();
    const QPointer<QWidget> window(parent ? parent->window() : nullptr);
    const QPointer<QMessageBox> alive(box.get());
    box->exec();
    if (!alive) {
        // Deleted as a child of its window: nothing is left to delete.
        static_cast<void>(box.release());
        return std::nullopt;
    }
    if (parent && !window)
        return std::nullopt;
    const QAbstractButton* clicked = box->clickedButton();
    return clicked ? clicked->objectName() : QString();
}

} // namespace kvr::ui
