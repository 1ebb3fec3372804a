#pragma once

#include "TestFiles.h"

#include <QString>
#include <QStringList>

namespace kvr::test {

/// Lines of a small fixture written with "\n" between the lines.
inline QStringList linesOf(const QString& text) {
    return text.split(u'\n');
}

} // namespace kvr::test
