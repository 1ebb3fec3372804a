/*
 * Reads the header of a GEDCOM file into HeaderFields and builds two texts for display.
 * HeaderLines first gathers the header's lines; readHeader then walks them once, picks out the
 * level-1 tags and lets each branch move next past the lower lines it has used. Lines that no
 * branch takes are stepped over singly, and since the main tests ask for level 1, a deeper line
 * with the same tag is not mistaken for a main one. Where a level-1 tag is repeated, its later
 * value replaces the earlier one.
 */
#include "views/HeaderScan.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "views/MendedLine.h"

#include <memory>
#include <vector>

namespace kvr {

namespace {

/// The header's lines as the file reads mended (MendedLine): the lines from the header's record
/// line (LineOutline::headerLine) up to the first level-0 line with a cross-reference, a text
/// among them a part of the line above it; none in a file without a header. Past the last line
/// read the level is below every block's, so a block ends there. Indexes count the lines read.
class HeaderLines {
public:
    // The outline is shared and held as long as this object, because the lines handed out by at
    // are built on it. Without a header the count stays 0 and readHeader returns its fields
    // unfilled.
    explicit HeaderLines(std::shared_ptr<const LineOutline> outline)
        : outline_(std::move(outline)) {
        const qsizetype header = outline_->headerLine();
        if (header < 0)
            return;
        for (qsizetype i = header; i < outline_->size(); ++i) {
            if (!outline_->hasLevel(i))
                continue;
            if (outline_->isRecordLine(i) && outline_->tag(i).startsWith(u'@'))
                break;
            lines_.push_back(i);
        }
        count_ = qsizetype(lines_.size());
    }

