#pragma once

#include "gedcom/LineForm.h"

#include <QStringView>

// A lone line of a test's fixture read by the one rule of a line's form, for the tests that hand
// a walker its first line's level and tag.
namespace kvr::test {

/// The level of a line read on its own.
inline qint64 levelOfLine(QStringView line) {
    return readLineForm(line).level;
}

/// The tag field of a line read on its own.
inline QStringView tagOfLine(QStringView line) {
    return tagFieldOf(line);
}

/// The text after the tag field and one blank; null when no blank follows the tag field.
inline QStringView restOfLine(QStringView line) {
    const LineForm form = readLineForm(line);
    return form.hasRest ? line.sliced(form.tagStart + form.tagLength + 1) : QStringView();
}

} // namespace kvr::test
