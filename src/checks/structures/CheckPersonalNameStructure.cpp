#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <array>
#include <optional>

using kvr::EqualsNoCase;

namespace {

/// The pieces that may occur once among the lines of a name or of one of its variations.
constexpr std::array<QStringView, 6> kPieces{u"NPFX", u"GIVN", u"NICK", u"SPFX", u"SURN", u"NSFX"};

/// The counts of the pieces of one name or variation, wherever they stand among its lines.
using PieceCounts = std::array<kvr::AtMostOnce, kPieces.size()>;

} // namespace

qint64 GEDCOMStrukturen::CheckPersonalNameStructure(qint64 level, qint64 index,
                                                    const QString& context) try {
    kvr::AtMostOnce types;
    kvr::AtMostOnce callNames;
    PieceCounts pieces{};

    // The piece, NOTE or SOUR line at i (at pieceLevel): its last line, or nothing when the tag
    // is none of them. The first GIVN of a name or variation goes to LastGivn.
    const auto piece = [&](qint64 i, QStringView tag, qint64 pieceLevel,
                           PieceCounts& counts) -> std::optional<qint64> {
        for (std::size_t p = 0; p < kPieces.size(); ++p) {
            if (!EqualsNoCase(tag, kPieces[p]))
                continue;
            if (counts[p].repeats())
                addMessage(context, kError, i, kvr::entry::kNameTagRepeated, tag.toString());
            else if (kPieces[p] == u"GIVN")
                LastGivn = kvr::Trim(restAt(i));
            return i;
        }
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(pieceLevel, i, context);
        if (EqualsNoCase(tag, u"SOUR"))
            return CheckSourceCitationStructure(pieceLevel, i, context, true);
        return std::nullopt;
    };

    // The FONE or ROMN line at at: its TYPE lines and pieces, then the TYPE rule.
    const auto variation = [&](qint64 at, bool phonetic) -> qint64 {
        bool typed = false;
        PieceCounts variationPieces{};
        const auto end = walkChildren(level + 1, at, context, [&](qint64 i, QStringView tag) {
            if (EqualsNoCase(tag, u"TYPE")) {
                if (typed)
                    addMessage(context, kError, i,
                               phonetic ? kvr::entry::kNamePhoneticTypeRepeated
                                        : kvr::entry::kNameRomanisedTypeRepeated);
                typed = true;
                return i;
            }
            if (const auto last = piece(i, tag, level + 2, variationPieces))
                return *last;
            return CheckForIndividualTag(level + 2, i, context);
        });
        if (!end)
            return kWalkFailed;
        if (!typed)
            addMessage(context, kError, index,
                       phonetic ? kvr::entry::kNamePhoneticTypeMissing
                                : kvr::entry::kNameRomanisedTypeMissing);
        return *end;
    };

    const auto handle = [&](qint64 i, QStringView tag) -> qint64 {
        if (GEDCOM551 && EqualsNoCase(tag, u"TYPE")) {
            if (types.repeats())
                addMessage(context, kError, i, kvr::entry::kNameTagRepeated, tag.toString());
            return i;
        }
        if (GEDCOM551 && EqualsNoCase(tag, u"FONE"))
            return variation(i, true);
        if (GEDCOM551 && EqualsNoCase(tag, u"ROMN"))
            return variation(i, false);
        if (GEDCOM_L_Release > 0 && GEDCOM551 && EqualsNoCase(tag, u"_RUFNAME")) {
            if (callNames.repeats())
                addMessage(context, kError, i, kvr::entry::kNameTagRepeated, tag.toString());
            else
                LastRufname = kvr::Trim(restAt(i));
            return i;
        }
        if (const auto last = piece(i, tag, level + 1, pieces))
            return *last;
        return CheckForIndividualTag(level + 1, i, context);
    };

    const auto end = walkChildren(level, index, context, handle);
    // A walk that ran out of lines gives the index after the last line.
    return end ? std::min(*end, pastEnd()) : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckPersonalNameStructure"));
    return 0;
}
