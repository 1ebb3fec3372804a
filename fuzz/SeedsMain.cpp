// kvr-fuzz-seeds OUTDIR [CORPUS]: writes the seeds that are not files of the corpus, one folder
// per target: fuzz_language the embedded language texts, fuzz_prefs the preferences file that
// the program saves with its defaults, fuzz_dates the distinct DATE values of the corpus's
// GEDCOM files (when CORPUS is given and exists).

#include "core/Folders.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/PreferencesFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

namespace {

/// Upper bound of date seeds, so that the seed folder stays small.
constexpr qsizetype kMaxDateSeeds = 4000;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

/// A seed file named after its content's digest.
bool writeSeed(const QDir& folder, const QByteArray& bytes) {
    const QByteArray name = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    return writeFile(folder.filePath(QString::fromLatin1(name)), bytes);
}

/// The value of a "n DATE value" line, or nothing.
QByteArray dateValue(const QByteArray& text) {
    const QByteArrayView line = QByteArrayView(text).trimmed();
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0 || !line.sliced(blank + 1).startsWith("DATE "))
        return {};
    return line.sliced(blank + 6).trimmed().toByteArray();
}

void writeDateSeeds(const QDir& folder, const QString& corpus) {
    // The files in the order of their paths, so that the values kept below the bound are the
    // same on every machine, whatever order its file system lists them in.
    QStringList files;
    QDirIterator walk(corpus, {QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        files.append(walk.next());
    files.sort();
    QSet<QByteArray> values;
    for (const QString& path : std::as_const(files)) {
        if (values.size() >= kMaxDateSeeds)
            break;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        for (const QByteArray& line : bytes.split('\n')) {
            const QByteArray value = dateValue(line);
            if (!value.isEmpty() && values.size() < kMaxDateSeeds)
                values.insert(value);
        }
    }
    for (const QByteArray& value : std::as_const(values))
        writeSeed(folder, value);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: kvr-fuzz-seeds OUTDIR [CORPUS]\n");
        return 2;
    }
    const QDir out(args.at(1));
    for (const char* target : {"fuzz_language", "fuzz_prefs", "fuzz_dates"})
        if (!out.mkpath(QLatin1StringView(target)))
            return 1;

    for (const QString& name : kvr::i18n::embeddedLanguageNames())
        writeSeed(QDir(out.filePath(QStringLiteral("fuzz_language"))),
                  kvr::i18n::embeddedLanguageText(name).toUtf8());

    QTemporaryDir folders;
    kvr::Folders::setRoot(folders.path());
    VariablenUndMethoden::LanguageStringsBelegen();
    VariablenUndMethoden::VorgabenSetzen();
    // In a fresh folder the preferences go into the KVR sub-folder.
    VariablenUndMethoden::Preferencessichern();
    QFile saved(kvr::Folders::preferencesKvr() + QStringLiteral("/KVR.pref"));
    if (!saved.open(QIODevice::ReadOnly))
        return 1;
    writeSeed(QDir(out.filePath(QStringLiteral("fuzz_prefs"))), saved.readAll());

    if (args.size() == 3 && QFileInfo(args.at(2)).isDir())
        writeDateSeeds(QDir(out.filePath(QStringLiteral("fuzz_dates"))), args.at(2));
    return 0;
}
