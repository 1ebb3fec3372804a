#include "tools/Anonymiser.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "gedcom/LineStore.h"
#include "tools/LevelParents.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace kvr {

namespace {

constexpr QStringView kGivenName = u"Jacky";
constexpr QStringView kCallName = u"Jay";
constexpr QStringView kPrefix = u"prefix.";
constexpr QStringView kSuffix = u"suffix.";
constexpr QStringView kSurname = u"Doe";
constexpr QStringView kSurnameValue = u"Doe.";
constexpr QStringView kDate = u"28 JUL 1914";
constexpr QStringView kNote = u"Lorem ipsum dolor sit amet, consetetur sadipscing.";
constexpr QStringView kContinuation = u"elitr, sed diam nonumy eirmod tempor invidunt ut labore et";
constexpr QStringView kOccupation = u"occupation.";
constexpr QStringView kFileName = u"picture.jpg";
constexpr QStringView kEmail = u"anonymous@example.org";
constexpr QStringView kPhone = u"+49 123 456789";
constexpr QStringView kWebAddress = u"https://www.example.org";
constexpr QStringView kStreet = u"Example Street 1";
constexpr QStringView kCity = u"Example City";
constexpr QStringView kState = u"Example State";
constexpr QStringView kPostalCode = u"12345";
constexpr QStringView kCountry = u"Example Country";
constexpr QStringView kFullName = u"Jacky Doe";
constexpr QStringView kAuthor = u"author.";
constexpr QStringView kTitle = u"title.";
constexpr QStringView kPage = u"page.";
constexpr QStringView kPublication = u"publication.";
constexpr QStringView kSubmitterName = u"N. N.";
constexpr QStringView kHeaderFileName = u"anonym.ged";

/// Tags whose value is a whole name in the form of NAME, with the surname between slashes.
constexpr std::array<QStringView, 4> kNameForms = {u"NAME", u"ROMN", u"FONE", u"_AKA"};
/// Tags whose value names a person as plain text.
constexpr std::array<QStringView, 2> kNameTexts = {u"_GODP", u"_NAME"};

QString joined(std::initializer_list<QStringView> parts) {
    qsizetype size = 0;
    for (QStringView part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (QStringView part : parts)
        text.append(part);
    return text;
}

/// The fields of a line split at single blanks.
struct LineFields {
    QStringView level;
    QStringView tag;
    QStringView third;
};

LineFields fieldsOf(QStringView line) {
    return {NthFieldView(line, u" ", 1), NthFieldView(line, u" ", 2), NthFieldView(line, u" ", 3)};
}

bool isTag(const LineFields& fields, QStringView tag) {
    return EqualsNoCase(fields.tag, tag);
}

/// The text after level, a blank, the tag and a blank (up to that text's next occurrence);
/// empty when the line does not hold it.
QStringView valueOf(QStringView line, const LineFields& fields) {
    const QString separator = joined({fields.level, u" ", fields.tag, u" "});
    return NthFieldView(line, separator, 2);
}

/// level + " " + tag + " " + value.
QString rebuilt(QStringView level, QStringView tag, QStringView value) {
    return joined({level, u" ", tag, u" ", value});
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

/// Whether a DATE value's year is greater than limit: the last digit with up to three digits
/// before it; values ending in B.C. or BC and values without a digit have no year.
bool yearIsAfter(QStringView value, double limit) {
    const QStringView date = TrimView(value);
    if (EndsWithNoCase(date, u"B.C.") || EndsWithNoCase(date, u"BC"))
        return false;
    qsizetype end = date.size();
    while (end > 0 && !isDigit(date.at(end - 1)))
        --end;
    if (end == 0)
        return false;
    qsizetype start = end - 1;
    while (start > 0 && end - start < 4 && isDigit(date.at(start - 1)))
        --start;
    return double(ValInt(date.mid(start, end - start))) > limit;
}

/// Whether a value points to a record (@...@) rather than holding a text.
bool isPointer(QStringView value) {
    const QStringView trimmed = TrimView(value);
    return trimmed.startsWith(u'@') && trimmed.endsWith(u'@');
}

template <std::size_t N>
bool isOneOf(const LineFields& fields, const std::array<QStringView, N>& tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [&](QStringView tag) { return isTag(fields, tag); });
}

/// The tag as the line is rebuilt: NAME-like tags keep their own spelling in capitals.
QString tagText(const LineFields& fields) {
    return fields.tag.toString().toUpper();
}

class Anonymiser {
public:
    Anonymiser(LineStore& lines, const AnonymiseOptions& options)
        : lines_(lines), options_(options), last_(lines.size() - 1),
          changed_(std::size_t(std::max<qsizetype>(lines.size(), 0)), false) {}

    QList<qsizetype> run() {
        if (options_.givenNames)
            givenNames();
        if (options_.surnames)
            surnames();
        if (options_.dates)
            dates();
        if (options_.notes)
            notes();
        if (options_.occupations)
            occupations();
        if (options_.fileNames)
            fileNames();
        if (options_.givenNames || options_.surnames || options_.fileNames)
            headerFileName();
        if (options_.contacts)
            contacts();
        QList<qsizetype> changed;
        for (std::size_t i = 0; i < changed_.size(); ++i) {
            if (changed_[i])
                changed.append(qsizetype(i));
        }
        return changed;
    }

private:
    void givenNames() {
        LevelParents parents;
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            const LineFields fields = fieldsOf(line);
            if (isOneOf(fields, kNameForms) ||
                (isTag(fields, u"_MARNM") && hasSlash(line, fields))) {
                const QStringView surname = NthFieldView(valueOf(line, fields), u"/", 2);
                replace(i, joined({fields.level, u" ", tagText(fields), u" ", kGivenName, u"/",
                                   surname, u"/"}));
            } else if (isTag(fields, u"NPFX")) {
                replace(i, rebuilt(fields.level, u"NPFX", kPrefix));
            } else if (isTag(fields, u"GIVN")) {
                replace(i, rebuilt(fields.level, u"GIVN", kGivenName));
            } else if (isTag(fields, u"NICK")) {
                replace(i, rebuilt(fields.level, u"NICK", kGivenName));
            } else if (isTag(fields, u"SPFX")) {
                replace(i, rebuilt(fields.level, u"SPFX", kPrefix));
            } else if (isTag(fields, u"NSFX")) {
                replace(i, rebuilt(fields.level, u"NSFX", kSuffix));
            } else if (isTag(fields, u"_RUFNAME")) {
                replace(i, rebuilt(fields.level, u"_RUFNAME", kCallName));
            } else if (holdsNameText(line, fields, parent)) {
                replaceValue(i, fields, kFullName);
            }
        }
    }

    void surnames() {
        LevelParents parents;
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            const LineFields fields = fieldsOf(line);
            if (isOneOf(fields, kNameForms) ||
                (isTag(fields, u"_MARNM") && hasSlash(line, fields))) {
                const QStringView given = NthFieldView(valueOf(line, fields), u"/", 1);
                replace(i, joined({fields.level, u" ", tagText(fields), u" ", given, u"/", kSurname,
                                   u"/"}));
            } else if (isTag(fields, u"SURN")) {
                replace(i, rebuilt(fields.level, u"SURN", kSurnameValue));
            } else if (isTag(fields, u"_MARNM")) {
                replaceValue(i, fields, kSurnameValue);
            } else if (holdsNameText(line, fields, parent)) {
                replaceValue(i, fields, kFullName);
            }
        }
    }

