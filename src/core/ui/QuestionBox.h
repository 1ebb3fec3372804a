#pragma once

#include <QString>

#include <memory>
#include <optional>

class QMessageBox;

namespace kvr::ui {

/// Shows box modally and returns the object name of the button that closed it, empty when no
/// button did. Nullopt when the box's window was deleted while it showed: the box went with it,
/// and the caller must not touch that window again.
std::optional<QString> askQuestion(std::unique_ptr<QMessageBox> box);

} // namespace kvr::ui
