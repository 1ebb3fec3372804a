#pragma once

#include <QString>
#include <QStringView>

namespace kvr {

/// A list joined into one text, tested as inList tests it: a value belongs when it occurs in the
/// text as a piece, ignoring case; the empty text belongs to no list. The text is folded once, so
/// an ASCII value is searched for without folding at each position.
class FoldedList {
public:
    /// The list is kept as a view: it must outlive the object (a literal).
    explicit FoldedList(QStringView list);
    bool contains(QStringView value) const;

private:
    QStringView list;
    QString folded;
};

} // namespace kvr
