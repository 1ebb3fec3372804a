#include "app/ui/ProgramWindows.h"

QWidget* PersonenlisteInstance() {
    return nullptr;
}

QWidget* InfoPersonInstance() {
    return nullptr;
}

QWidget* SuchfensterInstance() {
    return nullptr;
}

QWidget* infoInstance() {
    return nullptr;
}

QWidget* AboutWindowInstance() {
    return nullptr;
}

QWidget* EinstellungenInstance() {
    return nullptr;
}

QWidget* AnonymisierenInstance() {
    return nullptr;
}
