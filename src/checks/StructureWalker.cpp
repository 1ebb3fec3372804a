/*
 * Gives the structure checks their common ground: the lines to walk, the message texts and sink,
 * the failure flag and the stop token. The constructors for a store and for a table both wrap
 * their source in WalkLines and end in the third. Messages gather in addMessageText, which drops
 * them once a stop is requested.
 */
#include "checks/StructureWalker.h"

#include "core/ErrorReport.h"
#include "core/QuotedText.h"
#include "core/TextHelpers.h"

namespace kvr {

StructureWalker::StructureWalker(LineStore lines, std::shared_ptr<MessageSink> sink,
                                 std::stop_token stop)
    : StructureWalker(WalkLines::of(std::move(lines)), std::move(sink), std::move(stop)) {}

StructureWalker::StructureWalker(std::shared_ptr<const LineOutline> table,
                                 std::shared_ptr<MessageSink> sink, std::stop_token stop)
    : StructureWalker(WalkLines::of(std::move(table)), std::move(sink), std::move(stop)) {}

// The members read this->walk because the parameter of the same name has already been moved from.
// A null sink is replaced by a new MessageSink, so later calls can use sink without a test.
StructureWalker::StructureWalker(WalkLines walk, std::shared_ptr<MessageSink> sink,
                                 std::stop_token stop)
    : walk(std::move(walk)), table(this->walk.table()), lineCount(this->walk.lines().size()),
      sink(sink ? std::move(sink) : std::make_shared<MessageSink>()), stop(std::move(stop)) {}

StructureWalker::~StructureWalker() = default;

void StructureWalker::reportFailure(const QString& label) {
    failed = true;
    reportCurrentException(label);
}

QString StructureWalker::text(qsizetype entry) const {
    return textAt(sink->texts(), entry);
}

void StructureWalker::addMessageText(const QString& source, Severity severity, qint64 index,
                                     qsizetype textEntry, const QString& messageText,
                                     Repair repair) {
    if (stopRequested())
        return;
    // Checks count lines by the walk's index; the message carries the file's index plus one, so
    // file index 0 is reported as 1.
    sink->MeldungHinzu(source, severity, walk.fileIndex(index) + 1, messageText,
                       MessageKind::Finding, repair, qint32(textEntry));
}

void StructureWalker::addMessage(const QString& source, Severity severity, qint64 index,
                                 qsizetype textEntry, const QString& var1, const QString& var2) {
    addMessageText(source, severity, index, textEntry,
                   FillVars(text(textEntry), quoteFileText(var1), quoteFileText(var2)));
}

void StructureWalker::addRepairable(const QString& source, qint64 index, qsizetype textEntry,
                                    Repair repair) {
    addMessageText(source, kError, index, textEntry,
                   FillVars(text(textEntry), quoteFileText(QString()), quoteFileText(QString())),
                   repair);
}

// With levels 1, 2, 3, 1 and a call for level 1 at index 0, the result is 2, the last deeper line;
// with no deeper line it is index itself. The level is tested before the stop, so a structure that
// has already ended still returns its true last line.
qint64 StructureWalker::passOverDeeper(qint64 level, qint64 index) const {
    qint64 i = index;
    while (true) {
        const qint64 next = i + 1;
        if (next > lastIndex())
            return next;
        if (levelAt(next) <= level)
            return i;
        if (stopRequested())
            return pastEnd();
        i = next;
    }
}

} // namespace kvr
