// Free date text (the DATE values of files, decoded as opening a file does, so bytes that are
// not UTF-8 stay as lone surrogates) through the date sort key and the date converter of the
// repairs.

#include "FuzzTarget.h"

#include "analysis/results/GEDCOMDateConverter.h"
#include "gedcom/decoding/Utf8Decoder.h"
#include "views/DateSortKey.h"

using namespace kvr::fuzz;

namespace {

const GEDCOMDateConverter& converter() {
    static const GEDCOMDateConverter built = [] {
        GEDCOMDateConverter made;
        made.SetGEDCOMDateTranslations();
        return made;
    }();
    return built;
}

} // namespace

KVR_FUZZ_TARGET(fuzz_dates) {
    const QString text = kvr::decodeUtf8Lossless(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    VariablenUndMethoden::Sortierwert(text);
    converter().CreateGEDCOMDate(text);
}
