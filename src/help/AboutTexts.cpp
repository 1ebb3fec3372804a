/*
 * Joins the header's constants with a date field or a scheme for the about window.
 */
#include "help/AboutTexts.h"

#include "core/TextHelpers.h"

namespace kvr::help {

QString authorLine(QStringView longDate) {
    return kAuthorName.toString() + u' ' + Trim(NthFieldView(longDate, u",", 2));
}

QString thankedAddress() {
    return QStringLiteral("https://") + kThankedHost.toString();
}

} // namespace kvr::help
