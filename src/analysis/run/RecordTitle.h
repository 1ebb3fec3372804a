#pragma once

#include "gedcom/RecordIndex.h"

#include <QString>
#include <QStringView>

namespace kvr {

class AnalysisRun;

/// The record title that the whole-file checks give as the source of a line's messages: for the
/// header entry::kErrorInHeadRecord alone, else the title entry of the record type followed by the
/// record's cross-reference (entry::kErrorInRecord for a type that is none of RecordType). Types
/// are compared as whole texts, ignoring case.
QString recordTitle(const AnalysisRun& run, QStringView reference, QStringView type);
/// The title of a record of type whose cross-reference (field 2 of its line, its "@" signs
/// included) is reference: the one every check gives its findings in that record.
QString recordTitle(const AnalysisRun& run, RecordType type, QStringView reference);

/// The entry of the title of a record type ("Fehler in INDI-Record " and the like).
int recordTitleEntry(RecordType type);

/// The title of the record a line stands in, built only when a message needs it: the thread
/// notes the index of each record line, and the title of the last one is made on demand and
/// kept until the next record line.
class RecordTitleCache {
public:
    /// Line index of the record line now in force (-1: none yet, the title is empty).
    void setRecordLine(qint64 index) { recordLine = index; }

    /// The title of the record line now in force; make(index) builds it.
    template <typename Make> const QString& title(Make&& make) {
        if (builtFor != recordLine) {
            text = recordLine < 0 ? QString() : make(recordLine);
            builtFor = recordLine;
        }
        return text;
    }

private:
    qint64 recordLine = -1;
    qint64 builtFor = -1;
    QString text;
};

} // namespace kvr