    qsizetype count() const { return count_; }
    MendedLine at(qsizetype index) const { return MendedLine(*outline_, lineIndex(index)); }
    // The -1 past the end lets callers test the next line's level without a bounds check; they
    // call at only after such a test or below count.
    qint64 level(qsizetype index) const {
        return index < count_ ? outline_->level(lines_[std::size_t(index)]) : -1;
    }
    /// The document's index of the line read at index.
    qsizetype lineIndex(qsizetype index) const {
        return index < count_ ? lines_[std::size_t(index)] : outline_->size();
    }
    /// The first line after first whose level is below 2.
    qsizetype blockEnd(qsizetype first) const {
        // The line at first is not tested itself. With levels 1, 2, 3, 2, 1 and first 0 the result
        // is 4; at the end of the header it is count.
        qsizetype index = first + 1;
        while (level(index) >= 2)
            ++index;
        return index;
    }

private:
    std::shared_ptr<const LineOutline> outline_;
    std::vector<qsizetype> lines_;
    qsizetype count_ = 0;
};

/// The value of a header line: the text after its tag and one blank.
QString valueOf(const MendedLine& line) {
    return line.value().toString();
}

bool allowedCharset(QStringView value) {
    return EqualsNoCase(value, u"ANSEL") || EqualsNoCase(value, u"ASCII") ||
           EqualsNoCase(value, u"UNICODE") || EqualsNoCase(value, u"UTF-8");
}

/// The SOUR line at index and its block; returns the first line it did not consume.
qsizetype readSource(const HeaderLines& lines, qsizetype index, HeaderFields& header) {
    header.sourceRead = true;
    header.value(HeaderFields::kSource) = valueOf(lines.at(index));
    qsizetype next = index + 1;
    // Only a level-2 line directly below opens the block; otherwise the version is left alone and
    // the next line goes back to readHeader.
    if (lines.level(next) == 2) {
        header.ver.clear();
        const qsizetype end = lines.blockEnd(index);
        for (; next < end; ++next) {
            const MendedLine line = lines.at(next);
            if (line.is(2, u"VERS")) {
                header.ver = valueOf(line);
            } else if (line.is(2, u"NAME")) {
                header.name = valueOf(line);
            } else if (line.is(2, u"CORP")) {
                header.corp = valueOf(line);
                // A level-3 line right after CORP is taken as the start of the address. Its index
                // is stored as the document counts lines, not as HeaderLines does, because
                // readAddress expects the document's index. The address lines themselves still
                // pass through this loop.
                if (lines.level(next + 1) == 3) {
                    header.mehrShown = true;
                    header.AdresseVorhanden = lines.lineIndex(next + 1);
                }
            } else if (line.is(2, u"DATA") || line.is(3, u"DATE") || line.is(3, u"COPR")) {
                header.mehrShown = true;
            }
        }
    }
    // A source without a NAME line goes by its SOUR value, so the tool tip's first line has
    // something to show.
    if (header.name.isEmpty())
        header.name = header.value(HeaderFields::kSource);
    return next;
}

} // namespace

HeaderFields readHeader(const Document& document) {
    const HeaderLines lines(document.outline());
    HeaderFields header;
    QString gedcomVersion;
    QString gedcomForm;
    qsizetype index = 0;
    // Each branch leaves next at least one past index, so the loop comes to an end.
    while (index < lines.count()) {
        const MendedLine line = lines.at(index);
        qsizetype next = index + 1;
        if (line.is(1, u"SOUR")) {
            next = readSource(lines, index, header);
        } else if (line.is(1, u"DEST")) {
            header.value(HeaderFields::kDestination) = valueOf(line);
        } else if (line.is(1, u"DATE")) {
            // The reference points into header, so the time added below lands in the stored field.
            QString& date = header.value(HeaderFields::kDateTime);
            date = valueOf(line);
            // Only the line directly below can supply the time, and it is used up whether or not
            // it is TIME. The two values are joined with " / ".
            if (lines.level(next) == 2) {
                const MendedLine time = lines.at(next++);
                if (time.is(2, u"TIME"))
                    date += QStringLiteral(" / ") + valueOf(time);
            }
        } else if (line.is(1, u"SUBM")) {
            header.value(HeaderFields::kSubmitter) = valueOf(line);
            header.submitterRead = true;
        } else if (line.is(1, u"SUBN")) {
            header.value(HeaderFields::kSubmission) = valueOf(line);
            header.submissionRead = true;
        } else if (line.is(1, u"FILE")) {
            header.value(HeaderFields::kFile) = valueOf(line);
        } else if (line.is(1, u"COPR")) {
            header.value(HeaderFields::kCopyright) = valueOf(line);
        } else if (line.is(1, u"GEDC")) {
            // VERS and FORM may come in either order, so both are collected first and joined after
            // the block. Without a level-2 line the field is not touched.
            if (lines.level(next) == 2) {
                gedcomVersion.clear();
                const qsizetype end = lines.blockEnd(index);
                for (; next < end; ++next) {
                    const MendedLine part = lines.at(next);
                    if (part.is(2, u"VERS"))
                        gedcomVersion = valueOf(part);
                    else if (part.is(2, u"FORM"))
                        gedcomForm = valueOf(part);
                }
                header.value(HeaderFields::kGedcom) = gedcomVersion + u' ' + gedcomForm;
            }
        } else if (line.is(1, u"CHAR")) {
            QString& charset = header.value(HeaderFields::kCharset);
            charset = valueOf(line);
            // The check has to come before the version is added, since a value such as "ANSEL / "
            // plus a version would match none of the allowed names.
            if (!allowedCharset(charset))
                header.charsetNotAllowed = true;
            if (lines.level(next) == 2) {
                const MendedLine version = lines.at(next++);
                if (version.is(2, u"VERS"))
                    charset += QStringLiteral(" / ") + valueOf(version);
            }
        } else if (line.is(1, u"LANG")) {
            header.value(HeaderFields::kLanguage) = valueOf(line);
        } else if (line.is(1, u"PLAC")) {
            // The value of PLAC itself is not used; the field comes from a FORM line directly
            // below it.
            if (lines.level(next) == 2) {
                const MendedLine form = lines.at(next++);
                if (form.is(2, u"FORM"))
                    header.value(HeaderFields::kPlace) = valueOf(form);
            }
        } else if (line.is(1, u"NOTE")) {
            header.note = valueOf(line);
            // CONT starts a new line and CONC carries on the current one with nothing in between:
            // a note "ab" with CONC "cd" and CONT "ef" becomes "abcd", a line break and "ef".
            const qsizetype end = lines.blockEnd(index);
            for (; next < end; ++next) {
                const MendedLine part = lines.at(next);
                if (part.is(2, u"CONT"))
                    header.note += u'\n' + valueOf(part);
                else if (part.is(2, u"CONC"))
                    header.note += valueOf(part);
            }
        }
        index = next;
    }
    return header;
}

// Expects a header already filled by readHeader; an empty version or developer still leaves its
// label on a line of its own.
QString sourceToolTip(const HeaderFields& header, const TextTable& texts) {
    return header.name + u'\n' + textAt(texts, entry::kVersionLabel) + u' ' + header.ver + u'\n' +
           textAt(texts, entry::kDeveloperLabel) + u' ' + header.corp + u'\n';
}

QString submitterTemplate(const TextTable& texts) {
    return textAt(texts, entry::kSubmitterPlaceholder) + u'\n' + textAt(texts, entry::kSampleName) +
           u'\n' + textAt(texts, entry::kSampleStreet) + u'\n' + textAt(texts, entry::kSampleTown);
}

} // namespace kvr
