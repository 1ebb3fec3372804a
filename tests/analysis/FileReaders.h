#pragma once

#include "gedcom/Document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kvr::test {

/// The one finding a line without a level number gets, at its line number.
QString levelFinding(qsizetype lineNumber);

/// The findings of a run on bytes under 5.5.1 (GEDCOM-L release 2) or 5.5, with the built-in
/// German texts, the closing message left out, sorted.
QStringList findingsOf(const QByteArray& bytes, bool gedcom551);

/// A document of bytes, decoded as opening decodes them, and indexed.
std::unique_ptr<Document> documentOf(const QByteArray& bytes);

/// The line index of another file that a line index of a document stands for.
using LineMap = std::function<qint64(qint64 line)>;

/// What the readers besides the checks make of a document: the main list's rows and the record
/// buttons' captions, the person summaries, the person details and the header view; each line
/// index told as lineOf maps it (by default as it stands).
QStringList readersOf(const Document& document, const LineMap& lineOf = {});

} // namespace kvr::test
