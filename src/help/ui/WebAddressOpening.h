#pragma once

#include <QString>

namespace kvr::help {

/// Opens address with the system's handler for web addresses when it is an openable http or
/// https address; anything else opens nothing. Whether it was handed to the system.
bool openWebAddress(const QString& address);

} // namespace kvr::help
