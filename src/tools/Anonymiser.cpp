#include "tools/Anonymiser.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "tools/LevelParents.h"

#include <initializer_list>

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

class Anonymiser {
public:
    Anonymiser(Document& document, const AnonymiseOptions& options)
        : document_(document), options_(options), last_(document.lineCount() - 1) {}

    void run() {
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
        if (options_.contacts)
            contacts();
    }

private:
    void givenNames() {
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = document_.line(i);
            const LineFields fields = fieldsOf(line);
            if (isTag(fields, u"NAME")) {
                const QStringView surname = NthFieldView(valueOf(line, fields), u"/", 2);
                replace(i, joined({fields.level, u" NAME ", kGivenName, u"/", surname, u"/"}));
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
            }
        }
    }

    void surnames() {
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = document_.line(i);
            const LineFields fields = fieldsOf(line);
            if (isTag(fields, u"NAME")) {
                const QStringView given = NthFieldView(valueOf(line, fields), u"/", 1);
                replace(i, joined({fields.level, u" NAME ", given, u"/", kSurname, u"/"}));
            } else if (isTag(fields, u"SURN")) {
                replace(i, rebuilt(fields.level, u"SURN", kSurnameValue));
            }
        }
    }

    void dates() {
        const double limit = Val(options_.afterYear);
        LevelParents parents;
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = document_.line(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            const LineFields fields = fieldsOf(line);
            if (!isTag(fields, u"DATE"))
                continue;
            if (!options_.everyDate && !yearIsAfter(valueOf(line, fields), limit))
                continue;
            QString date = rebuilt(fields.level, u"DATE", kDate);
            if (parent >= 0 && isTag(fieldsOf(document_.line(parent)), u"EVEN"))
                date = Replace(date, u"DATE", u"DATE FROM");
            replace(i, date);
        }
    }

    void notes() {
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = document_.line(i);
            const LineFields fields = fieldsOf(line);
            double level = 0;
            if (fields.level == u"0" && EqualsNoCase(fields.third, u"NOTE")) {
                // A note record keeps its cross-reference.
                replace(i, joined({fields.level, u" ", fields.tag, u" NOTE ", kNote}));
            } else if (isTag(fields, u"NOTE")) {
                const QStringView value = TrimView(valueOf(line, fields));
                if (value.startsWith(u'@') && value.endsWith(u'@'))
                    continue;
                level = Val(fields.level);
                replace(i, rebuilt(fields.level, u"NOTE", kNote));
            } else {
                continue;
            }
            while (i + 1 <= last_) {
                const QStringView next = document_.line(i + 1);
                const LineFields nextFields = fieldsOf(next);
                const bool cont = isTag(nextFields, u"CONT");
                if (Val(next) != level + 1 || !(cont || isTag(nextFields, u"CONC")))
                    break;
                ++i;
                replace(i, rebuilt(nextFields.level, cont ? u"CONT" : u"CONC", kContinuation));
            }
        }
    }

    void occupations() {
        for (qsizetype i = 1; i <= last_; ++i) {
            const LineFields fields = fieldsOf(document_.line(i));
            if (isTag(fields, u"OCCU"))
                replace(i, rebuilt(fields.level, u"OCCU", kOccupation));
        }
    }

    void fileNames() {
        LevelParents parents;
        for (qsizetype i = 1; i <= last_; ++i) {
            const QStringView line = document_.line(i);
            const qsizetype parent = parents.visit(i, levelDigit(line));
            if (parent < 0 || !isTag(fieldsOf(line), u"FILE"))
                continue;
            const QStringView parentLine = document_.line(parent);
            if (!isTag(fieldsOf(parentLine), u"OBJE") &&
                !EndsWithNoCase(TrimView(parentLine), u"OBJE"))
                continue;
            // A bare FILE line holds no file name to hide.
            const qsizetype at = InStr(line, u" FILE ");
            if (at > 0)
                replace(i, joined({line.left(at - 1), u" FILE ", kFileName}));
        }
    }

    void contacts() {
        for (qsizetype i = 1; i <= last_; ++i) {
            const LineFields fields = fieldsOf(document_.line(i));
            if (isTag(fields, u"EMAIL"))
                replace(i, rebuilt(fields.level, u"EMAIL", kEmail));
            else if (isTag(fields, u"PHON"))
                replace(i, rebuilt(fields.level, u"PHON", kPhone));
            else if (isTag(fields, u"FAX"))
                replace(i, rebuilt(fields.level, u"FAX", kPhone));
            else if (isTag(fields, u"WWW"))
                replace(i, rebuilt(fields.level, u"WWW", kWebAddress));
        }
    }

    void replace(qsizetype index, const QString& text) { document_.replaceLine(index, text); }

    Document& document_;
    const AnonymiseOptions& options_;
    const qsizetype last_;
};

} // namespace

int levelDigit(QStringView line) {
    const QStringView trimmed = TrimView(line);
    if (trimmed.isEmpty() || !isDigit(trimmed.front()))
        return 0;
    return trimmed.front().unicode() - u'0';
}

void anonymise(Document& document, const AnonymiseOptions& options) {
    Anonymiser(document, options).run();
}

} // namespace kvr
