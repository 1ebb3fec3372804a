/*
 * Converts ANSEL bytes to UTF-16 by table lookup, one or two bytes per character, in one loop
 * compiled for two byte sources: the bytes as given, or with their line ends folded to CR as they
 * are taken. The loop works in blocks, looking at the load's abort flag before each and publishing
 * progress after it. One entry point reports failures and returns a status, the other lets
 * exceptions through to its caller.
 */
#include "gedcom/decoding/AnselConversion.h"

#include "core/Beep.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "gedcom/decoding/AnselTables.h"
#include "gedcom/decoding/ByteLines.h"
#include "gedcom/LoadSignals.h"
#include "i18n/LanguageTable.h"

#include <new>

namespace VariablenUndMethoden {

namespace {

constexpr qsizetype kProgressBlock = 64 * 1024;
constexpr unsigned char kFirstMark = 0xE0;

// total must not be 0; both entry points return early on empty input. 65536 bytes of 131072 give
// 5000.
void publish(std::atomic<int>* progress, qsizetype consumed, qsizetype total) {
    if (progress)
        progress->store(int(consumed * kAnselProgressScale / total), std::memory_order_relaxed);
}

/// The bytes as they are.
class PlainBytes {
public:
    explicit PlainBytes(QByteArrayView input)
        : bytes(reinterpret_cast<const unsigned char*>(input.data())), n(input.size()) {}
    bool atEnd() const { return pos == n; }
    unsigned char take() { return bytes[pos++]; }
    qsizetype consumed() const { return pos; }

private:
    const unsigned char* bytes;
    qsizetype n;
    qsizetype pos = 0;
};

/// The bytes with their line ends made one CR each on the way, by the one rule of line ends
/// (ByteLines.h): a run of line-end bytes gives as many CRs as it ends lines.
class NormalisedBytes {
public:
    explicit NormalisedBytes(QByteArrayView input)
        : bytes(reinterpret_cast<const unsigned char*>(input.data())), n(input.size()) {}
    // With the input used up, CRs can still be owed: after a final LF LF the first take() leaves
    // pos at n and one CR pending.
    bool atEnd() const { return pendingCr == 0 && pos == n; }
    unsigned char take() {
        if (pendingCr > 0) {
            --pendingCr;
            return kCr;
        }
        if (!kvr::isLineEndUnit(bytes[pos]))
            return bytes[pos++];
        kvr::LineEndRun run;
        pos = run.readOn(bytes, pos, n);
        // LF LF LF ends three lines: one CR is returned now and two stay pending. CR LF ends one
        // and leaves none. A run never gives more CRs than it has bytes, so the output still fits.
        pendingCr = run.lines() - 1;
        return kCr;
    }
    qsizetype consumed() const { return pos; }

private:
    static constexpr unsigned char kCr = 13;

    const unsigned char* bytes;
    qsizetype n;
    qsizetype pos = 0;
    qsizetype pendingCr = 0;
};

template <typename Bytes> AnselResult convert(QByteArrayView input, std::atomic<int>* progress) {
    const qsizetype n = input.size();
    QString out;
    out.resize(n); // at most one character per byte
    const kvr::ansel::FlatTable& table = kvr::ansel::toUnicode();
    Bytes bytes(input);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    qsizetype written = 0;
    publish(progress, 0, n);
    while (!bytes.atEnd()) {
        if (kvr::loadSignals().EinlesenAbbrechen.load(std::memory_order_relaxed)) {
            out.truncate(written);
            return {std::move(out), AnselStatus::Aborted};
        }
        // A block takes at least one byte: CRs given for LFs consume none.
        const qsizetype blockEnd = qMin(n, bytes.consumed() + kProgressBlock);
        // The body must run before the test: with only pending CRs left, consumed() already equals
        // blockEnd, and a loop testing first would never get past them.
        do {
            const unsigned char first = bytes.take();
            // A mark that is the last byte has no partner and is looked up alone, so take() is not
            // called past the end.
            if (first < kFirstMark || bytes.atEnd()) {
                const char16_t hit = table[first];
                dst[written++] = hit ? hit : first;
                // Goes on to the loop's condition, so the block limit is tested after single bytes
                // too.
                continue;
            }
            const unsigned char second = bytes.take();
            // E1 41 gives index 0xE141. The limit is tested only between characters, so a block
            // may run one byte over but never parts a mark from its letter.
            const char16_t hit = table[first * 256 + second];
            dst[written++] = hit ? hit : second;
        } while (bytes.consumed() < blockEnd && !bytes.atEnd());
        publish(progress, bytes.consumed(), n);
    }
    out.truncate(written);
    return {std::move(out), AnselStatus::Complete};
}

template <typename Bytes>
AnselResult convertReporting(QByteArrayView input, std::atomic<int>* progress) {
    if (input.isEmpty())
        return {};
    try {
        return convert<Bytes>(input, progress);
    } catch (const std::bad_alloc&) {
        kvr::Beep();
        Hinweis(kvr::languageTable().LanguageString(kvr::entry::kOutOfMemory));
        return {{}, AnselStatus::Failed};
    } catch (...) {
        kvr::reportCurrentException(QStringLiteral("VariablenUndMethoden/ANSELToUTF8"));
        return {{}, AnselStatus::Failed};
    }
}

} // namespace

AnselResult ANSELToUTF8(QByteArrayView input, std::atomic<int>* progress) {
    return convertReporting<PlainBytes>(input, progress);
}

AnselResult ANSELToUTF8NormalisingLineEnds(QByteArrayView input, std::atomic<int>* progress) {
    if (input.isEmpty())
        return {};
    return convert<NormalisedBytes>(input, progress);
}

} // namespace VariablenUndMethoden
