#include "app/ui/ProgramWindows.h"

QWidget* PersonenlisteInstance() {
    return nullptr;
}

QWidget* InfoPersonInstance() {
    return nullptr;
}

QWidget* ConvertDialogInstance() {
    return nullptr;
}

QWidget* AnonymisierenInstance() {
    return nullptr;
}
