#pragma once

#include "gedcom/Document.h"
#include "gedcom/LineStore.h"
#include "views/PersonSources.h"

#include <QString>

#include <memory>

namespace kvr::test {

/// A document of the lines of text, parted at "|", indexed as a load indexes them.
inline std::unique_ptr<Document> indexedDocument(const QString& text) {
    auto document = std::make_unique<Document>();
    document->setLines(LineStore(text.split(u'|')));
    document->reindex();
    return document;
}

/// The person (1-based) with cross-reference reference ("@I1@"), or 0.
inline qint64 personIndex(const Document& document, const QString& reference) {
    const qint64* ordinal =
        document.ordinal(RecordType::INDI).find(QString(reference + QStringLiteral(" INDI")));
    return ordinal ? *ordinal + 1 : 0;
}

} // namespace kvr::test
