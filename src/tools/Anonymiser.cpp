#include "tools/Anonymiser.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "gedcom/LineStore.h"
#include "tools/LevelParents.h"
#include "tools/StopCheck.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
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
constexpr QStringView kIdentityNumber = u"identity number.";
constexpr QStringView kCopyright = u"copyright.";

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

/// A tag and the placeholder its value gets.
struct TagPlaceholder {
    QStringView tag;
    QStringView placeholder;
};

/// Texts that quote or describe a source, as sources and citations hold them.
constexpr std::array<TagPlaceholder, 10> kSourceTexts = {{{u"TEXT", kNote},
                                                          {u"_TEXT", kNote},
                                                          {u"_SUBQ", kNote},
                                                          {u"_BIBL", kNote},
                                                          {u"_FOOT", kNote},
                                                          {u"AUTH", kAuthor},
                                                          {u"PAGE", kPage},
                                                          {u"PUBL", kPublication},
                                                          {u"ABBR", kTitle},
                                                          {u"_ABBR", kTitle}}};

bool isContinuation(const LineFields& fields) {
    return isTag(fields, u"CONT") || isTag(fields, u"CONC");
}

/// The texts a pass replaced, as the parents of a forward walk see them: per level digit the
/// last one with the placeholder of its continuation lines. A line continues a replaced text
/// when its parent is the last replaced text one level up, which holds exactly when that parent
/// was replaced, since the parent is the last line of that level.
class ReplacedTexts {
public:
    void add(qsizetype index, int digit, QStringView continuation) {
        last_.at(std::size_t(digit)) = {index, continuation};
    }

    /// The placeholder for a line with digit under parent that continues a replaced text.
    std::optional<QStringView> continuation(qsizetype parent, int digit) const {
        if (parent < 0 || digit == 0)
            return std::nullopt;
        const Text& text = last_.at(std::size_t(digit - 1));
        if (text.index != parent)
            return std::nullopt;
        return text.continuation;
    }

private:
    struct Text {
        qsizetype index = -1;
        QStringView continuation;
    };
    std::array<Text, 10> last_{};
};

class Anonymiser {
public:
    Anonymiser(LineStore& lines, const AnonymiseOptions& options, std::stop_token stop)
        : lines_(lines), options_(options), stop_(std::move(stop)), last_(lines.size() - 1),
          headerEnd_(headerEnd()),
          changed_(std::size_t(std::max<qsizetype>(lines.size(), 0)), false) {}

    std::optional<QList<qsizetype>> run() {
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
        if (stopped_)
            return std::nullopt;
        QList<qsizetype> changed;
        for (std::size_t i = 0; i < changed_.size(); ++i) {
            if (changed_[i])
                changed.append(qsizetype(i));
        }
        return changed;
    }

private:
    /// Calls step with each index from 1 to the last, until a stop is requested.
    template <typename Step> void walk(Step step) {
        for (qsizetype i = 1; i <= last_ && !stopped_; ++i) {
            if (stopDue(i, stop_)) {
                stopped_ = true;
                return;
            }
            step(i);
        }
    }

    /// The index of the first record line after the header: a level-0 line from index 1 on
    /// that is no HEAD; past the last line when there is none.
    qsizetype headerEnd() const {
        for (qsizetype i = 1; i <= last_; ++i) {
            const LineFields fields = fieldsOf(lines_.at(i));
            if (fields.level == u"0" && !isTag(fields, u"HEAD"))
                return i;
        }
        return last_ + 1;
    }

    /// Whether the line at index is the header's SOUR, which names the exporting program.
    bool isHeaderSource(qsizetype index) const {
        if (index < 0 || index >= headerEnd_)
            return false;
        const QStringView line = lines_.at(index);
        return levelDigit(line) == 1 && isTag(fieldsOf(line), u"SOUR");
    }

    /// Whether the line holds a whole name with the surname between slashes: NAME (but the
    /// exporting program's), ROMN, FONE, _AKA, the TRAN of a NAME and a _MARNM with a slash.
    bool holdsWholeName(QStringView line, const LineFields& fields, qsizetype parent) const {
        if (isTag(fields, u"NAME"))
            return !isHeaderSource(parent);
        if (isOneOf(fields, kNameForms))
            return true;
        if (isTag(fields, u"TRAN"))
            return parent >= 0 && isTag(fieldsOf(lines_.at(parent)), u"NAME");
        return isTag(fields, u"_MARNM") && hasSlash(line, fields);
    }

