#include "gedcom/Datensatz.h"

#include <algorithm>
#include <limits>

namespace {

/// A summary's texts together stay below this length, so that their ends fit their type; a
/// longer field is cut.
constexpr qsizetype kMaximumLength = std::numeric_limits<quint32>::max();

} // namespace

Datensatz::Datensatz(const Texts& texts) {
    qsizetype length = 0;
    for (const QStringView text : texts)
        length = std::min(kMaximumLength, length + text.size());
    texts_.reserve(length);
    for (int field = 0; field < kFieldCount; ++field) {
        const qsizetype room = kMaximumLength - texts_.size();
        texts_.append(
            texts[std::size_t(field)].first(std::min(room, texts[std::size_t(field)].size())));
        ends_[std::size_t(field)] = quint32(texts_.size());
    }
}

QStringView Datensatz::text(Field field) const {
    const std::size_t k = std::size_t(field);
    const qsizetype begin = k == 0 ? 0 : ends_[k - 1];
    return QStringView(texts_).sliced(begin, qsizetype(ends_[k]) - begin);
}

void Datensatz::setText(Field field, QStringView text) {
    Texts texts;
    for (int k = 0; k < kFieldCount; ++k)
        texts[std::size_t(k)] = this->text(Field(k));
    texts[std::size_t(field)] = text;
    // The new summary is built before this one's texts go, which the views point into.
    Datensatz changed(texts);
    texts_ = std::move(changed.texts_);
    ends_ = changed.ends_;
}
