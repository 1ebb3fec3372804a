/*
 * Handles lines that may have nothing below them, and tests the value of a _UID line. The two leaf
 * checks share passBelowLeaf and give it a handler that accepts no child; reportBelowLeaf words
 * the message. UIDCheck stands apart: it recomputes the checksum at the end of the value and adds
 * notes, not errors.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/TextEntries.h"

namespace {

constexpr qsizetype kUidLengthChars = 36;

const QString kUidSource = QStringLiteral("_UID");
const QString kUidLabel = QStringLiteral("UIDCheck");

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

/// Value of a pair of characters read as a hexadecimal number as far as its leading characters
/// are hexadecimal digits.
int pairValue(QChar first, QChar second) {
    const int high = hexDigit(first);
    if (high < 0)
        return 0;
    // A bad second character leaves the first digit's value alone: "1G" gives 1, while "1F" gives
    // 31.
    const int low = hexDigit(second);
    return low < 0 ? high : high * 16 + low;
}

// The empty result means that no line below the leaf was taken.
std::optional<qint64> takesNoChild(qint64) {
    return std::nullopt;
}

} // namespace

qint64 GEDCOMStrukturen::CheckNoSubStructure(const QString& context, qint64 level,
                                             const QString& tag, qint64 index) try {
    return passBelowLeaf(level, index, context, tag, false, takesNoChild);
} catch (...) {
    reportFailure(kUidLabel);
    return 0;
}

qint64 GEDCOMStrukturen::CheckBelowLeaf(qint64 leafLevel, qint64 leaf, const QString& context) try {
    return passBelowLeaf(leafLevel, leaf, context, tagAt(leaf), true, takesNoChild);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckBelowLeaf"));
    return 0;
}

void GEDCOMStrukturen::reportBelowLeaf(const QString& context, qint64 leaf, QStringView tag) {
    // The message copies the tag's text: a view on the line's characters serves.
    addMessage(context, kError, leaf, kvr::entry::kTagAllowsNoSubstructure,
               QString::fromRawData(tag.data(), tag.size()));
}

void GEDCOMStrukturen::UIDCheck(const QString& uid, qint64 index) try {
    // The return also protects the loop below, which reads characters 0 to 31 without a further
    // length test.
    if (uid.size() != kUidLengthChars) {
        addMessage(kUidSource, kNote, index, kvr::entry::kUidLengthWrong);
        return;
    }
    unsigned s1 = 0;
    unsigned s2 = 0;
    // The first 32 characters are 16 pairs; s1 sums them and s2 sums the running values of s1. If
    // each pair is "01", s1 ends at 16 and s2 at 136, so the last four characters must be "1088".
    for (int j = 0; j < 16; ++j) {
        s1 += unsigned(pairValue(uid[2 * j], uid[2 * j + 1]));
        s2 += s1;
    }
    const QString expected = QStringLiteral("%1%2")
                                 .arg(s1 % 256, 2, 16, QLatin1Char('0'))
                                 .arg(s2 % 256, 2, 16, QLatin1Char('0'));
    if (QStringView(uid).right(4).compare(expected, Qt::CaseInsensitive) != 0)
        addMessage(kUidSource, kNote, index, kvr::entry::kUidChecksumWrong);
} catch (...) {
    reportFailure(kUidLabel);
}
