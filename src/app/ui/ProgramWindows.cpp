#include "app/ui/ProgramWindows.h"

QWidget* InfoPersonInstance() {
    return nullptr;
}

QWidget* ConvertDialogInstance() {
    return nullptr;
}

QWidget* AboutWindowInstance() {
    return nullptr;
}

QWidget* AnonymisierenInstance() {
    return nullptr;
}
