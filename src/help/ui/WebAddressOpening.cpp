/*
 * Hands a web address to the desktop only after openableWebAddress has accepted it.
 */
#include "help/ui/WebAddressOpening.h"

#include "help/WebAddress.h"

#include <QDesktopServices>

namespace kvr::help {

bool openWebAddress(const QString& address) {
    const std::optional<QUrl> url = openableWebAddress(address);
    return url && QDesktopServices::openUrl(*url);
}

} // namespace kvr::help
