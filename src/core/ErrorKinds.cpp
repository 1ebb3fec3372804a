/*
 * Turns a caught exception, held as a std::exception_ptr, into the texts the error report writes.
 * Two constant tables pair a text with a test function, and each test rethrows the exception so
 * that a catch clause decides its type. errorKindName walks the whole first table, while
 * failureCodeName stops at the first hit in the shorter second one. errorMessage asks the
 * exception itself for its text.
 */
#include "core/ErrorKinds.h"

#include <new>
#include <typeinfo>

namespace kvr {

namespace {

/// Whether the error is of kind T (T itself or derived from it).
template <typename T> bool isKind(const std::exception_ptr& error) {
    try {
        // The type behind an exception_ptr shows only by rethrowing it. The pointer must not be
        // null, since rethrowing null is undefined; both name functions test for that before they
        // use a table.
        std::rethrow_exception(error);
    } catch (const T&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Lets a library exception count as the matching kind although it does not derive from T: a failed
// new throws std::bad_alloc, which isKind<OutOfMemoryException> alone would miss.
template <typename T, typename Standard> bool isKindOr(const std::exception_ptr& error) {
    return isKind<T>(error) || isKind<Standard>(error);
}

using KindTest = bool (*)(const std::exception_ptr&);

struct Kind {
    const char* name;
    KindTest test;
};

// The order of testing is fixed; for the names the last match decides.
const Kind kinds[] = {
    {"TypeMismatchException", &isKind<TypeMismatchException>},
    {"NilObjectException", &isKind<NilObjectException>},
    {"IllegalCastException", &isKindOr<IllegalCastException, std::bad_cast>},
    {"KeyNotFoundException", &isKind<KeyNotFoundException>},
    {"OutOfBoundsException", &isKindOr<OutOfBoundsException, std::out_of_range>},
    {"OutOfMemoryException", &isKindOr<OutOfMemoryException, std::bad_alloc>},
    {"RegExException", &isKind<RegExException>},
    {"ShellNotRunningException", &isKind<ShellNotRunningException>},
    {"StackOverflowException", &isKind<StackOverflowException>},
    {"UnsupportedFormatException", &isKind<UnsupportedFormatException>},
    {"FunctionNotFoundException", &isKind<FunctionNotFoundException>},
    {"InvalidParentException", &isKind<InvalidParentException>},
    {"KeychainException", &isKind<KeychainException>},
    {"RegExSearchPatternException", &isKind<RegExSearchPatternException>},
    {"RegistryAccessErrorException", &isKind<RegistryAccessErrorException>},
    {"ServiceNotAvailableException", &isKind<ServiceNotAvailableException>},
    {"ShellNotAvailableException", &isKind<ShellNotAvailableException>},
    {"SpotlightException", &isKind<SpotlightException>},
    {"ThreadAlreadyRunningException", &isKind<ThreadAlreadyRunningException>},
};

// For the failure codes the first match decides.
const Kind failureCodes[] = {
    {"TypeMismatchException (1)", &isKind<TypeMismatchException>},
    {"NilObjectException (2)", &isKind<NilObjectException>},
    {"IllegalCastException (3)", &isKindOr<IllegalCastException, std::bad_cast>},
    {"KeyNotFoundException (4)", &isKind<KeyNotFoundException>},
    {"OutOfBoundsException (5)", &isKindOr<OutOfBoundsException, std::out_of_range>},
    {"OutOfMemoryException (6)", &isKindOr<OutOfMemoryException, std::bad_alloc>},
    {"RegExException (7)", &isKind<RegExException>},
    {"ShellNotRunningException (9)", &isKind<ShellNotRunningException>},
    {"StackOverflowException (10)", &isKind<StackOverflowException>},
    {"UnsupportedFormatException (12)", &isKind<UnsupportedFormatException>},
};

} // namespace

QString errorKindName(const std::exception_ptr& error) {
    QString name = QStringLiteral("unkown error");
    if (!error)
        return name;
    // There is no break at a match, so a derived kind must stand below its base: a
    // RegExSearchPatternException first matches RegExException, then its own row replaces that
    // name. An IOException matches no row and keeps the default.
    for (const Kind& kind : kinds)
        if (kind.test(error))
            name = QLatin1String(kind.name);
    return name;
}

QString failureCodeName(const std::exception_ptr& error, const QString& otherWord) {
    // A kind without a row takes its base's code or 13: RegExSearchPatternException gives
    // "RegExException (7)", while KeychainException, like a null error, gives otherWord with 13.
    if (error)
        for (const Kind& code : failureCodes)
            if (code.test(error))
                return QLatin1String(code.name);
    return otherWord + QStringLiteral(" (13)");
}

QString errorMessage(const std::exception_ptr& error) {
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // RuntimeException stores its message through toStdString, which encodes as UTF-8, so
        // decoding must use UTF-8 too.
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

} // namespace kvr
