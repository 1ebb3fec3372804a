#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextHelpers.h"

#include <array>

using kvr::EqualsNoCase;

namespace {

constexpr qsizetype kOnlyOnce = 237;
constexpr qsizetype kPhoneticTypeRepeated = 248;
constexpr qsizetype kRomanisedTypeRepeated = 249;
constexpr qsizetype kPhoneticTypeMissing = 276;
constexpr qsizetype kRomanisedTypeMissing = 277;
constexpr qsizetype kTagWithBadCharacters = 579;
constexpr qsizetype kPiecesRepeated = 585;
constexpr qsizetype kPiecesRepeatedBelow = 586;

/// A tag below NAME that occurs in this text opens a block of name pieces.
constexpr QStringView kPiecesList = u"NPFX,GIVN,NICK,SPFX,SURN,NSFX,NOTE,SOUR";
/// The pieces that may occur once in a block.
constexpr std::array<QStringView, 6> kPieces{u"NPFX", u"GIVN", u"NICK", u"SPFX", u"SURN", u"NSFX"};

/// The text after the tag: the line's second field when split at the tag, trimmed.
QString textAfterTag(QStringView line, QStringView tag) {
    return kvr::Trim(kvr::NthFieldView(line, tag, 2));
}

} // namespace

qint64 GEDCOMStrukturen::CheckPersonalNameStructure(qint64 level, qint64 index,
                                                    const QString& context) try {
    kvr::AtMostOnce types;
    kvr::AtMostOnce callNames;
    kvr::AtMostOnce blocks;

    // A block of pieces at i below a line at blockLevel. Returns the block's last line, or
    // the fallback's result when no block begins there (nothing is counted then); kWalkFailed
    // when a sub-check failed.
    const auto pieces = [&](qint64 blockLevel, qint64 i, kvr::AtMostOnce& count, qint64 reportLevel,
                            qsizetype entry, const QString& var1) -> qint64 {
        const qint64 end = CheckPersonalNamePieces(blockLevel, i, context);
        if (end == i - 1) {
            const qint64 passed = CheckForIndividualTag(reportLevel, i, context);
            return passed < i ? kWalkFailed : passed;
        }
        if (end < i)
            return kWalkFailed;
        if (count.repeats())
            addMessage(context, kError, clampedLine(end), entry, var1);
        return end;
    };

    // The FONE or ROMN line at at: its TYPE lines and blocks of pieces, then the TYPE rule.
    const auto variation = [&](qint64 at, bool phonetic) -> qint64 {
        const QString variationTag = tagAt(at).toString();
        bool typed = false;
        kvr::AtMostOnce variationBlocks;
        qint64 i = at;
        while (true) {
            ++i;
            if (i > lastIndex() || stopRequested()) {
                i = pastEnd();
                break;
            }
            if (levelAt(i) != level + 2) {
                --i;
                break;
            }
            if (EqualsNoCase(tagAt(i), u"TYPE")) {
                if (typed)
                    addMessage(context, kError, i,
                               phonetic ? kPhoneticTypeRepeated : kRomanisedTypeRepeated);
                typed = true;
                continue;
            }
            i = pieces(level + 1, i, variationBlocks, level + 2, kPiecesRepeatedBelow,
                       variationTag);
            if (i == kWalkFailed)
                return kWalkFailed;
        }
        if (!typed)
            addMessage(context, kError, index,
                       phonetic ? kPhoneticTypeMissing : kRomanisedTypeMissing);
        return i;
    };

    qint64 i = index;
    while (true) {
        ++i;
        if (i > lastIndex() || stopRequested())
            return pastEnd();
        const qint64 lineLevel = levelAt(i);
        if (lineLevel <= level)
            return i - 1;
        if (!kvr::isChildLevel(lineLevel, level))
            continue;
        const QStringView tag = tagAt(i);
        qint64 end = i;
        if (GEDCOM551 && EqualsNoCase(tag, u"TYPE")) {
            if (types.repeats())
                addMessage(context, kError, i, kOnlyOnce, tag.toString());
        } else if (GEDCOM551 && EqualsNoCase(tag, u"FONE")) {
            end = variation(i, true);
        } else if (GEDCOM551 && EqualsNoCase(tag, u"ROMN")) {
            end = variation(i, false);
        } else if (GEDCOM_L_Release > 0 && GEDCOM551 && EqualsNoCase(tag, u"_RUFNAME")) {
            if (callNames.repeats())
                addMessage(context, kError, i, kOnlyOnce, tag.toString());
            else
                LastRufname = textAfterTag(lineAt(i), tag);
        } else if (kvr::inList(kPiecesList, tag)) {
            end = pieces(level, i, blocks, level + 1, kPiecesRepeated, QString());
        } else {
            end = CheckForIndividualTag(level + 1, i, context);
        }
        if (end < i)
            return 0;
        i = end;
    }
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckPersonalNameStructure"));
    return 0;
}

qint64 GEDCOMStrukturen::CheckPersonalNamePieces(qint64 level, qint64 index,
                                                 const QString& context) try {
    std::array<kvr::AtMostOnce, kPieces.size()> counts{};
    qint64 i = index;
    while (true) {
        if (i > lastIndex() || stopRequested())
            return pastEnd();
        if (!kvr::isChildLevel(levelAt(i), level))
            return i - 1;
        const QStringView tag = tagAt(i);
        qsizetype piece = 0;
        while (piece < qsizetype(kPieces.size()) && !EqualsNoCase(tag, kPieces[piece]))
            ++piece;
        if (piece < qsizetype(kPieces.size())) {
            if (counts[piece].repeats())
                addMessage(context, kError, i, kOnlyOnce, tag.toString());
            else if (kPieces[piece] == u"GIVN")
                LastGivn = textAfterTag(lineAt(i), tag);
        } else if (EqualsNoCase(tag, u"NOTE") || EqualsNoCase(tag, u"SOUR")) {
            const qint64 end = EqualsNoCase(tag, u"NOTE")
                                   ? CheckNoteStructure(level + 1, i, context)
                                   : CheckSourceCitationStructure(level + 1, i, context, true);
            if (end < i)
                return 0;
            i = end;
        } else if (tag.startsWith(u'_')) {
            if (kvr::countBadTagCharacters(tag) > 0)
                addMessage(context, kError, i, kTagWithBadCharacters, tag.toString());
            i = passOverDeeper(level + 1, i);
        } else {
            return i - 1;
        }
        ++i;
    }
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckPersonalNamePieces"));
    return 0;
}
