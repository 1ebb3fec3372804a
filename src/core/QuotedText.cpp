/*
 * Shortens long file texts for messages.
 */
#include "core/QuotedText.h"

namespace kvr {

QString quoteFileText(QStringView text) {
    if (text.size() <= kMaxQuotedCharacters)
        return text.toString();
    qsizetype kept = kMaxQuotedCharacters;
    // With 301 units or more, text[kept] exists; a pair at indexes 299 and 300 leaves 299.
    if (text[kept - 1].isHighSurrogate() && text[kept].isLowSurrogate())
        --kept;
    QString quoted = text.left(kept).toString();
    quoted += QChar(0x2026);
    return quoted;
}

} // namespace kvr
