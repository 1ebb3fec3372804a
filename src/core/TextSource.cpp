/*
 * Gives core code its text source through one atomic pointer, with a constant empty source as
 * fallback.
 */
#include "core/TextSource.h"

#include <atomic>

namespace kvr {

namespace {

class EmptyTextSource final : public TextSource {
public:
    QString LanguageString(qsizetype) const override { return {}; }
};

const EmptyTextSource emptySource;
std::atomic<const TextSource*> installed = nullptr;

} // namespace

void installTextSource(const TextSource* source) {
    // Pairs with the acquire load, so readers see the source fully built.
    installed.store(source, std::memory_order_release);
}

const TextSource& textSource() {
    const TextSource* source = installed.load(std::memory_order_acquire);
    return source ? *source : emptySource;
}

} // namespace kvr
