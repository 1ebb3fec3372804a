#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

// The kinds of run-time error the error report tells apart. Every kind derives from
// RuntimeException, except OutOfBoundsException, which is a std::out_of_range, and
// RegExSearchPatternException, which derives from RegExException.
namespace kvr {

class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const QString& message = QString())
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

#define KVR_ERROR_KIND(Name, Base)                                                                 \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

KVR_ERROR_KIND(TypeMismatchException, RuntimeException)
KVR_ERROR_KIND(NilObjectException, RuntimeException)
KVR_ERROR_KIND(IllegalCastException, RuntimeException)
KVR_ERROR_KIND(KeyNotFoundException, RuntimeException)

class OutOfBoundsException : public std::out_of_range {
public:
    explicit OutOfBoundsException(const QString& message = QString())
        : std::out_of_range(message.toStdString()) {}
};

KVR_ERROR_KIND(OutOfMemoryException, RuntimeException)
KVR_ERROR_KIND(RegExException, RuntimeException)
KVR_ERROR_KIND(ShellNotRunningException, RuntimeException)
KVR_ERROR_KIND(StackOverflowException, RuntimeException)
KVR_ERROR_KIND(UnsupportedFormatException, RuntimeException)
KVR_ERROR_KIND(FunctionNotFoundException, RuntimeException)
KVR_ERROR_KIND(InvalidParentException, RuntimeException)
KVR_ERROR_KIND(KeychainException, RuntimeException)
KVR_ERROR_KIND(RegExSearchPatternException, RegExException)
KVR_ERROR_KIND(RegistryAccessErrorException, RuntimeException)
KVR_ERROR_KIND(ServiceNotAvailableException, RuntimeException)
KVR_ERROR_KIND(ShellNotAvailableException, RuntimeException)
KVR_ERROR_KIND(SpotlightException, RuntimeException)
KVR_ERROR_KIND(ThreadAlreadyRunningException, RuntimeException)

#undef KVR_ERROR_KIND

/// Name of the error's kind as the report writes it: the kinds are tested in their fixed order
/// and the last match decides; std::out_of_range, std::bad_alloc and std::bad_cast count as
/// OutOfBounds, OutOfMemory and IllegalCast. "unkown error" for any other error or none.
QString errorKindName(const std::exception_ptr& error);

/// Code name of an error raised inside the error report itself; otherWord is the name used for
/// a kind without a code of its own.
QString failureCodeName(const std::exception_ptr& error, const QString& otherWord);

/// The message of an error: what() of a standard exception, else empty.
QString errorMessage(const std::exception_ptr& error);

} // namespace kvr
