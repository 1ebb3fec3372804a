#pragma once

#include "KvrTest.h"

#include "gedcom/Document.h"
#include "gedcom/FileLoad.h"

#include <memory>

namespace kvr::test {

/// A document holding the lines of a corpus file, read as the program opens a file; not indexed.
inline std::unique_ptr<Document> loadCorpusDocument(const QString& relative) {
    LoadProgress progress;
    LoadedFile loaded = LoadGedcomFile(corpusPath(relative), {}, progress);
    auto document = std::make_unique<Document>();
    document->setLines(std::move(loaded.lines));
    return document;
}

} // namespace kvr::test
