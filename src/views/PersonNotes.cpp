#include "views/PersonNotes.h"

#include "core/TextHelpers.h"
#include "gedcom/LineForm.h"

#include <optional>

namespace kvr {

namespace {

/// Appends the CONT and CONC lines of level continuationLevel below line to text, up to the
/// first line of a lower level; other lines below it are passed over.
QString withContinuations(const PersonSources& sources, qint64 line, qint64 continuationLevel,
                          QString text) {
    const QString lineEnd = EndOfLine();
    for (qint64 i = line + 1; i < sources.lineCount(); ++i) {
        const std::optional<qint64> level = sources.levelAt(i);
        if (!level)
            continue;
        if (*level < continuationLevel)
            break;
        if (*level != continuationLevel)
            continue;
        const MendedLine next = sources.lineAt(i);
        if (const std::optional<QStringView> part = next.valueOf(continuationLevel, u"CONT")) {
            text += lineEnd;
            text += *part;
        } else if (const std::optional<QStringView> joined =
                       next.valueOf(continuationLevel, u"CONC")) {
            text += *joined;
        }
    }
    return text;
}

/// The text of the NOTE record whose level-0 line is record: the value of that line (what
/// follows its type and a blank), then its CONT and CONC lines.
QString recordNote(const PersonSources& sources, qint64 record) {
    return withContinuations(sources, record, 1, sources.lineAt(record).value().toString());
}

} // namespace

QString collectNote(const PersonSources& sources, qint64 noteLine, qint64 level) {
    for (qint64 i = noteLine; i < sources.lineCount(); ++i) {
        const std::optional<qint64> found = sources.levelAt(i);
        if (!found || *found > level)
            continue;
        if (*found < level)
            return {};
        // The line holds the text the value is a view of.
        const MendedLine line = sources.lineAt(i);
        const QStringView value = line.valueOf(level, u"NOTE").value_or(QStringView());
        if (!isPointer(value))
            return withContinuations(sources, i, level + 1, value.toString());
        const QString key = pointerKey(value, u"NOTE");
        const qint64 record = PersonSources::recordLine(sources.notes, key);
        if (record >= 0)
            return recordNote(sources, record);
    }
    return {};
}

NotesText composeNotes(const Datensatz& person, const NoteHeadings& headings) {
    const std::array<QStringView, 5> notes = {person.Bemerkung(), person.GeburtsBemerkung(),
                                              person.TaufBemerkung(), person.SterbeBemerkung(),
                                              person.BestattungsBemerkung()};
    const QString lineEnd = EndOfLine();
    NotesText out;
    qint64 lineEnds = 0;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        if (notes[k].isEmpty())
            continue;
        if (!out.text.isEmpty()) {
            out.text += lineEnd;
            ++lineEnds;
        }
        out.Start.append(out.text.size() - lineEnds * (lineEnd.size() - 1));
        out.laenge.append(headings[k].size());
        out.text += headings[k];
        out.text += lineEnd;
        out.text += notes[k];
        lineEnds += 1 + notes[k].count(lineEnd);
    }
    return out;
}

} // namespace kvr
