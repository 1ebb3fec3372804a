#pragma once

#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "core/ResourceShortage.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "tools/ConversionOptions.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <stop_token>

namespace kvr {

/// The line that marks a copy's header as UTF-8.
inline const QString kCharUtf8Line = QStringLiteral("1 CHAR UTF-8");
/// The note that tells of the conversion, the same in every language.
inline const QString kConversionNoteText = QStringLiteral(
    "Die Zeichenkodierung dieser GEDCOM-Datei wurde mit dem Programm 'Kalvora' in UTF-8 "
    "geändert.");
/// The header's note line of the conversion, for a header without a note.
inline const QString kConversionNoteLine = QStringLiteral("1 NOTE ") + kConversionNoteText;
/// The conversion's note as the continuation of the header's own note.
inline const QString kConversionNoteContinuation = QStringLiteral("2 CONT ") + kConversionNoteText;

/// A failure of a file whose protocol line is given already.
class ProtocolledFailure : public IOException {
public:
    using IOException::IOException;
};

/// Runs fn for the file named name and returns whether it completed. A failure without a
/// protocol line of its own gets the line "not saved" with its reason, and hooks.failed hears of
/// it; any other exception goes to the error report under label.
template <typename Fn>
bool withFailureLine(const QString& label, const QString& name, const ConversionHooks& hooks,
                     Fn&& fn);

/// The name of the copy of a file named displayName: with utf8Suffix "_UTF-8" before the
/// extension (the last dot-separated piece), so "muster.ged" gives "muster_UTF-8.ged" and "ged"
/// gives "_UTF-8.ged"; otherwise displayName itself.
QString copyName(const QString& displayName, bool utf8Suffix);

/// A line that a copy puts in place of its source's line at, or before it.
struct CopyLine {
    /// The index of the source's line.
    qsizetype at = 0;
    /// The line takes that line's place; else it goes before it.
    bool replaces = false;
    QString text;
};

/// What a copy changes in the lines that outline reads, in their order: ascending at, and the
/// lines put before one line in the order they go, before a line put in its place.
///
/// The header is marked as UTF-8: its CHAR line, as the save finds it (FindCharLine), becomes
/// kCharUtf8Line; a header without one that a level-0 line ends gets kCharUtf8Line after its
/// header line and the texts that belong to that line. Neither: nothing changes. With withNote
/// the conversion's note goes into a header that a level-0 line ends, as the copy's lines read
/// (the CHAR line changed; without such a line no note goes in), where it adds no finding: a
/// header without a level-1 NOTE gets kConversionNoteLine before that level-0 line, so that it
/// ends the header; a header with one gets kConversionNoteContinuation after the first such
/// note's continuation, the lines below it up to the next line of level 1 (the texts among them
/// included).
QList<CopyLine> copyChangesOf(const LineOutline& outline, bool withNote);

/// Calls line with each line of the copy of lines that changes make, in order, that stands for
/// the source's lines from begin to end (exclusive): each line and the lines put before it;
/// stops where line returns false, and then returns false.
template <typename Fn>
bool forEachCopyLine(const LineStore& lines, const QList<CopyLine>& changes, qsizetype begin,
                     qsizetype end, Fn&& line) {
    qsizetype next = 0;
    while (next < changes.size() && changes.at(next).at < begin)
        ++next;
    for (qsizetype i = begin; i < end; ++i) {
        for (; next < changes.size() && changes.at(next).at == i && !changes.at(next).replaces;
             ++next) {
            if (!line(QStringView(changes.at(next).text)))
                return false;
        }
        const bool replaced = next < changes.size() && changes.at(next).at == i;
        if (!line(replaced ? QStringView(changes.at(next).text) : lines.at(i)))
            return false;
        next += replaced ? 1 : 0;
    }
    return true;
}

/// Writes the UTF-8 copy of file (a path below folders.source) from its decoded lines, read by
/// outline, joined with lineEnd and nothing after the last (in parallel parts), into the mirrored
/// place below folders.target, creating the subfolders on the way: the lines as copyChangesOf
/// changes them, with the note unless alreadyUtf8 (with options.addNote), the name from copyName.
/// The place is taken from file's path as walked; a folder on the way that is a file, or one that
/// leads out of the target folder (a link), gets the protocol line entry::kTargetPathNotCreated and
/// nothing is written. The protocol line entry::kFileSaved follows a written copy; a failure gets
/// its protocol line. The copy is created with the source's permission bits and replaces an older
/// file only when complete. Returns whether the copy was written. An empty target writes nothing
/// and says nothing. A stop request before the write, or before a copy that replaces its source is
/// found complete, writes nothing and leaves the source and no temporary file, without a protocol
/// line.
bool GEDCOMdateiSichern(const QString& file, const LineOutline& outline, const QString& lineEnd,
                        bool alreadyUtf8, const ConversionFolders& folders,
                        const ConversionOptions& options, const ConversionHooks& hooks,
                        std::stop_token stop = {});

void addFailureLine(const QString& name, const QString& reason, const ConversionHooks& hooks);

template <typename Fn>
bool withFailureLine(const QString& label, const QString& name, const ConversionHooks& hooks,
                     Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const ProtocolledFailure&) {
    } catch (const std::exception& error) {
        // A shortage of memory ends the run: it is reported, and the run reads its count.
        if (isResourceShortage(std::current_exception())) {
            reportCurrentException(label);
            return false;
        }
        addFailureLine(name, QString::fromStdString(error.what()), hooks);
    } catch (...) {
        reportCurrentException(label);
        return false;
    }
    if (hooks.failed)
        hooks.failed();
    return false;
}

} // namespace kvr
