#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kvr {

/// The one list of the record types the index knows, in the order of the record-type buttons:
/// X(enumerator, the type as its record line names it). RecordType, RowType, their names and
/// record-line marks are made from it; tables kept by type elsewhere are tied to its count.
#define KVR_RECORD_TYPES(X)                                                                        \
    X(FAM, u"FAM")                                                                                 \
    X(INDI, u"INDI")                                                                               \
    X(OBJE, u"OBJE")                                                                               \
    X(NOTE, u"NOTE")                                                                               \
    X(REPO, u"REPO")                                                                               \
    X(SOUR, u"SOUR")                                                                               \
    X(SUBM, u"SUBM")                                                                               \
    X(SUBN, u"SUBN")                                                                               \
    X(LOC, u"_LOC")

#define KVR_RECORD_TYPE_ENUMERATOR(name, tag) name,
#define KVR_RECORD_TYPE_TAG(name, tag) std::u16string_view(tag),

/// The indexed record types.
enum class RecordType : int { KVR_RECORD_TYPES(KVR_RECORD_TYPE_ENUMERATOR) };

/// "FAM", "INDI", … "_LOC", by RecordType.
inline constexpr std::array kRecordTypeTags{KVR_RECORD_TYPES(KVR_RECORD_TYPE_TAG)};
inline constexpr int kRecordTypeCount = int(kRecordTypeTags.size());

/// The type a row of the main list is coloured by: any other record (Other), the header, one of
/// the indexed types (in the order of RecordType), or no record row at or above the row
/// (NoRecordRow).
enum class RowType : std::uint8_t {
    Other,
    HEAD,
    KVR_RECORD_TYPES(KVR_RECORD_TYPE_ENUMERATOR) NoRecordRow
};

#undef KVR_RECORD_TYPE_TAG
#undef KVR_RECORD_TYPE_ENUMERATOR

/// The row type of a record type.
constexpr RowType rowTypeOf(RecordType type) {
    return RowType(int(RowType::HEAD) + 1 + int(type));
}

/// The row types that have colours of their own: the header and the indexed types.
inline constexpr int kColouredRowTypeCount = kRecordTypeCount + 1;

static_assert(int(RowType::NoRecordRow) == int(RowType::HEAD) + kColouredRowTypeCount);

} // namespace kvr
