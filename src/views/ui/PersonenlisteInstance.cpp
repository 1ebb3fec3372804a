/*
 * Hands out the person list as a plain QWidget pointer.
 */
#include "views/ui/Personenliste.h"

QWidget* PersonenlisteInstance() {
    return Personenliste::instance();
}
