#pragma once

#include "core/ErrorKinds.h"

#include <QString>

#include <stdexcept>

// Exceptions of the program's own routines besides the error kinds of core/ErrorKinds.h.
namespace kvr {

/// A file or stream that could not be opened, read or written.
class IOException : public std::runtime_error {
public:
    explicit IOException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace kvr
