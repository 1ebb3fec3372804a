#pragma once

#include "core/ErrorKinds.h"

#include <QtGlobal>

#include <memory>

// Checked access for code whose failure handling relies on an error: an index outside the
// range raises OutOfBoundsException, a missing object NilObjectException.
namespace kvr {

template <typename Container> decltype(auto) at(Container& container, qsizetype index) {
    if (index < 0 || index >= qsizetype(container.size()))
        throw OutOfBoundsException(QStringLiteral("Index %1 outside 0 to %2")
                                       .arg(index)
                                       .arg(qsizetype(container.size()) - 1));
    return container[index];
}

template <typename Pointer> decltype(auto) deref(const Pointer& pointer) {
    if (!pointer)
        throw NilObjectException(QStringLiteral("Object is Nil"));
    return *pointer;
}

} // namespace kvr
