#include "views/ui/InfoPerson.h"

InfoPerson::InfoPerson(QWidget* parent) : QWidget(parent) {}

InfoPerson* InfoPerson::instance() {
    return nullptr;
}

void InfoPerson::Aufbauen(qint64) {}
