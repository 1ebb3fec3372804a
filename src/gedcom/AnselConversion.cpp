/*
 * Turns ANSEL bytes into UTF-16 text through one flat lookup table. ANSELToUTF8 answers empty
 * input itself and hands the rest to convert, which stores progress after each block and looks at
 * the abort signal before it. An abort returns the text converted so far, while an exception
 * returns an empty text with Failed.
 */
#include "gedcom/AnselConversion.h"

#include "core/Beep.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "gedcom/AnselTables.h"
#include "gedcom/LoadSignals.h"
#include "i18n/LanguageTable.h"

#include <new>

namespace VariablenUndMethoden {

namespace {

constexpr qsizetype kProgressBlock = 64 * 1024;
constexpr unsigned char kFirstMark = 0xE0;

void publish(std::atomic<int>* progress, qsizetype consumed, qsizetype total) {
    if (progress)
        progress->store(int(consumed * kAnselProgressScale / total), std::memory_order_relaxed);
}

AnselResult convert(QByteArrayView input, std::atomic<int>* progress) {
    const qsizetype n = input.size();
    QString out;
    try {
        out.resize(n); // at most one character per byte
    } catch (const std::bad_alloc&) {
        kvr::Beep();
        Hinweis(kvr::languageTable().LanguageString(kvr::entry::kOutOfMemory));
        return {{}, AnselStatus::Failed};
    }
    const kvr::ansel::FlatTable& table = kvr::ansel::toUnicode();
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    qsizetype written = 0;
    qsizetype pos = 0;
    publish(progress, 0, n);
    while (pos < n) {
        if (kvr::loadSignals().EinlesenAbbrechen.load(std::memory_order_relaxed)) {
            out.truncate(written);
            return {std::move(out), AnselStatus::Aborted};
        }
        const qsizetype blockEnd = qMin(n, pos + kProgressBlock);
        while (pos < blockEnd) {
            const unsigned char first = bytes[pos++];
            // As the last byte of the input a mark has no partner and is looked up alone, which
            // also keeps the next read within bounds.
            if (first < kFirstMark || pos == n) {
                const char16_t hit = table[first];
                dst[written++] = hit ? hit : first;
                continue;
            }
            // The pair may reach one byte past blockEnd; the next block goes on from pos, so no
            // pair is split.
            const unsigned char second = bytes[pos++];
            // Pairs start at entry 0xE000, clear of the single bytes: 0xE2 0x65 reads entry 226 *
            // 256 + 101 = 57957. Without an entry the mark is dropped and the second byte kept.
            const char16_t hit = table[first * 256 + second];
            dst[written++] = hit ? hit : second;
        }
        publish(progress, pos, n);
    }
    out.truncate(written);
    return {std::move(out), AnselStatus::Complete};
}

} // namespace

AnselResult ANSELToUTF8(QByteArrayView input, std::atomic<int>* progress) {
    // publish divides by the input size, so empty input must not reach convert.
    if (input.isEmpty())
        return {};
    try {
        return convert(input, progress);
    } catch (...) {
        kvr::reportCurrentException(QStringLiteral("VariablenUndMethoden/ANSELToUTF8"));
        return {{}, AnselStatus::Failed};
    }
}

} // namespace VariablenUndMethoden
