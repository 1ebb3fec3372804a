#include "app/ui/ProgramWindows.h"

#include "views/ui/InfoPerson.h"

QWidget* InfoPersonInstance() {
    return InfoPerson::instance();
}
