/*
 * Keeps the logo source in a function-local static, empty until set, and calls it at each request.
 */
#include "help/ui/ProgramLogo.h"

namespace kvr::help {

namespace {

std::function<QIcon()>& logoSource() {
    static std::function<QIcon()> source;
    return source;
}

} // namespace

void setProgramLogoSource(std::function<QIcon()> source) {
    logoSource() = std::move(source);
}

QIcon programLogo() {
    return logoSource() ? logoSource()() : QIcon();
}

} // namespace kvr::help
