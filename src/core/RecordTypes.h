#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvr {

/// The one list of the record types the index knows, in the order of the record-type buttons:
/// X(enumerator, the type as its record line names it). RecordType, RowType, their names and
/// record-line marks are made from it; tables kept by type elsewhere are keyed by RecordType
/// (`byRecordType`, `eachRecordTypeOnce`), so a type may be inserted anywhere.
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

/// One entry of a table kept by record type.
template <typename Value> struct RecordTypeEntry {
    RecordType type;
    Value value;
};

/// The values of a table written as {type, value} pairs, placed by RecordType. Each record type
/// must stand once: a table that leaves one out or names one twice fails to compile where the
/// result is a constant.
template <typename Value, std::size_t N>
constexpr std::array<Value, kRecordTypeCount>
byRecordType(const RecordTypeEntry<Value> (&entries)[N]) {
    static_assert(N == std::size_t(kRecordTypeCount), "the table needs one entry per record type");
    std::array<Value, kRecordTypeCount> values{};
    std::array<bool, kRecordTypeCount> seen{};
    for (const RecordTypeEntry<Value>& entry : entries) {
        const auto at = std::size_t(entry.type);
        if (seen[at])
            throw "a record type stands twice in the table";
        seen[at] = true;
        values[at] = entry.value;
    }
    return values;
}

/// Whether the groups together hold every record type once.
template <std::size_t... N>
constexpr bool eachRecordTypeOnce(const std::array<RecordType, N>&... groups) {
    std::array<int, kRecordTypeCount> count{};
    (
        [&] {
            for (RecordType type : groups)
                ++count[std::size_t(type)];
        }(),
        ...);
    for (int n : count) {
        if (n != 1)
            return false;
    }
    return true;
}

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
