#pragma once

#include <QString>

namespace kvr::test {

/// Whether an entry of the run log contains label.
bool logHolds(const QString& label);

} // namespace kvr::test
