// Replace-all and the anonymisation over a document made of the input (UTF-8, lines split at
// LF); the last line is the text to find, the first byte chooses what is anonymised. Every edit
// keeps the number of lines, replace-all line 0, and brings in no text from outside the document: a
// second document open beside it stays as it is, and its text turns up nowhere else. Replacing
// the found text by a mark that the document does not hold and the mark back by the found text
// gives each line again, plain (ignoring case) and as a pattern (case counted), and
// changes the lines that hold the found text; the anonymisation keeps every line's kind and level
// as the outline reads them, and its tag or, on a line whose text it masks, its blanks, tabs and
// control characters; the anonymised lines agree with those of the file as mended (a mistyped
// level written right, each text joined on to its line).

#include "FuzzTarget.h"

#include "gedcom/Document.h"
#include "gedcom/LineOutline.h"
#include "search/LineReplacement.h"
#include "tools/Anonymiser.h"

#include <QRegularExpression>

#include <algorithm>
#include <cctype>

using namespace kvr;
using namespace kvr::fuzz;

namespace {

/// The mark that replace-all puts in, and the text of the document beside: neither occurs in
/// the input's document.
constexpr QChar kMark = QChar(0xE000);
constexpr QChar kOtherText = QChar(0xE001);

const QStringList& otherLines() {
    static const QStringList lines{QStringLiteral("0 HEAD"), QStringLiteral("1 NOTE ") + kOtherText,
                                   QStringLiteral("0 @I1@ INDI"),
                                   QStringLiteral("1 NAME ") + kOtherText + u'/' + kOtherText +
                                       u'/',
                                   QStringLiteral("0 TRLR")};
    return lines;
}

/// find as a pattern that matches it alone: letters and digits as they are, every other
/// character by its code point (QRegularExpression::escape writes NUL as "\\0", which takes a
/// digit after it into the octal number).
QString literalPattern(const QString& find) {
    QString pattern;
    for (const char32_t c : find.toUcs4()) {
        if (c < 0x80 && (std::isalnum(int(c)) != 0))
            pattern.append(QChar(char16_t(c)));
        else
            pattern.append(QStringLiteral("\\x{%1}").arg(quint32(c), 0, 16));
    }
    return pattern;
}

/// The blanks, tabs and control characters of line, in their order.
QString separatorsOf(QStringView line) {
    QString separators;
    for (const QChar c : line) {
        if (c.unicode() <= u' ')
            separators.append(c);
    }
    return separators;
}

/// Checks a replacement of find by the mark over lines 1 to the last of original.
/// The lines after replacement puts its changed texts in.
QStringList replacedLines(const QStringList& original, const Replacement& replacement) {
    require(replacement.texts.size() == replacement.lines.size(),
            "a replacement with other than one text a changed line");
    QStringList lines = original;
    qsizetype previous = 0;
    for (qsizetype k = 0; k < replacement.lines.size(); ++k) {
        const qsizetype line = replacement.lines.at(k);
        require(line > previous && line < original.size(),
                "a changed line out of order or outside lines 1 to the last");
        require(replacement.texts.at(k) != original.at(line),
                "an unchanged line listed as changed");
        lines[line] = replacement.texts.at(k);
        previous = line;
    }
    return lines;
}

void requireMarkGivesBack(const QStringList& original, const Replacement& replacement,
                          const QString& find, Qt::CaseSensitivity sensitivity) {
    if (find.isEmpty() || original.size() < 2) {
        require(replacement.lines.isEmpty() && replacement.texts.isEmpty(),
                "an empty text to find or no line after line 0 gave a replacement");
        return;
    }
    const QStringList replaced = replacedLines(original, replacement);
    qsizetype holding = 0;
    for (qsizetype i = 1; i < original.size(); ++i) {
        const QString& before = original.at(i);
        holding += before.contains(find, sensitivity) ? 1 : 0;
        QString back = replaced.at(i);
        back.replace(kMark, find);
        require(back.size() == before.size() && back.compare(before, sensitivity) == 0,
                "the mark put back does not give the line");
    }
    require(replacement.changed() == holding, "the changed lines are not those holding the text");
}

void requireKept(const Document& document, const QStringList& original, bool firstLineKept) {
    require(document.lineCount() == original.size(), "an edit changed the number of lines");
    if (firstLineKept && !original.isEmpty())
        require(document.line(0) == original.first(), "an edit changed line 0");
    for (qsizetype i = 0; i < document.lineCount(); ++i)
        require(!document.line(i).contains(kOtherText), "text of the other document came in");
}

/// Whether text holds no letter or digit but those a mask writes.
bool isMasked(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return !c.isLetterOrNumber() || c == u'X' || c == u'x' || c == u'0';
    });
}

