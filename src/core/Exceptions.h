#pragma once

#include <QString>

#include <stdexcept>

// Exceptions of the program's own routines; the error report names them by their class.
namespace kvr {

/// An index outside the bounds of an array or table.
class OutOfBoundsException : public std::out_of_range {
public:
    explicit OutOfBoundsException(const QString& message)
        : std::out_of_range(message.toStdString()) {}
};

/// A file or stream that could not be opened, read or written.
class IOException : public std::runtime_error {
public:
    explicit IOException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace kvr