    /// Whether the line names a person as plain text: _GODP, _NAME, an ALIA that is no pointer
    /// and the title of a person.
    bool holdsNameText(QStringView line, const LineFields& fields, qsizetype parent) const {
        if (isOneOf(fields, kNameTexts))
            return true;
        if (isTag(fields, u"ALIA"))
            return !isPointer(valueOf(line, fields));
        return isTag(fields, u"TITL") && parentRecordIs(parent, u"INDI");
    }

    /// Whether the line at parent is a record line of type (level 0, cross-reference, type).
    bool parentRecordIs(qsizetype parent, QStringView type) const {
        if (parent < 0)
            return false;
        const LineFields fields = fieldsOf(lines_.at(parent));
        return fields.level == u"0" && EqualsNoCase(fields.third, type);
    }

    /// Whether a SOUR line describes its source inline: a text, no pointer, and not the header's
    /// SOUR (a level-1 line under line 0 or under HEAD), which names the exporting program.
    bool describesSource(QStringView line, const LineFields& fields, qsizetype parent) const {
        const QStringView value = valueOf(line, fields);
        if (TrimView(value).isEmpty() || isPointer(value))
            return false;
        const bool inHeader =
            levelDigit(line) == 1 && (parent < 0 || isTag(fieldsOf(lines_.at(parent)), u"HEAD"));
        return !inHeader;
    }

