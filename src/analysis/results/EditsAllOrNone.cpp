#include "analysis/results/EditsAllOrNone.h"

#include "core/ResourceShortage.h"
#include "gedcom/Document.h"

#include <QStringList>

#include <optional>

namespace kvr {

namespace {

/// The one range that a batch's edits announced.
struct EditedRange {
    qsizetype first = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};

} // namespace

bool editAllOrNone(Document& document, const std::function<void()>& edits) {
    // A copy of the lines shares their data: the snapshot copies no line.
    const LineStore before = document.lines();
    const bool changedBefore = document.ContentsChanged();
    const qint64 shortages = resourceShortageCount();
    std::optional<EditedRange> edited;
    const QMetaObject::Connection watch =
        QObject::connect(&document, &Document::linesReplaced,
                         [&edited](qsizetype first, qsizetype removed, qsizetype inserted) {
                             edited = EditedRange{first, removed, inserted};
                         });
    const auto restore = [&] {
        QObject::disconnect(watch);
        if (edited) {
            const LineStore old = before.mid(edited->first, edited->removed);
            document.replaceLines(edited->first, edited->inserted, old.toStringList());
        }
        document.setContentsChanged(changedBefore);
    };
    try {
        {
            const Document::EditBatch batch(document);
            edits();
        }
    } catch (...) {
        restore();
        throw;
    }
    if (resourceShortageCount() == shortages) {
        QObject::disconnect(watch);
        return true;
    }
    restore();
    return false;
}

} // namespace kvr
