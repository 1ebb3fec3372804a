/*
 * Keeps one shared image, which callers can read or replace through the reference.
 */
#include "core/ui/LanguageFlag.h"

namespace VariablenUndMethoden {

QImage& SprachFlagge() {
    static QImage flag;
    return flag;
}

} // namespace VariablenUndMethoden
