#pragma once

#include "i18n/LanguageUi.h"

#include <QMessageBox>

#include <memory>

class QWidget;

namespace kvr::i18n {

/// The question whether to replace an outdated language file: caution icon, the action and
/// the cancel button, message and explanation, all as plain text.
std::unique_ptr<QMessageBox> makeUpdateQuestion(const UpdateQuestion& question,
                                                QWidget* parent = nullptr);

/// The dialogs behind loading a language: the chooser, the update question and the
/// relabelling of the running interface.
class WidgetLanguageUi : public LanguageUi {
public:
    void showChooser() override;
    bool askUpdate(const UpdateQuestion& question) override;
    void applyInterface() override;
    bool controlKeyHeld() override;
};

/// Installs WidgetLanguageUi for the language loader.
void installLanguageUi();

} // namespace kvr::i18n