    void givenNames() {
        LevelParents parents;
        walk([&](qsizetype i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            const LineFields fields = fieldsOf(line);
            if (holdsWholeName(line, fields, parent)) {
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
        });
    }

    void surnames() {
        LevelParents parents;
        walk([&](qsizetype i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            const LineFields fields = fieldsOf(line);
            if (holdsWholeName(line, fields, parent)) {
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
        });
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
    /// SOUR.
    bool describesSource(qsizetype index, QStringView line, const LineFields& fields) const {
        const QStringView value = valueOf(line, fields);
        if (TrimView(value).isEmpty() || isPointer(value))
            return false;
        return !isHeaderSource(index);
    }

    void dates() {
        const double limit = Val(options_.afterYear);
        LevelParents parents;
        walk([&](qsizetype i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            const LineFields fields = fieldsOf(line);
            if (!isTag(fields, u"DATE"))
                return;
            if (!options_.everyDate && !yearIsAfter(valueOf(line, fields), limit))
                return;
            QString date = rebuilt(fields.level, u"DATE", kDate);
            if (parent >= 0 && isTag(fieldsOf(lines_.at(parent)), u"EVEN"))
                date = Replace(date, u"DATE", u"DATE FROM");
            replace(i, date);
        });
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

    /// The line the notes pass makes of a text line; none for a line it keeps.
    std::optional<QString> noteReplacement(qsizetype index, QStringView line,
                                           const LineFields& fields, qsizetype parent,
                                           const ReplacedTexts& texts) const {
        if (fields.level == u"0" &&
            (EqualsNoCase(fields.third, u"NOTE") || EqualsNoCase(fields.third, u"SNOTE"))) {
            // A note record keeps its cross-reference.
            return joined({fields.level, u" ", fields.tag, u" ", fields.third.toString().toUpper(),
                           u" ", kNote});
        }
        if (isTag(fields, u"NOTE")) {
            if (isPointer(valueOf(line, fields)))
                return std::nullopt;
            return rebuilt(fields.level, u"NOTE", kNote);
        }
        if (isTag(fields, u"SOUR"))
            return describesSource(index, line, fields)
                       ? std::optional(rebuilt(fields.level, u"SOUR", kNote))
                       : std::nullopt;
        // The translation of a replaced note.
        if (isTag(fields, u"TRAN"))
            return texts.continuation(parent, levelDigit(line))
                       ? std::optional(rebuilt(fields.level, u"TRAN", kNote))
                       : std::nullopt;
        if (isTag(fields, u"TITL"))
            return titlesQuotedWork(parent) ? std::optional(rebuilt(fields.level, u"TITL", kTitle))
                                            : std::nullopt;
        // The value of a template field, which quotes a source as footnote or bibliography.
        if (isTag(fields, u"VALUE"))
            return parent >= 0 && isTag(fieldsOf(lines_.at(parent)), u"FIELD")
                       ? std::optional(rebuilt(fields.level, u"VALUE", kNote))
                       : std::nullopt;
        for (const TagPlaceholder& text : kSourceTexts) {
            if (isTag(fields, text.tag))
                return rebuilt(fields.level, tagText(fields), text.placeholder);
        }
        return std::nullopt;
    }

    void notes() {
        LevelParents parents;
        ReplacedTexts texts;
        walk([&](qsizetype i) {
            const QStringView line = lines_.at(i);
            const int digit = levelDigit(line);
            const qsizetype parent = parents.visit(i, digit);
            const LineFields fields = fieldsOf(line);
            if (isContinuation(fields)) {
                if (const auto placeholder = texts.continuation(parent, digit))
                    replace(i, rebuilt(fields.level, tagText(fields), *placeholder));
                return;
            }
            if (std::optional<QString> replacement =
                    noteReplacement(i, line, fields, parent, texts)) {
                replace(i, *replacement);
                texts.add(i, digit, kContinuation);
            }
        });
    }

    void occupations() {
        walk([&](qsizetype i) {
            const LineFields fields = fieldsOf(lines_.at(i));
            if (isTag(fields, u"OCCU"))
                replace(i, rebuilt(fields.level, u"OCCU", kOccupation));
        });
    }

    void fileNames() {
        LevelParents parents;
        walk([&](qsizetype i) {
            const QStringView line = lines_.at(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            if (parent < 0 || !isTag(fieldsOf(line), u"FILE"))
                return;
            const QStringView parentLine = lines_.at(parent);
            if (!isTag(fieldsOf(parentLine), u"OBJE") &&
                !EndsWithNoCase(TrimView(parentLine), u"OBJE"))
                return;
            // A bare FILE line holds no file name to hide.
            const qsizetype at = InStr(line, u" FILE ");
            if (at > 0)
                replace(i, joined({line.left(at - 1), u" FILE ", kFileName}));
        });
    }

    /// The header's own file name, which often names the family.
    void headerFileName() {
        for (qsizetype i = 1; i < headerEnd_; ++i) {
            const LineFields fields = fieldsOf(lines_.at(i));
            if (fields.level == u"1" && isTag(fields, u"FILE"))
                replaceValue(i, fields, kHeaderFileName);
        }
    }

    void contacts() {
        LevelParents parents;
        ReplacedTexts texts;
        walk([&](qsizetype i) {
            const QStringView line = lines_.at(i);
            const int digit = levelDigit(line);
            const qsizetype parent = parents.visit(i, digit);
            const LineFields fields = fieldsOf(line);
            if (isTag(fields, u"EMAIL") || isTag(fields, u"_EMAIL")) {
                replace(i, rebuilt(fields.level, tagText(fields), kEmail));
            } else if (isTag(fields, u"PHON")) {
                replace(i, rebuilt(fields.level, u"PHON", kPhone));
            } else if (isTag(fields, u"FAX")) {
                replace(i, rebuilt(fields.level, u"FAX", kPhone));
            } else if (isTag(fields, u"WWW")) {
                replace(i, rebuilt(fields.level, u"WWW", kWebAddress));
            } else if (isTag(fields, u"ADDR")) {
                replaceValue(i, fields, kStreet);
                texts.add(i, digit, kStreet);
            } else if (isTag(fields, u"COPR") && i < headerEnd_) {
                // The copyright of the file names whoever made it.
                replaceValue(i, fields, kCopyright);
                texts.add(i, digit, kCopyright);
            } else if (isContinuation(fields)) {
                if (const auto placeholder = texts.continuation(parent, digit))
                    replaceValue(i, fields, *placeholder);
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
            } else if (isTag(fields, u"SSN") || isTag(fields, u"IDNO")) {
                replaceValue(i, fields, kIdentityNumber);
            } else if (isTag(fields, u"NAME") && parentRecordIs(parent, u"SUBM")) {
                // The submitter's name is plain text, the person handing the file on.
                replaceValue(i, fields, kSubmitterName);
            }
        });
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
    const std::stop_token stop_;
    const qsizetype last_;
    /// The first index after the header; set before the passes, which change no level or tag.
    const qsizetype headerEnd_;
    std::vector<bool> changed_;
    bool stopped_ = false;
};

} // namespace

int levelDigit(QStringView line) {
    const QStringView trimmed = TrimView(line);
    if (trimmed.isEmpty() || !isDigit(trimmed.front()))
        return 0;
    return trimmed.front().unicode() - u'0';
}

std::optional<QList<qsizetype>> anonymiseLines(LineStore& lines, const AnonymiseOptions& options,
                                               std::stop_token stop) {
    return Anonymiser(lines, options, std::move(stop)).run();
}

void applyAnonymisedLines(Document& document, const LineStore& lines,
                          const QList<qsizetype>& changed) {
    const Document::EditBatch batch(document);
    for (const qsizetype index : changed)
        document.replaceLine(index, lines.at(index).toString());
}

void anonymise(Document& document, const AnonymiseOptions& options) {
    LineStore lines = document.lines();
    if (const std::optional<QList<qsizetype>> changed = anonymiseLines(lines, options))
        applyAnonymisedLines(document, lines, *changed);
}

} // namespace kvr
