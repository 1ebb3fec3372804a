/*
 * Guards edits that need a real file: on false the user has already been told, so a caller just
 * stops.
 */
#include "gedcom/FileLinesCheck.h"

#include "core/Notice.h"
#include "core/TextEntries.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"

namespace kvr {

bool linesAreFileOrNotice(const Document& document) {
    if (document.ZeilenSindDatei())
        return true;
    VariablenUndMethoden::Hinweis(currentText(entry::kNoGedcomFile));
    return false;
}

} // namespace kvr
