/*
 * Turns the preference state into text, writes it to the right place and tidies up the backup
 * files. Preferencessichern chooses the target, takes the contents from preferencesText and passes
 * them to writeFileSafely. What follows depends on the outcome: success removes stale backups, a
 * write reported as failed shows a notice and leaves them alone, and an exception goes through
 * recoverBackup before it is reported.
 */
#include "preferences/PreferencesFile.h"

#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/SafeFileWrite.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextSource.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

using kvr::Folders::Kind;

const QString kFileName = QStringLiteral("KVR.pref");
const QString kBackupName = QStringLiteral("KVR.pref.alt");

QString child(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

// An empty path stands for a folder that is not available and counts as absent.
bool exists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

// The "KVR" sub-folder of the preferences folder, or "" when there is no preferences folder.
QString kvrFolder() {
    return kvr::Folders::path(Kind::Preferences).isEmpty() ? QString()
                                                           : kvr::Folders::preferencesKvr();
}

int writtenComponent(int value) {
    return std::clamp(value, 0, 255);
}

// The first step removes the backup in the "KVR" folder, or the program folder's when "KVR" has
// none. The second looks in "KVR" again, or, when that folder does not exist, beside the file just
// written.
void removeStaleBackups(const QString& program, const QString& kvr, const QString& written) {
    const bool kvrExists = exists(kvr);
    QString backup = child(kvr, kBackupName);
    if (!kvrExists || !exists(backup))
        backup = program.isEmpty() ? QString() : child(program, kBackupName);
    if (exists(backup))
        QFile::remove(backup);

    // With no "KVR" folder, a file written to the preferences folder has its backup there, which
    // the first step does not look at.
    const QString second = child(kvrExists ? kvr : written, kBackupName);
    if (exists(second))
        QFile::remove(second);
}

// After a failure: a backup that cannot be deleted takes the file's name, as far as it can.
void recoverBackup(const QString& program, const QString& kvr) {
    // The "KVR" folder's backup has precedence; the program folder is used only when there is
    // none. With neither, nothing is done.
    QString folder = kvr;
    if (!exists(kvr) || !exists(child(kvr, kBackupName)))
        folder = exists(program) ? program : QString();
    if (folder.isEmpty())
        return;
    const QString backup = child(folder, kBackupName);
    if (!exists(backup))
        return;
    QFile::remove(backup);
    // QFile::rename does not overwrite, so a preferences file already in the folder keeps its
    // place.
    if (exists(backup))
        QFile::rename(backup, child(folder, kFileName));
}

} // namespace

namespace VariablenUndMethoden {

QString booltostring(bool value) {
    try {
        return value ? QStringLiteral("ja") : QStringLiteral("nein");
    } catch (...) {
        kvr::reportCurrentException(QStringLiteral("booltostring"));
        return QString();
    }
}

// Whatever is not "nein" counts as true, an empty text included; false also comes back when the
// comparison throws.
bool StringToBool(const QString& text) {
    try {
        return !kvr::EqualsNoCase(text, u"nein");
    } catch (...) {
        kvr::reportCurrentException(QStringLiteral("StringToBool"));
        return false;
    }
}

void Preferencessichern() {
    const QString program = kvr::Folders::path(Kind::Program);
    // Both folders are fetched before the try because the catch block needs them too. The local
    // name kvr does not get in the way of kvr:: below, since a name before :: is looked up only
    // among namespaces and types.
    const QString kvr = kvrFolder();
    try {
        // An existing file decides the place: one in the program folder is rewritten there even if
        // the preferences folder holds another.
        QString target = program.isEmpty() ? QString() : child(program, kFileName);
        if (!exists(target)) {
            const QString preferences = kvr::Folders::path(Kind::Preferences);
            // With no file in the program folder and no preferences folder there is nowhere to
            // write, and the call ends without a notice.
            if (preferences.isEmpty())
                return;
            target = child(preferences, kFileName);
            if (!exists(target)) {
                if (!QFileInfo::exists(kvr))
                    QDir().mkpath(kvr);
                target = child(kvr, kFileName);
            }
        }

        // On failure the old file stays as it was. The end's own write: an end signal while it
        // runs lets it complete.
        const kvr::FileWriteResult written = kvr::writeFileSafely(
            target, kvr::preferencesText(), std::nullopt, {}, {}, kvr::WriteAtSignal::Completed);
        if (!written.ok()) {
            // A file that could not be written whole (a full disk) is said as plainly as one
            // that could not be opened, with the step's reason; the old file is kept, so no
            // backup takes its place.
            const qsizetype said = written.failedStep == kvr::FileWriteStep::Open
                                       ? kvr::entry::kPreferencesNotWritable
                                       : kvr::entry::kPreferencesNotSaved;
            Hinweis(kvr::textSource().LanguageString(said) + QStringLiteral("\n\n") +
                    written.failure);
            return;
        }

        // Reached only after a complete write, so no backup is removed before the new file is in
        // place.
        removeStaleBackups(program, kvr, QFileInfo(target).absolutePath());
    } catch (...) {
        recoverBackup(program, kvr);
        kvr::reportCurrentException(QStringLiteral("Preferencessichern"));
    }
}

} // namespace VariablenUndMethoden

namespace kvr {

QByteArray preferencesText() {
    const auto& state = kvr::settings();
    const QString eol = EndOfLine();
    const QLatin1Char colon(':');
    QString text = QLatin1String(kPreferencesMarker) + eol;
    for (int slot = 0; slot < kNamedWindowSlots; ++slot) {
        // The order is top, left, width, height, each followed by a colon; a window at top 40,
        // left 10, sized 600 by 400 gives ":40:10:600:400:", then two tabs and the slot's label.
        text += QStringLiteral("Fenster ") + Str(slot) + QStringLiteral(" :") +
                Str(state.FensterOben[slot]) + colon + Str(state.FensterLinks[slot]) + colon +
                Str(state.FensterBreite[slot]) + colon + Str(state.FensterHoehe[slot]) + colon +
                QStringLiteral("\t\t") +
                QLatin1String(kWindowSlotEntries[std::size_t(slot)].label) + eol;
    }
    const QLatin1Char hash('#');
    for (const RecordTypeColour& type : recordTypeColours()) {
        // Only the base colour is written; setBaseColour can derive the other levels from it.
        // Components are clamped on the way out, so 255, 200, 300 is written as "255#200#255".
        const Rgba& base = (state.*type.colours)[0];
        text += type.preferenceKey.toString() + QStringLiteral(": ") +
                Str(writtenComponent(base.red)) + hash + Str(writtenComponent(base.green)) + hash +
                Str(writtenComponent(base.blue)) + eol;
    }
    text += QStringLiteral("AnalyseAutostart: ") +
            VariablenUndMethoden::booltostring(state.AnalyseAutostart) + eol;
    text += QStringLiteral("NurEbeneNull: ") +
            VariablenUndMethoden::booltostring(state.NurEbeneNull) + eol;
    // Latin-1 gives one byte for each character, so the text must not contain characters beyond
    // that set.
    return text.toLatin1();
}

} // namespace kvr
