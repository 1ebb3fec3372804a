/*
 * Provides no person details window, so callers open nothing.
 */
#include "app/ui/ProgramWindows.h"

QWidget* InfoPersonInstance() {
    return nullptr;
}
