#pragma once

#include <QWidget>

/// The open help window on regular expressions, or a new one, not yet shown.
QWidget* RegExHinweiseInstance();
