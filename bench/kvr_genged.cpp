// kvr-genged: writes a large valid GEDCOM file made of copies of a source file (by default the
// corpus file pres2020.ged), N copies or as many as reach a target size.

#include "GedcomCopies.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

namespace {

// Arguments are parsed and checked first, so a bad command line ends with exit code 2 before any
// file is opened. The source is then read whole, a copy count is settled, and the result is built
// in memory before it is written. A failed read or write ends with exit code 1.
int usage(const QString& problem) {
    QTextStream(stderr) << "kvr-genged: " << problem << "\n"
                        << "usage: kvr-genged OUTPUT [--copies N | --size BYTES[K|M|G]]"
                           " [--source FILE]\n";
    return 2;
}

/// A byte count such as 500000, 200K, 100M or 2G; nothing when it does not parse.
std::optional<qint64> parseSize(QString text) {
    qint64 factor = 1;
    const QChar unit = text.isEmpty() ? QChar() : text.back().toUpper();
    if (unit == u'K' || unit == u'M' || unit == u'G') {
        // Units are binary: "200K" gives 200 * 1024 = 204800. The unit is cut off before the
        // number is parsed, so a lone "K" leaves an empty text and is refused.
        factor = unit == u'K' ? 1024 : unit == u'M' ? 1024 * 1024 : 1024 * 1024 * 1024;
        text.chop(1);
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value * factor;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString output;
    QString source = QStringLiteral(KVR_CORPUS_DIR "/gedcom-5.5/pres2020.ged");
    std::optional<qint64> copies;
    std::optional<qint64> size;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // An option in last place has no value, matches none of the option branches and ends as an
        // unknown argument.
        const bool hasValue = i + 1 < args.size();
        if (arg == u"--copies" && hasValue) {
            bool ok = false;
            copies = args.at(++i).toLongLong(&ok);
            if (!ok || *copies < 1)
                return usage(QStringLiteral("--copies takes a number above 0"));
        } else if (arg == u"--size" && hasValue) {
            size = parseSize(args.at(++i));
            if (!size)
                return usage(QStringLiteral("--size takes a byte count such as 100M"));
        } else if (arg == u"--source" && hasValue) {
            source = args.at(++i);
        } else if (!arg.startsWith(u"--") && output.isEmpty()) {
            // Only the first plain argument becomes the output; a second one falls through to the
            // error.
            output = arg;
        } else {
            return usage(QStringLiteral("unknown argument %1").arg(arg));
        }
    }
    if (output.isEmpty())
        return usage(QStringLiteral("no output file given"));
    if (copies && size)
        return usage(QStringLiteral("give --copies or --size, not both"));

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "kvr-genged: cannot read " << source << ": " << in.errorString()
                            << "\n";
        return 1;
    }
    const QByteArray bytes = in.readAll();
    // With neither option given, 10 copies are made.
    const qint64 count = size ? kvr::bench::copiesForSize(bytes, *size) : copies.value_or(10);
    const QByteArray generated = kvr::bench::buildCopies(bytes, count);

    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // run leaves an existing output file as it was.
    QSaveFile out(output);
    // The order matters: commit() runs only after every byte was accepted, since a short write or
    // -1 differs from the size and stops the chain.
    if (!out.open(QIODevice::WriteOnly) || out.write(generated) != generated.size() ||
        !out.commit()) {
        QTextStream(stderr) << "kvr-genged: cannot write " << output << ": " << out.errorString()
                            << "\n";
        return 1;
    }
    QTextStream(stdout) << output << ": " << count << " copies, " << generated.size() << " bytes\n";
    return 0;
}
