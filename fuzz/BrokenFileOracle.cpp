#include "BrokenFileOracle.h"

#include "analysis/HeadlessAnalysis.h"
#include "core/TextTable.h"
#include "gedcom/LineOutline.h"
#include "gedcom/RecordIndex.h"
#include "i18n/GermanTexts.h"

#include <QMap>

#include <algorithm>
#include <random>

namespace kvr::fuzz {

namespace {

/// The level field of a line, written with a look-alike, for a line of level; the forms that
/// fit that level.
QStringList levelForms(qint64 level) {
    if (level == 0)
        return {u"O"_qs,   u"o"_qs, QString(QChar(0xFF10)), u"-0"_qs, u"+0"_qs, u"0.5"_qs,
                u"0,5"_qs, u"0."_qs};
    if (level == 1)
        return {u"l"_qs,   u"I"_qs,  u"|"_qs,  QString(QChar(0xFF11)), u"-1"_qs, u"+1"_qs,
                u"1.5"_qs, u"1."_qs, u"1,5"_qs};
    const QString digits = QString::number(level);
    return {u"-"_qs + digits, u"+"_qs + digits,  digits + u".5"_qs,
            digits + u"."_qs, digits + u",5"_qs, QString(QChar(char16_t(0xFF10 + level)))};
}

/// The beginnings of a wrapped part of a value.
const QStringList& wrappedForms() {
    static const QStringList forms{
        u"und weiter"_qs, u"0-3 Jahre"_qs,  u"0) siehe oben"_qs, u"0,5 Morgen Land"_qs,
        u"1. Ehe"_qs,     u"I WAS BORN"_qs, u"I. WELTKRIEG"_qs,  u"KRIEG UND FRIEDEN"_qs,
        u"0% Anteil"_qs,  u"12er Jahre"_qs, u"2-3 Kinder"_qs,    u"1) Ehe"_qs,
        u"0\" breit"_qs,  u"1@ Hof"_qs,     u"O Tannenbaum"_qs,  u"1900 wohnte er dort"_qs};
    return forms;
}

/// The level and the level field of a GEDCOM line written plainly ("2 PLAC x"): the level when
/// its field is the level's digits alone, -1 otherwise.
qint64 plainLevel(const QString& line, qsizetype index) {
    const LineForm form = readLineForm(QStringView(line), index == 0);
    if (form.kind != LineKind::Gedcom || form.start != 0 || form.tagStart == 0 || form.level > 9 ||
        line.first(form.tagStart - 1) != QString::number(form.level))
        return -1;
    return form.level;
}

QString tagOf(const QString& line) {
    const LineForm form = readLineForm(QStringView(line));
    return form.tagStart == 0 ? QString() : line.sliced(form.tagStart, form.tagLength);
}

/// Whether the outline of file.broken reads file.mended back, and each broken line as broken.
bool readsBack(const BrokenFile& file) {
    const auto outline = LineOutline::of(LineStore(file.broken));
    if (outline->mendedLines() != file.mended)
        return false;
    for (const qsizetype line : file.brokenLines)
        if (outline->kind(line) == LineKind::Gedcom)
            return false;
    return true;
}

/// file with line index of its mended lines broken by breakage in form form; file itself when the
/// form does not fit.
BrokenFile withBreak(const BrokenFile& file, qsizetype index, Breakage breakage, int form) {
    if (index < 0 || index >= file.mended.size())
        return file;
    const QString& line = file.mended.at(index);
    const qsizetype at = file.mendedLine.indexOf(index);
    if (at < 0 || file.brokenLines.contains(at) || file.brokenLines.contains(at + 1))
        return file;
    BrokenFile broken = file;
    if (breakage == Breakage::MistypedLevel) {
        const qint64 level = plainLevel(line, index);
        if (level < 0 || tagOf(line).isEmpty())
            return file;
        const QStringList forms = levelForms(level);
        broken.broken[at] =
            forms.at(form % forms.size()) + line.sliced(QString::number(level).size());
        broken.brokenLines.append(at);
    } else {
        static const QStringList valueTags{u"NOTE"_qs, u"CONT"_qs, u"PLAC"_qs, u"OCCU"_qs};
        if (plainLevel(line, index) < 0 || !valueTags.contains(tagOf(line)) ||
            (at + 1 < file.broken.size() && file.mendedLine.at(at + 1) == index))
            return file;
        const QString part = wrappedForms().at(form % wrappedForms().size());
        broken.mended[index] = line + u' ' + part;
        broken.broken.insert(at + 1, part);
        broken.mendedLine.insert(at + 1, index);
        for (qsizetype& later : broken.brokenLines)
            later += later > at ? 1 : 0;
        broken.brokenLines.append(at + 1);
    }
    std::sort(broken.brokenLines.begin(), broken.brokenLines.end());
    return readsBack(broken) ? broken : file;
}

/// lines as the outline reads them mended, unbroken.
BrokenFile whole(const QStringList& lines) {
    const QStringList mended = LineOutline::of(LineStore(lines))->mendedLines();
    BrokenFile file{mended, mended, {}, {}};
    for (qsizetype i = 0; i < mended.size(); ++i)
        file.mendedLine.append(i);
    return file;
}

/// The findings of a run on lines, the closing message left out.
QList<Message> findingsOf(const QStringList& lines, bool gedcom551, qint64 release) {
    // The lines as they stand: a file's bytes would be decoded by its header's CHAR line, which
    // may name an encoding in which the text the lines hold reads otherwise.
    RunInput input = indexedRunInput(DecodedLines{LineStore(lines), true});
    input.GEDCOM551 = gedcom551;
    input.GEDCOM_L_Release = release;
    static const auto texts = [] {
        QStringList german(kTextTableSize);
        i18n::writeGermanTexts(german);
        return std::make_shared<const QStringList>(german);
    }();
    input.LanguageStrings = texts;
    QList<Message> findings;
    for (const Message& message : runAnalysisToEnd(std::move(input))->Meldung().entriesFrom(0))
        if (message.kind != MessageKind::Closing && message.kind != MessageKind::Cancelled)
            findings.append(message);
    return findings;
}

QString keyOf(const Message& message, qint64 line) {
    return message.source + u'|' + QString::number(int(message.severity)) + u'|' +
           QString::number(line) + u'|' + message.text;
}

/// The record index and the person summaries of lines as one text, each line index told as the
/// mended line it reads as.
QString indexText(const QStringList& lines, const QList<qsizetype>& mendedLine) {
    LineStore store(lines);
    const RecordIndex index = BuildRecordIndex(store);
    const auto mapped = [&](qint64 line) {
        return line < 0 || line >= mendedLine.size() ? line : qint64(mendedLine.at(line));
    };
    QStringList out;
    for (const TopRow& row : index.rows)
        out.append(QString::number(mapped(row.line)) +
                   (row.folder ? QString() : QStringLiteral(".")));
    for (int k = 0; k < kRecordTypeCount; ++k) {
        for (const auto& entry : index.ordinals[std::size_t(k)])
            out.append(
                entry.key.toString() + u'=' + QString::number(entry.value) + u'@' +
                QString::number(mapped(index.lineIndexes[std::size_t(k)].value(entry.key, -1))));
        out.append(index.captions[std::size_t(k)]);
    }
    for (const Datensatz& person : index.Personendaten) {
        QStringList fields;
        for (int field = 0; field < Datensatz::kFieldCount; ++field)
            fields.append(person.text(Datensatz::Field(field)).toString());
        out.append(QString::number(mapped(person.recordLine)) + u'/' +
                   QString::number(mapped(person.GEDCOMzeile)) + u':' + fields.join(u'|'));
    }
    out.append(QString::number(mapped(index.trailer)));
    return out.join(u'\n');
}

} // namespace

int formCount(Breakage breakage) {
    return breakage == Breakage::MistypedLevel ? 9 : int(wrappedForms().size());
}

BrokenFile breakOne(const QStringList& lines, qsizetype index, Breakage breakage, int form) {
    return withBreak(whole(lines), index, breakage, form);
}

BrokenFile breakAtRandom(const QStringList& lines, quint64 seed, int places) {
    BrokenFile file = whole(lines);
    if (file.mended.isEmpty())
        return file;
    std::mt19937_64 random(seed);
    for (int tries = 0; tries < places * 8 && file.brokenLines.size() < places; ++tries) {
        const auto index = qsizetype(random() % quint64(file.mended.size()));
        const Breakage breakage = random() % 2 ? Breakage::MistypedLevel : Breakage::WrappedValue;
        file = withBreak(file, index, breakage, int(random() % 64));
    }
    return file;
}

QString findingsDiffer(const BrokenFile& file, bool gedcom551, qint64 release) {
    QStringList expected;
    // A file without a header has that one finding, and no check reads its lines.
    bool linesChecked = true;
    for (const Message& message : findingsOf(file.mended, gedcom551, release)) {
        expected.append(keyOf(message, message.line));
        linesChecked = linesChecked && message.kind != MessageKind::HeaderMissing;
    }
    QStringList found;
    for (const Message& message : findingsOf(file.broken, gedcom551, release)) {
        const qsizetype index = qsizetype(message.line) - 1;
        const qint64 line = index < 0 || index >= file.mendedLine.size()
                                ? message.line
                                : qint64(file.mendedLine.at(index)) + 1;
        found.append(keyOf(message, line));
    }
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    QStringList missing;
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                        std::back_inserter(missing));
    QStringList extra;
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    // Beyond the mended file's findings, one on each broken line, told at the line it reads as.
    QMap<qint64, int> extraOn;
    for (const QString& finding : std::as_const(extra))
        ++extraOn[finding.section(u'|', 2, 2).toLongLong()];
    bool oneEach =
        missing.isEmpty() && extra.size() == (linesChecked ? file.brokenLines.size() : 0);
    for (const qsizetype line : file.brokenLines)
        oneEach =
            oneEach && (!linesChecked || extraOn.value(qint64(file.mendedLine.at(line)) + 1) >= 1);
    if (oneEach)
        return {};
    QStringList broken;
    for (const qsizetype line : file.brokenLines)
        broken.append(QString::number(line + 1) + u": "_qs + file.broken.at(line));
    return u"broken: "_qs + broken.join(u", ") + u" missing: "_qs + missing.join(u"; ") +
           u" extra: "_qs + extra.join(u"; ");
}

QString indexDiffers(const BrokenFile& file) {
    QList<qsizetype> same;
    for (qsizetype i = 0; i < file.mended.size(); ++i)
        same.append(i);
    const QString expected = indexText(file.mended, same);
    const QString found = indexText(file.broken, file.mendedLine);
    if (expected == found)
        return {};
    const QStringList a = expected.split(u'\n');
    const QStringList b = found.split(u'\n');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a.at(i) != b.at(i))
            return u"mended: "_qs + a.at(i) + u" broken: "_qs + b.at(i);
    return QStringLiteral("%1 against %2 entries").arg(a.size()).arg(b.size());
}

} // namespace kvr::fuzz
