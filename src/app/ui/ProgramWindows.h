#pragma once

class QWidget;

// The windows the main window opens besides itself. Each accessor returns the open window or a
// new one, or null when the program has no such window; a caller then does nothing.

/// The person list, created hidden; null when the loaded file has no person.
QWidget* PersonenlisteInstance();
/// The person details.
QWidget* InfoPersonInstance();
/// Search and replace: the open search window, or a new one, created hidden (search/ui).
QWidget* SuchfensterInstance();
/// The header information of the loaded file.
QWidget* infoInstance();
/// The batch conversion of a folder of files.
QWidget* ConvertDialogInstance();
/// The settings.
QWidget* EinstellungenInstance();
/// The anonymisation of the loaded file.
QWidget* AnonymisierenInstance();
