#include "app/ui/ProgramWindows.h"

QWidget* PersonenlisteInstance() {
    return nullptr;
}

QWidget* InfoPersonInstance() {
    return nullptr;
}

QWidget* AboutWindowInstance() {
    return nullptr;
}
