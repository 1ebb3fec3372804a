#include "analysis/results/EditsAllOrNone.h"

#include "core/ResourceShortage.h"
#include "gedcom/Document.h"

namespace kvr {

bool editAllOrNone(Document& document, const std::function<void()>& edits) {
    const ShortageWatch shortages;
    try {
        Document::EditBatch batch(document);
        edits();
        if (!shortages.toldSince()) {
            // The outline and the index follow the edits, or, short of memory, the edits go back.
            batch.finish();
            return true;
        }
        batch.discard();
    } catch (...) {
        // The batch has put the lines back by now.
        rethrowAsEditShortage();
    }
    return false;
}

} // namespace kvr
