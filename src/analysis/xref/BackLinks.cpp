/*
 * Reads the level-1 link lines of the given records once and answers from them whether a record
 * points back with a given tag and reference. The constructor sorts the records, reads them in
 * parallel parts into lists of their own, then joins these into the flat lists records and links.
 * has() finds the record by binary search and searches its slice of the links the same way, so
 * both lists rely on their sorting.
 */
#include "analysis/xref/BackLinks.h"

#include "analysis/run/TagField.h"
#include "core/ParallelParts.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>

namespace kvr {

namespace {

// HUSB and WIFE give the same tag, so a question about that tag is answered by either line.
std::optional<BackLinks::Tag> backTag(QStringView tag) {
    if (tag.size() != 4)
        return std::nullopt;
    if (EqualsNoCase(tag, u"CHIL"))
        return BackLinks::Tag::CHIL;
    if (EqualsNoCase(tag, u"HUSB") || EqualsNoCase(tag, u"WIFE"))
        return BackLinks::Tag::HusbandOrWife;
    if (EqualsNoCase(tag, u"FAMC"))
        return BackLinks::Tag::FAMC;
    if (EqualsNoCase(tag, u"FAMS"))
        return BackLinks::Tag::FAMS;
    return std::nullopt;
}

/// Records per part below which reading in parallel does not pay.
constexpr qsizetype kRecordsPerPart = 2048;
/// Records read between two stop tests.
constexpr qsizetype kStopTestInterval = 1024;

} // namespace

BackLinks::BackLinks(const LineOutline& outline, std::vector<qint64> asked,
                     const std::function<bool()>& stopped)
    : outline(outline) {
    // has() searches the records by line, so they must be ascending; a record asked for twice is
    // read once.
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    const std::vector<Part> parts = splitIntoParts(
        qsizetype(asked.size()), partCountFor(qsizetype(asked.size()), kRecordsPerPart));
    std::vector<std::vector<Record>> partRecords(parts.size());
    std::vector<std::vector<Link>> partLinks(parts.size());
    std::vector<std::exception_ptr> failures(parts.size());
    std::atomic<bool> failed = false;
    runParts(parts, [&](const Part& part) {
        // Exceptions are kept per part and the first in part order is rethrown after the run;
        // failed lets the other parts end at their next test.
        try {
            std::vector<Record>& readRecords = partRecords[std::size_t(part.index)];
            std::vector<Link>& readLinks = partLinks[std::size_t(part.index)];
            readRecords.reserve(std::size_t(part.end - part.begin));
            for (qsizetype k = part.begin; k < part.end; ++k) {
                // The test stands between records, so a stop leaves out whole records, never half
                // of one; has() reads those on demand.
                if ((k - part.begin) % kStopTestInterval == 0 && (failed.load() || stopped()))
                    return;
                // The size is taken before read() appends, so it marks where this record's links
                // begin.
                readRecords.push_back(Record{asked[std::size_t(k)], qsizetype(readLinks.size())});
                read(asked[std::size_t(k)], readLinks);
            }
        } catch (...) {
            failures[std::size_t(part.index)] = std::current_exception();
            failed.store(true);
        }
    });
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    std::size_t linkCount = 0;
    for (const std::vector<Link>& part : partLinks)
        linkCount += part.size();
    records.reserve(asked.size());
    links.reserve(linkCount);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Offsets within a part are shifted by the links already joined: after 5 links, offset 2
        // becomes 7. The insert must follow this loop because it changes links.size().
        for (const Record& record : partRecords[k])
            records.push_back(Record{record.line, record.firstLink + qsizetype(links.size())});
        links.insert(links.end(), partLinks[k].begin(), partLinks[k].end());
    }
}

bool BackLinks::before(const Link& a, const Link& b) {
    if (a.tag != b.tag)
        return a.tag < b.tag;
    return a.view().compare(b.view(), Qt::CaseInsensitive) < 0;
}

void BackLinks::read(qint64 record, std::vector<Link>& into) const {
    const std::size_t first = into.size();
    for (qint64 z = record + 1; z < outline.size(); ++z) {
        // A text belongs to the line above it; a mistyped line is read as the line it stands for.
        if (!outline.hasLevel(z))
            continue;
        const qint64 level = outline.level(z);
        if (level < 1)
            break;
        if (level != 1)
            continue;
        if (const std::optional<Tag> tag = backTag(outline.tag(z))) {
            const QStringView reference = outline.thirdField(z);
            into.push_back(Link{reference.data(), reference.size(), *tag});
        }
    }
    // Only the new tail is sorted, since the links before it belong to other records.
    std::sort(into.begin() + std::ptrdiff_t(first), into.end(), before);
}

bool BackLinks::has(qint64 record, Tag tag, QStringView reference) const {
    if (record < 0 || record >= outline.size())
        return false;
    const Link wanted{reference.data(), reference.size(), tag};
    const auto found = std::lower_bound(records.begin(), records.end(), record,
                                        [](const Record& r, qint64 line) { return r.line < line; });
    if (found == records.end() || found->line != record) {
        std::vector<Link> read;
        // The call is qualified because the local vector hides the method's name.
        BackLinks::read(record, read);
        return std::binary_search(read.begin(), read.end(), wanted, before);
    }
    // The last record has no successor, so its links run to the end of the list.
    const qsizetype end =
        found + 1 == records.end() ? qsizetype(links.size()) : (found + 1)->firstLink;
    return std::binary_search(links.begin() + std::ptrdiff_t(found->firstLink),
                              links.begin() + std::ptrdiff_t(end), wanted, before);
}

} // namespace kvr
