/*
 * Gives the other windows the person details as a plain QWidget.
 */
#include "views/ui/InfoPerson.h"

QWidget* InfoPersonInstance() {
    return InfoPerson::instance();
}
