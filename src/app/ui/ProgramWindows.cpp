#include "app/ui/ProgramWindows.h"

QWidget* PersonenlisteInstance() {
    return nullptr;
}

QWidget* InfoPersonInstance() {
    return nullptr;
}