/// text with the digits a mask writes as the "x" it writes where they would make a text read
/// as a level.
QString withMaskedDigitsAlike(QString text) {
    return text.replace(u'0', u'x');
}

/// The anonymised lines of a file (outline) agree with those of its mended file (mended): each
/// line read, mended, is the mended file's line (a replaced value's texts holding words of its
/// placeholder), or, where its value was replaced, that line by itself with its level written
/// right (a line whose tag a text holds as it was in original), each text that belongs to it
/// masked.
void requireAgreesWithMended(const LineOutline& outline, const QStringList& original,
                             const Document& mended) {
    qsizetype read = 0;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        if (!outline.hasLevel(i))
            continue;
        require(read < mended.lineCount(), "the mended file has fewer lines than the file reads");
        const QString expected = QStringView(mended.line(read++)).toString();
        const QString joined = outline.mendedText(i);
        if (joined == expected || withMaskedDigitsAlike(joined) == withMaskedDigitsAlike(expected))
            continue;
        const QStringView line = outline.line(i);
        const QString own = outline.isMistyped(i)
                                ? QString::number(outline.level(i)) + u' ' +
                                      line.sliced(outline.tag(i).data() - line.data()).toString()
                                : line.toString();
        // A line without a tag field of its own, whose tag a text holds, keeps its form.
        require(outline.tag(i).isNull() ? line == original.at(i) : own == expected,
                "a line anonymised otherwise than in the mended file");
        for (qsizetype text = i + 1; text < outline.size() && !outline.hasLevel(text); ++text)
            require(isMasked(outline.line(text)), "a text of a replaced value left unmasked");
    }
    require(read == mended.lineCount(), "the mended file has more lines than the file reads");
}

} // namespace

KVR_FUZZ_TARGET(fuzz_edits) {
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    text.replace(kMark, u'?').replace(kOtherText, u'?');
    QStringList lines = text.split(u'\n');
    QString find = lines.size() > 1 ? lines.takeLast().left(16) : lines.first().left(16);
    if (!find.isEmpty() && find.back().isHighSurrogate())
        find.chop(1);
    const quint8 choice = size == 0 ? 0 : data[0];

    Document other;
    other.setLines(otherLines());

    Document document;
    document.setLines(lines);
    const Replacement plain = replaceText(document.lines(), find, QString(kMark));
    requireMarkGivesBack(lines, plain, find, Qt::CaseInsensitive);
    if (!find.isEmpty()) {
        const ReplacementPattern pattern = replacementPattern(literalPattern(find), false);
        require(pattern.isValid(), "a text written as code points is no valid pattern");
        requireMarkGivesBack(lines, replacePattern(document.lines(), pattern, QString(kMark)), find,
                             Qt::CaseSensitive);
    }
    applyReplacement(document, plain);
    requireKept(document, lines, true);
    const QStringList replaced = replacedLines(lines, plain);
    for (qsizetype i = 1; i < document.lineCount(); ++i)
        require(document.line(i) == replaced.at(i), "replace-all put in other lines");
    require(document.ContentsChanged() == (plain.changed() > 0),
            "replace-all marked the document otherwise than its changes");

    Document anonymised;
    anonymised.setLines(lines);
    AnonymiseOptions options;
    options.givenNames = (choice & 1) != 0;
    options.surnames = (choice & 2) != 0;
    options.dates = (choice & 4) != 0;
    options.everyDate = (choice & 8) != 0;
    options.notes = (choice & 16) != 0;
    options.occupations = (choice & 32) != 0;
    options.fileNames = (choice & 64) != 0;
    options.contacts = (choice & 128) != 0;
    options.afterYear = find;
    anonymise(anonymised, options);
    // The anonymisation reads the first line as every other.
    requireKept(anonymised, lines, false);
    const auto before = LineOutline::of(LineStore(lines));
    const auto after = LineOutline::of(anonymised.lines());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        require(after->kind(i) == before->kind(i) && after->level(i) == before->level(i),
                "the anonymisation changed a line's kind or level");
        // A wrapped rest is part of the value it continues, which the mended file judges.
        require(after->isWrapped(i) ||
                    after->tag(i).compare(before->tag(i), Qt::CaseInsensitive) == 0 ||
                    separatorsOf(after->line(i)) == separatorsOf(lines.at(i)),
                "the anonymisation changed a line's tag and its form");
    }
    Document mended;
    mended.setLines(before->mendedLines());
    anonymise(mended, options);
    requireAgreesWithMended(*after, lines, mended);
    require(other.lines() == LineStore(otherLines()), "an edit changed the other document");
}
