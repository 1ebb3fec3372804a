#include "views/HeaderScan.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"

namespace kvr {

namespace {

/// The header's lines with the reading rules of the scan: a line's level is its leading number,
/// and past the last line the level is below every block's, so a block ends there.
class HeaderLines {
public:
    explicit HeaderLines(const Document& document)
        : document_(document), count_(document.lineCount()) {}

    qsizetype count() const { return count_; }
    QStringView at(qsizetype index) const { return document_.line(index); }
    double level(qsizetype index) const { return index < count_ ? Val(at(index)) : -1.0; }
    /// The first line after first whose level is below 2.
    qsizetype blockEnd(qsizetype first) const {
        qsizetype index = first + 1;
        while (level(index) >= 2)
            ++index;
        return index;
    }

private:
    const Document& document_;
    const qsizetype count_;
};

/// Whether line has the level and tag of tag ("1 SOUR"), ignoring case: it starts with them,
/// followed by a blank or the end of the line.
bool hasTag(QStringView line, QStringView tag) {
    return StartsWithNoCase(line, tag) && (line.size() == tag.size() || line[tag.size()] == u' ');
}

/// The value of a line that hasTag tag: the text after tag and its blank.
QString valueOf(QStringView line, QStringView tag) {
    return line.size() == tag.size() ? QString() : line.mid(tag.size() + 1).toString();
}

bool allowedCharset(QStringView value) {
    return EqualsNoCase(value, u"ANSEL") || EqualsNoCase(value, u"ASCII") ||
           EqualsNoCase(value, u"UNICODE") || EqualsNoCase(value, u"UTF-8");
}

/// The SOUR line at index and its block; returns the first line it did not consume.
qsizetype readSource(const HeaderLines& lines, qsizetype index, HeaderFields& header) {
    header.sourceRead = true;
    header.value(HeaderFields::kSource) = valueOf(lines.at(index), u"1 SOUR");
    qsizetype next = index + 1;
    if (lines.level(next) == 2) {
        header.ver.clear();
        const qsizetype end = lines.blockEnd(index);
        for (; next < end; ++next) {
            const QStringView line = lines.at(next);
            if (hasTag(line, u"2 VERS")) {
                header.ver = valueOf(line, u"2 VERS");
            } else if (hasTag(line, u"2 NAME")) {
                header.name = valueOf(line, u"2 NAME");
            } else if (hasTag(line, u"2 CORP")) {
                header.corp = valueOf(line, u"2 CORP");
                if (lines.level(next + 1) == 3) {
                    header.mehrShown = true;
                    header.AdresseVorhanden = next + 1;
                }
            } else if (hasTag(line, u"2 DATA") || hasTag(line, u"3 DATE") ||
                       hasTag(line, u"3 COPR")) {
                header.mehrShown = true;
            }
        }
    }
    if (header.name.isEmpty())
        header.name = header.value(HeaderFields::kSource);
    return next;
}

} // namespace

HeaderFields readHeader(const Document& document) {
    const HeaderLines lines(document);
    HeaderFields header;
    QString gedcomVersion;
    QString gedcomForm;
    qsizetype index = 0;
    while (index < lines.count()) {
        const QStringView line = lines.at(index);
        if (StartsWithNoCase(line, u"0 @"))
            break;
        qsizetype next = index + 1;
        if (hasTag(line, u"1 SOUR")) {
            next = readSource(lines, index, header);
        } else if (hasTag(line, u"1 DEST")) {
            header.value(HeaderFields::kDestination) = valueOf(line, u"1 DEST");
        } else if (hasTag(line, u"1 DATE")) {
            QString& date = header.value(HeaderFields::kDateTime);
            date = valueOf(line, u"1 DATE");
            if (lines.level(next) == 2) {
                const QStringView time = lines.at(next++);
                if (hasTag(time, u"2 TIME"))
                    date += QStringLiteral(" / ") + valueOf(time, u"2 TIME");
            }
        } else if (hasTag(line, u"1 SUBM")) {
            header.value(HeaderFields::kSubmitter) = valueOf(line, u"1 SUBM");
            header.submitterRead = true;
        } else if (hasTag(line, u"1 SUBN")) {
            header.value(HeaderFields::kSubmission) = valueOf(line, u"1 SUBN");
            header.submissionRead = true;
        } else if (hasTag(line, u"1 FILE")) {
            header.value(HeaderFields::kFile) = valueOf(line, u"1 FILE");
        } else if (hasTag(line, u"1 COPR")) {
            header.value(HeaderFields::kCopyright) = valueOf(line, u"1 COPR");
        } else if (hasTag(line, u"1 GEDC")) {
            if (lines.level(next) == 2) {
                gedcomVersion.clear();
                const qsizetype end = lines.blockEnd(index);
                for (; next < end; ++next) {
                    const QStringView part = lines.at(next);
                    if (hasTag(part, u"2 VERS"))
                        gedcomVersion = valueOf(part, u"2 VERS");
                    else if (hasTag(part, u"2 FORM"))
                        gedcomForm = valueOf(part, u"2 FORM");
                }
                header.value(HeaderFields::kGedcom) = gedcomVersion + u' ' + gedcomForm;
            }
        } else if (hasTag(line, u"1 CHAR")) {
            QString& charset = header.value(HeaderFields::kCharset);
            charset = valueOf(line, u"1 CHAR");
            if (!allowedCharset(charset))
                header.charsetNotAllowed = true;
            if (lines.level(next) == 2) {
                const QStringView version = lines.at(next++);
                if (hasTag(version, u"2 VERS"))
                    charset += QStringLiteral(" / ") + valueOf(version, u"2 VERS");
            }
        } else if (hasTag(line, u"1 LANG")) {
            header.value(HeaderFields::kLanguage) = valueOf(line, u"1 LANG");
        } else if (hasTag(line, u"1 PLAC")) {
            if (lines.level(next) == 2) {
                const QStringView form = lines.at(next++);
                if (hasTag(form, u"2 FORM"))
                    header.value(HeaderFields::kPlace) = valueOf(form, u"2 FORM");
            }
        } else if (hasTag(line, u"1 NOTE")) {
            header.note = valueOf(line, u"1 NOTE");
            const qsizetype end = lines.blockEnd(index);
            for (; next < end; ++next) {
                const QStringView part = lines.at(next);
                if (hasTag(part, u"2 CONT"))
                    header.note += u'\n' + valueOf(part, u"2 CONT");
                else if (hasTag(part, u"2 CONC"))
                    header.note += valueOf(part, u"2 CONC");
            }
        }
        index = next;
    }
    return header;
}

QString sourceToolTip(const HeaderFields& header, const TextTable& texts) {
    return header.name + u'\n' + textAt(texts, entry::kVersionLabel) + u' ' + header.ver + u'\n' +
           textAt(texts, entry::kDeveloperLabel) + u' ' + header.corp + u'\n';
}

QString submitterTemplate(const TextTable& texts) {
    return textAt(texts, entry::kSubmitterPlaceholder) + u'\n' + textAt(texts, entry::kSampleName) +
           u'\n' + textAt(texts, entry::kSampleStreet) + u'\n' + textAt(texts, entry::kSampleTown);
}

} // namespace kvr
