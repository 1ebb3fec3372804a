#include "core/ui/LanguageFlag.h"

namespace VariablenUndMethoden {

QIcon& SprachFlagge() {
    static QIcon flag;
    return flag;
}

} // namespace VariablenUndMethoden