    void dates() {
        const double limit = Val(options_.afterYear);
        LevelParents parents;
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            const LineFields fields = fieldsOf(line);
            if (!isTag(fields, u"DATE"))
                continue;
            if (!options_.everyDate && !yearIsAfter(valueOf(line, fields), limit))
                continue;
            QString date = rebuilt(fields.level, u"DATE", kDate);
            if (parent >= 0 && isTag(fieldsOf(lines_.at(parent)), u"EVEN"))
                date = Replace(date, u"DATE", u"DATE FROM");
            replace(i, date);
        }
    }

    /// Whether a TITL line under parent titles a source or a multimedia object.
    bool titlesQuotedWork(qsizetype parent) const {
        if (parent < 0)
            return false;
        const LineFields fields = fieldsOf(lines_.at(parent));
        for (QStringView tag : {u"SOUR", u"OBJE", u"FILE"}) {
            if (isTag(fields, tag) || EqualsNoCase(fields.third, tag))
                return true;
        }
        return false;
    }

    void notes() {
        LevelParents parents;
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            const LineFields fields = fieldsOf(line);
            if (fields.level == u"0" && EqualsNoCase(fields.third, u"NOTE")) {
                // A note record keeps its cross-reference.
                replace(i, joined({fields.level, u" ", fields.tag, u" NOTE ", kNote}));
            } else if (isTag(fields, u"NOTE")) {
                if (isPointer(valueOf(line, fields)))
                    continue;
                replace(i, rebuilt(fields.level, u"NOTE", kNote));
            } else if (isTag(fields, u"SOUR") && describesSource(line, fields, parent)) {
                replace(i, rebuilt(fields.level, u"SOUR", kNote));
            } else if (isTag(fields, u"TEXT")) {
                replace(i, rebuilt(fields.level, u"TEXT", kNote));
            } else if (isTag(fields, u"AUTH")) {
                replace(i, rebuilt(fields.level, u"AUTH", kAuthor));
            } else if (isTag(fields, u"PAGE")) {
                replace(i, rebuilt(fields.level, u"PAGE", kPage));
            } else if (isTag(fields, u"TITL") && titlesQuotedWork(parent)) {
                replace(i, rebuilt(fields.level, u"TITL", kTitle));
            } else if (isTag(fields, u"PUBL")) {
                replace(i, rebuilt(fields.level, u"PUBL", kPublication));
            } else if (isTag(fields, u"ABBR")) {
                replace(i, rebuilt(fields.level, u"ABBR", kTitle));
            } else {
                continue;
            }
            i = continuationsReplaced(i, parents);
        }
    }

    /// Replaces the CONT and CONC lines one level below line index; the last index taken.
    qsizetype continuationsReplaced(qsizetype index, LevelParents& parents) {
        const double level = Val(lines_.at(index));
        qsizetype i = index;
        while (i + 1 <= last_) {
            const QStringView next = lines_.at(i + 1);
            const LineFields nextFields = fieldsOf(next);
            const bool cont = isTag(nextFields, u"CONT");
            if (Val(next) != level + 1 || !(cont || isTag(nextFields, u"CONC")))
                break;
            ++i;
            parents.visit(i, levelDigit(next));
            replace(i, rebuilt(nextFields.level, cont ? u"CONT" : u"CONC", kContinuation));
        }
        return i;
    }

    void occupations() {
        for (qsizetype i = 1; i <= last_; ++i) {
            const LineFields fields = fieldsOf(lines_.at(i));
            if (isTag(fields, u"OCCU"))
                replace(i, rebuilt(fields.level, u"OCCU", kOccupation));
        }
    }

    void fileNames() {
        LevelParents parents;
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            if (parent < 0 || !isTag(fieldsOf(line), u"FILE"))
                continue;
            const QStringView parentLine = lines_.at(parent);
            if (!isTag(fieldsOf(parentLine), u"OBJE") &&
                !EndsWithNoCase(TrimView(parentLine), u"OBJE"))
                continue;
            // A bare FILE line holds no file name to hide.
            const qsizetype at = InStr(line, u" FILE ");
            if (at > 0)
                replace(i, joined({line.left(at - 1), u" FILE ", kFileName}));
        }
    }

    /// The header's own file name, which often names the family.
    void headerFileName() {
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = lines_.at(i);
            const LineFields fields = fieldsOf(line);
            if (fields.level == u"0")
                return;
            if (fields.level == u"1" && isTag(fields, u"FILE"))
                replaceValue(i, fields, kHeaderFileName);
        }
    }

    void contacts() {
        LevelParents parents;
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            const LineFields fields = fieldsOf(line);
            if (isTag(fields, u"EMAIL")) {
                replace(i, rebuilt(fields.level, u"EMAIL", kEmail));
            } else if (isTag(fields, u"PHON")) {
                replace(i, rebuilt(fields.level, u"PHON", kPhone));
            } else if (isTag(fields, u"FAX")) {
                replace(i, rebuilt(fields.level, u"FAX", kPhone));
            } else if (isTag(fields, u"WWW")) {
                replace(i, rebuilt(fields.level, u"WWW", kWebAddress));
            } else if (isTag(fields, u"ADDR")) {
                replaceValue(i, fields, kStreet);
                i = addressLinesReplaced(i, parents);
            } else if (isTag(fields, u"ADR1") || isTag(fields, u"ADR2") || isTag(fields, u"ADR3")) {
                replaceValue(i, fields, kStreet);
            } else if (isTag(fields, u"CITY")) {
                replaceValue(i, fields, kCity);
            } else if (isTag(fields, u"STAE")) {
                replaceValue(i, fields, kState);
            } else if (isTag(fields, u"POST")) {
                replaceValue(i, fields, kPostalCode);
            } else if (isTag(fields, u"CTRY")) {
                replaceValue(i, fields, kCountry);
            } else if (isTag(fields, u"_NAME")) {
                replaceValue(i, fields, kFullName);
            } else if (isTag(fields, u"NAME") && parentRecordIs(parent, u"SUBM")) {
                // The submitter's name is plain text, the person handing the file on.
                replaceValue(i, fields, kSubmitterName);
            }
        }
    }

    /// Replaces the CONT and CONC lines of the address at index; the last index taken.
    qsizetype addressLinesReplaced(qsizetype index, LevelParents& parents) {
        const double level = Val(lines_.at(index));
        qsizetype i = index;
        while (i + 1 <= last_) {
            const LineFields next = fieldsOf(lines_.at(i + 1));
            const bool cont = isTag(next, u"CONT");
            if (Val(lines_.at(i + 1)) != level + 1 || !(cont || isTag(next, u"CONC")))
                break;
            ++i;
            parents.visit(i, levelDigit(lines_.at(i)));
            replaceValue(i, next, kStreet);
        }
        return i;
    }

    bool hasSlash(QStringView line, const LineFields& fields) const {
        return valueOf(line, fields).contains(u'/');
    }

    /// Replaces the value of a line that holds one; a line without a value stays.
    void replaceValue(qsizetype index, const LineFields& fields, QStringView placeholder) {
        if (TrimView(valueOf(lines_.at(index), fields)).isEmpty())
            return;
        replace(index, rebuilt(fields.level, tagText(fields), placeholder));
    }

    void replace(qsizetype index, const QString& text) {
        lines_.replace(index, text);
        changed_[std::size_t(index)] = true;
    }

    LineStore& lines_;
    const AnonymiseOptions& options_;
    const qsizetype last_;
    std::vector<bool> changed_;
};

} // namespace

int levelDigit(QStringView line) {
    const QStringView trimmed = TrimView(line);
    if (trimmed.isEmpty() || !isDigit(trimmed.front()))
        return 0;
    return trimmed.front().unicode() - u'0';
}

QList<qsizetype> anonymiseLines(LineStore& lines, const AnonymiseOptions& options) {
    return Anonymiser(lines, options).run();
}

void applyAnonymisedLines(Document& document, const LineStore& lines,
                          const QList<qsizetype>& changed) {
    const Document::EditBatch batch(document);
    for (const qsizetype index : changed)
        document.replaceLine(index, lines.at(index).toString());
}

void anonymise(Document& document, const AnonymiseOptions& options) {
    LineStore lines = document.lines();
    const QList<qsizetype> changed = anonymiseLines(lines, options);
    applyAnonymisedLines(document, lines, changed);
}

} // namespace kvr
