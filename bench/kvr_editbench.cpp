// kvr-editbench: opens a GEDCOM file into a document as the program does (read, decode, index)
// and makes single-line edits of a person in the middle of the file, as the main list's line
// editor makes them: a value, a deep value, a level (mistyped and mended), a tag, a record's
// key, a record line unmade and made again. For each it prints the time the edit takes with
// the outline and the index following it, and the growth of the peak and resident memory;
// with --snapshot a copy of the lines, their outline and their index is kept meanwhile, as a
// finished analysis keeps them. No test; see README.md.

#include "analysis/HeadlessAnalysis.h"
#include "analysis/run/RunInputOf.h"
#include "core/FileBytes.h"
#include "core/MemoryTuning.h"
#include "core/ResourceShortage.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/Document.h"
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

int usage() {
    std::fprintf(stderr, "usage: kvr-editbench FILE [--runs N] [--snapshot]\n");
    return 2;
}

/// The lines of the person whose record lies in the middle of the file.
struct Person {
    qsizetype record = -1;
    qsizetype name = -1;
    qsizetype sex = -1;
    /// A line of level 2 below an event.
    qsizetype deep = -1;
};

std::optional<Person> personInTheMiddle(const kvr::Document& document) {
    const kvr::RecordDictionary& people = document.lineIndex(kvr::RecordType::INDI);
    const std::shared_ptr<const kvr::LineOutline> outline = document.outline();
    for (qsizetype at = people.count() / 2; at < people.count(); ++at) {
        Person person;
        person.record = qsizetype(people.valueAt(at));
        for (qsizetype i = person.record + 1; i < outline->size() && !outline->isRecordLine(i);
             ++i) {
            const QStringView tag = outline->tag(i);
            if (outline->level(i) == 1 && tag == u"NAME" && person.name < 0)
                person.name = i;
            else if (outline->level(i) == 1 && tag == u"SEX" && person.sex < 0)
                person.sex = i;
            else if (outline->level(i) == 2 && person.deep < 0)
                person.deep = i;
        }
        if (person.name >= 0 && person.sex >= 0 && person.deep >= 0)
            return person;
    }
    return std::nullopt;
}

int benchMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return usage();
    const QString file = arguments.takeFirst();
    int runs = 1;
    bool snapshot = false;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == u"--snapshot")
            snapshot = true;
        else if (option == u"--runs" && !arguments.isEmpty() && arguments.first().toInt() > 0)
            runs = arguments.takeFirst().toInt();
        else
            return usage();
    }

    QElapsedTimer wall;
    wall.start();
    QByteArray bytes;
    if (const kvr::FileReadResult read = kvr::readRegularFile(file, bytes); !read.ok()) {
        std::fprintf(stderr, "kvr-editbench: %s\n", qPrintable(read.failure));
        return 1;
    }
    kvr::DecodedLines decoded = kvr::decodeGedcomBytes(bytes);
    bytes = QByteArray();
    kvr::Document document;
    document.setFile(std::move(decoded.lines), kvr::kEncodingUtf8, file);
    document.reindex();
    const long long openPeak = kvr::bench::peakMemoryKb();
    std::printf("open      %7.3f s, %lld lines, peak %lld kB\n", double(wall.nsecsElapsed()) / 1e9,
                static_cast<long long>(document.lineCount()), openPeak);

    const std::optional<Person> person = personInTheMiddle(document);
    if (!person) {
        std::fprintf(stderr, "kvr-editbench: no person with a name, a sex and a deep line\n");
        return 1;
    }
    const QString record = document.line(person->record).toString();
    const QString name = document.line(person->name).toString();
    const QString sex = document.line(person->sex).toString();
    const QString deep = document.line(person->deep).toString();
    struct Edit {
        const char* what;
        qsizetype line;
        QString text;
    };
    const QList<Edit> edits{
        {"value", person->name, name + QStringLiteral(" Bench")},
        {"deep", person->deep, deep + QStringLiteral(" Bench")},
        {"mistyped", person->sex, u'l' + sex.sliced(1)},
        {"mended", person->sex, sex},
        {"tag", person->name, QStringLiteral("1 TITL Bench")},
        {"name", person->name, name},
        {"key", person->record, QStringLiteral("0 @BENCH@ INDI")},
        {"unmade", person->record, QStringLiteral("1 @BENCH@ INDI")},
        {"made", person->record, record},
    };

    std::optional<kvr::RunInput> kept;
    long long editsPeak = 0;
    for (int run = 0; run < runs; ++run) {
        for (const Edit& edit : edits) {
            if (snapshot)
                kept = kvr::runInputOf(document);
            kvr::bench::resetPeakMemory();
            const long long residentBefore = kvr::bench::residentMemoryKb();
            wall.restart();
            document.replaceLine(edit.line, edit.text);
            // What the windows read after an edit: the outline and the index as they stand.
            const bool read = document.Tabellen().outline == document.outline();
            const double seconds = double(wall.nsecsElapsed()) / 1e9;
            const long long peak = kvr::bench::peakMemoryKb();
            editsPeak = std::max(editsPeak, peak);
            std::printf("%-9s %7.2f ms, peak %+lld kB and resident %+lld kB over the resident "
                        "before%s\n",
                        edit.what, seconds * 1e3, peak - residentBefore,
                        kvr::bench::residentMemoryKb() - residentBefore, read ? "" : " (not read)");
            std::fflush(stdout);
        }
    }
    std::printf("peak      %lld kB while opening, %lld kB while editing\n", openPeak, editsPeak);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    kvr::tuneAllocator();
    try {
        return benchMain(argc, argv);
    } catch (...) {
        std::fprintf(stderr, "kvr-editbench: %s\n",
                     kvr::isResourceShortage(std::current_exception()) ? "out of memory"
                                                                       : "failed");
        return 3;
    }
}
