#include "analysis/results/ResultRepairs.h"

#include "analysis/results/GEDCOMDateConverter.h"
#include "core/ErrorReport.h"
#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "findings/MessageSink.h"
#include "gedcom/Document.h"
#include "gedcom/LineForm.h"
#include "i18n/LanguageTable.h"

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace kvr {

namespace {

const QString kDateLabel = QStringLiteral("Analyse/RepareDate");
const QString kAgeLabel = QStringLiteral("Analyse/RepareAGE");

/// In the catch block of a repair, which changes its line last, in one step: a shortage of
/// memory goes on to the caller (a repair of all rows puts back the lines before it is told) as
/// the shortage of an edit that changed nothing; any other failure is reported under label.
void reportRepairFailure(const QString& label) {
    if (isResourceShortage(std::current_exception()))
        rethrowAsEditShortage();
    reportCurrentException(label);
}

/// The row after its line has been repaired: corrected, with the new comment made of the line
/// part of line and text.
ResultRow repairedRow(ResultRow row, qint64 line, QString text) {
    const TextTable texts = kvr::languageTable().LanguageStrings();
    row.line = line > 0 ? line : -1;
    row.text = std::move(text);
    row[ColumnComment] = linePart(row.line, texts) + row.text;
    return CorrectedRow(std::move(row), texts);
}

/// The line at index; an index outside the array is a failure.
QStringView lineAt(const kvr::LineStore& lines, qint64 index) {
    if (index < 0 || index >= lines.size())
        throw std::out_of_range("line index " + std::to_string(index) + " outside the file");
    return lines.at(index);
}

/// The value of a line whose tag is tag; none when it is no such line.
std::optional<QString> taggedValueOf(QStringView line, QStringView tag) {
    if (!EqualsNoCase(tagFieldOf(TrimView(line)), tag))
        return std::nullopt;
    return SplitTaggedLine(line.toString(), tag).value;
}

/// The line at index of document, when it still holds the value of tag that the analysis found
/// at index of analysed; none when it was edited since. A line of analysed that is no such line
/// is a failure.
std::optional<QString> lineAsAnalysed(const Document& document, const LineStore& analysed,
                                      qint64 index, QStringView tag) {
    const std::optional<QString> found = taggedValueOf(lineAt(analysed, index), tag);
    if (!found)
        throw std::invalid_argument("line " + std::to_string(index + 1) + " is not a " +
                                    tag.toString().toStdString() + " line");
    const kvr::LineStore& lines = document.lines();
    if (index >= lines.size() || taggedValueOf(lines.at(index), tag) != found)
        return std::nullopt;
    return lines.at(index).toString();
}

/// Decimal text of a number: whole numbers without a point, fractions with their digits.
QString decimalText(double n) {
    if (std::isfinite(n) && n == std::trunc(n) && std::abs(n) < 9.0e15)
        return Str(static_cast<qint64>(n));
    return QString::number(n, 'g', 15);
}

/// Subtracts b from a, false on overflow.
bool subtract(qint64& a, qint64 b) {
    return !__builtin_sub_overflow(a, b, &a);
}

/// Adds step to count while it is below 0, taking one from borrowFrom per step.
bool borrow(qint64& count, qint64& borrowFrom, qint64 step) {
    if (count >= 0)
        return true;
    const qint64 times = count / -step + (count % step != 0 ? 1 : 0);
    // count + times * step, without the product, which overflows for a count near the least.
    count = count % step == 0 ? 0 : count % step + step;
    return subtract(borrowFrom, times);
}

/// The age in "Ny Nm Nd" form from the normalised free text; "" without a positive count.
QString ageFromText(QString value) {
    static const std::array<std::pair<QStringView, QStringView>, 35> replacements = {{
        {u"About", u""},   {u"ABT", u""},     {u"~", u""},      {u"years", u"y"},  {u"year", u"y"},
        {u"months", u"m"}, {u"month", u"m"},  {u"days", u"d"},  {u"day", u"d"},    {u"Jahre", u"y"},
        {u"Jahr", u"y"},   {u"Monate", u"m"}, {u"Monat", u"m"}, {u"Tage", u"d"},   {u"Tag", u"d"},
        {u"yr", u"y"},     {u"mo", u"m"},     {u"da", u"d"},    {u"Y", u"y"},      {u"J", u"y"},
        {u"M", u"m"},      {u"D", u"d"},      {u"T", u"d"},     {u" y", u"y"},     {u" d", u"d"},
        {u" m", u"m"},     {u"Weeks", u"w"},  {u"Week", u"w"},  {u"Wochen", u"w"}, {u"Woche", u"w"},
        {u" w", u"w"},     {u"y", u"y "},     {u"m", u"m "},    {u"w", u"w "},     {u"d", u"d "},
    }};
    for (const auto& [sought, with] : replacements)
        value = Replace(value, sought, with);
    value = ReplaceAll(value, u"  ", u" ");
    value = ReplaceAll(value, u"  ", u" ");
    value = Trim(value);

    if (EqualsNoCase(value, decimalText(Val(value))))
        value += u'y';

    if (InStr(value, u"y") == 0 && InStr(value, u"m") == 0 && InStr(value, u"d") == 0) {
        const auto unitForm = [](QStringView v, QStringView sep) {
            return NthField(v, sep, 1) + QStringLiteral("y ") + NthField(v, sep, 2) +
                   QStringLiteral("m ") + NthField(v, sep, 3) + u'd';
        };
        if (CountFields(value, u" ") == 3)
            value = unitForm(value, u" ");
        if (CountFields(value, u"-") == 3)
            value = unitForm(value, u"-");
    }

    const auto partBefore = [&value](QStringView letter) {
        const qsizetype at = InStr(value, letter);
        if (at == 0)
            return QString();
        const QStringView before = QStringView(value).left(at - 1);
        return NthField(before, u" ", CountFields(before, u" "));
    };
    const QString yearsText = partBefore(u"y");
    const QString monthsText = partBefore(u"m");
    const QString weeksText = partBefore(u"w");
    QString daysText = partBefore(u"d");
    if (!weeksText.isEmpty())
        daysText = decimalText(Val(weeksText) * 7 + Val(daysText));

    qint64 years = ValInt(yearsText);
    qint64 months = ValInt(monthsText);
    qint64 days = ValInt(daysText);
    if (!borrow(days, months, 30) || !borrow(months, years, 12) || years < 0)
        return QString();

    QString age;
    if (years > 0)
        age += Str(years) + QStringLiteral("y ");
    if (months > 0)
        age += Str(months) + QStringLiteral("m ");
    if (days > 0)
        age += Str(days) + u'd';
    return Trim(age);
}

/// A checker that only answers value checks: no lines, a closed-off message sink.
std::unique_ptr<GEDCOMStrukturen> valueChecker(CheckSettings settings) {
    return std::make_unique<GEDCOMStrukturen>(QStringList(), settings,
                                              std::make_shared<MessageSink>());
}

/// Start of the value of a GEDCOM line: after level, an optional identifier, the tag and one
/// blank; the line's length when nothing follows the tag.
qsizetype valueStart(QStringView line) {
    qsizetype pos = line.indexOf(u' ');
    if (pos < 0)
        return line.size();
    qsizetype tagEnd = line.indexOf(u' ', pos + 1);
    if (line.mid(pos + 1).startsWith(u'@') && tagEnd >= 0)
        tagEnd = line.indexOf(u' ', tagEnd + 1);
    return tagEnd < 0 ? line.size() : tagEnd + 1;
}

/// RemoveTrailingBlanks with its failures as they come; the edit is its last step.
QList<qint64> removeTrailingBlanks(Document& document, qint64 index) {
    const kvr::LineStore& lines = document.lines();
    const QString line = lineAt(lines, index).toString();
    const QStringView trimmed = RTrimView(line);
    if (trimmed.size() == line.size())
        return {};
    const qsizetype from = valueStart(line);
    const bool concFollows = index + 1 < lines.size() &&
                             EqualsNoCase(tagFieldOf(TrimView(lines.at(index + 1))), u"CONC");
    if (!concFollows || trimmed.size() <= from) {
        QList<qint64> changed{index};
        document.replaceLine(index, trimmed.toString());
        return changed;
    }
    // Split where a non-blank character follows a non-blank one, so neither line gets a blank
    // at the split; without such a place the whole value moves.
    qsizetype split = trimmed.size() - 1;
    while (split > from && (isTrimSpace(trimmed.at(split - 1)) || isTrimSpace(trimmed.at(split))))
        --split;
    const QString moved = line.mid(split);
    QString kept = line.left(split);
    if (split == from)
        kept = RTrim(kept);
    const QStringView conc = lines.at(index + 1);
    const qsizetype concFrom = valueStart(conc);
    QString concLine = conc.left(concFrom).toString();
    if (concFrom >= conc.size() && !concLine.endsWith(u' '))
        concLine += u' ';
    concLine += moved;
    concLine += conc.mid(concFrom);
    QList<qint64> changed{index, index + 1};
    document.replaceLines(index, 2, {kept, concLine});
    return changed;
}

} // namespace

TaggedLineParts SplitTaggedLine(const QString& line, QStringView tag) {
    const QString marker = u' ' + tag.toString() + u' ';
    const qsizetype at = InStr(line, marker);
    if (at == 0)
        return {line, QString(), QString()};
    const qsizetype valueFrom = at - 1 + marker.size();
    const qsizetype next = InStr(line, marker, valueFrom + 1);
    const qsizetype valueTo = next == 0 ? line.size() : next - 1;
    return {line.left(valueFrom), line.mid(valueFrom, valueTo - valueFrom), line.mid(valueTo)};
}

QString RepairedDateValue(const QString& value, const GEDCOMDateConverter& converter) {
    static constexpr std::array<QStringView, 20> eraForms = {
        u"  BC",    u" BC",    u" B.C.",   u"B.C.",   u" B C",   u" B. C.",   u"B C",
        u"B. C.",   u" vChr.", u"vChr.",   u" vChr",  u"vChr",   u" v. Chr.", u" v Chr.",
        u" v. Chr", u" v Chr", u"v. Chr.", u"v Chr.", u"v. Chr", u"v Chr",
    };
    QString normalised = value;
    for (QStringView form : eraForms)
        normalised = Replace(normalised, form, u"BC");
    const QStringView trimmed = TrimView(normalised);
    if (trimmed.isEmpty())
        return QString();
    QString suffix;
    if (EndsWithNoCase(trimmed, u"BC")) {
        const qsizetype end = (trimmed.data() - normalised.constData()) + trimmed.size();
        normalised.remove(end - 2, 2);
        suffix = QStringLiteral("B.C.");
    }
    const QString converted = converter.CreateGEDCOMDate(normalised);
    return converted.isEmpty() ? QString() : converted + suffix;
}

QString RepairedAgeValue(const QString& value) {
    QStringView text = TrimView(value);
    QString qualifier;
    if (text.startsWith(u'<') || text.startsWith(u'>')) {
        qualifier = text.left(1).toString() + u' ';
        text = LTrimView(text.mid(1));
    }
    const QString age = ageFromText(text.toString());
    return age.isEmpty() ? QString() : qualifier + age;
}

LineRepair RepareDate(Document& document, const LineStore& analysed, const ResultRow& row,
                      const GEDCOMDateConverter& converter, CheckSettings settings) {
    try {
        const qint64 index = LineIndexOfRow(row);
        const std::optional<QString> oldLine = lineAsAnalysed(document, analysed, index, u"DATE");
        if (!oldLine)
            return {std::nullopt, true};
        const TaggedLineParts parts = SplitTaggedLine(*oldLine, u"DATE");
        const QString newValue = RepairedDateValue(parts.value, converter);
        if (newValue.isEmpty())
            return {};
        const auto checker = valueChecker(settings);
        bool accepted = false;
        switch (row.repair) {
        case Repair::DateExact:
            accepted = checker->CheckDateExact(newValue);
            break;
        case Repair::DatePeriod:
            accepted = checker->CheckDatePeriod(newValue);
            break;
        case Repair::DateValue:
            accepted = checker->CheckDateValue(newValue);
            break;
        case Repair::None:
        case Repair::Age:
        case Repair::TrailingBlanks:
            break;
        }
        if (!accepted)
            return {};
        const QString newLine = parts.head + newValue + parts.tail;
        // The row is made before the line changes, which is the last step.
        ResultRow repaired = repairedRow(
            row, row.line, NthField(row.text, u"=>", 2) + QStringLiteral(" => ") + newLine);
        document.replaceLine(index, newLine);
        return {std::move(repaired)};
    } catch (...) {
        reportRepairFailure(kDateLabel);
        return {};
    }
}

LineRepair RepareAGE(Document& document, const LineStore& analysed, const ResultRow& row,
                     CheckSettings settings) {
    try {
        const qint64 index = LineIndexOfRow(row);
        const std::optional<QString> oldLine = lineAsAnalysed(document, analysed, index, u"AGE");
        if (!oldLine)
            return {std::nullopt, true};
        const TaggedLineParts parts = SplitTaggedLine(*oldLine, u"AGE");
        const QString newValue = RepairedAgeValue(parts.value);
        if (newValue.isEmpty() || !valueChecker(settings)->CheckAgeAtEvent(newValue))
            return {};
        const QString newLine = parts.head + newValue + parts.tail;
        ResultRow repaired = repairedRow(row, -1, *oldLine + QStringLiteral("   =>   ") + newLine);
        document.replaceLine(index, newLine);
        return {std::move(repaired)};
    } catch (...) {
        reportRepairFailure(kAgeLabel);
        return {};
    }
}

QList<qint64> RemoveTrailingBlanks(Document& document, qint64 index) {
    try {
        return removeTrailingBlanks(document, index);
    } catch (...) {
        rethrowAsEditShortage();
    }
}

} // namespace kvr
