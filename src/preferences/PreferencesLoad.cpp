#include "preferences/PreferencesLoad.h"

#include "core/ErrorReport.h"
#include "core/FileBytes.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextSource.h"
#include "core/Ticks.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/PreferencesFile.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

using kvr::Folders::Kind;

std::function<void(qint64)> stepObserver;

const QString kFileName = QStringLiteral("KVR.pref");
const QString kLanguageFile = QStringLiteral("language.txt");

// The step the loader has reached, quoted by its error report.
class Step {
public:
    void enter(qint64 step) {
        number = step;
        if (stepObserver)
            stepObserver(step);
    }
    qint64 current() const { return number; }

private:
    qint64 number = 0;
};

QString child(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

bool exists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

void flowLogEntry(const QString& text) {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    state.Ablaufprotokoll.append(kvr::Str(kvr::Ticks() - state.LetzteProtokollTicks) + text);
    state.LetzteProtokollTicks = kvr::Ticks();
}

// A window line: the slot number from the ninth character on; top, left, width and height in
// fields 2 to 5 split at ":", each raised to its lower bound. A width or height of 0 or less
// (also a missing one) is kept as 0, no size saved, so the window opens at its default size. A
// number outside the slots, also a negative one, leaves the line unread.
void applyWindowLine(QStringView line, Step& step) {
    step.enter(20);
    const qint64 number = kvr::ValInt(line.mid(8));
    if (number < 0 || number >= kvr::kWindowSlots)
        return;
    step.enter(21);
    // A number too large for a window slot is cut to the largest one, not wrapped around.
    const auto field = [line](qsizetype n, qint64 lower) {
        return std::clamp(kvr::ValInt(kvr::TrimView(kvr::NthFieldView(line, u":", n))), lower,
                          qint64(std::numeric_limits<int>::max()));
    };
    const auto size = [&field](qsizetype n) {
        const qint64 value = field(n, 0);
        return value == 0 ? 0 : std::max<qint64>(value, 50);
    };
    kvr::editSettings([&](kvr::Settings& state) {
        state.FensterOben[number] = field(2, 0);
        state.FensterLinks[number] = field(3, 0);
        state.FensterBreite[number] = size(4);
        state.FensterHoehe[number] = size(5);
    });
}

void applyColourLine(kvr::LevelColours& colours, QStringView value) {
    const auto component = [value](qsizetype n) {
        return kvr::ValInt(kvr::NthFieldView(value, u"#", n));
    };
    kvr::setBaseColour(colours, kvr::opaqueColour(component(1), component(2), component(3)));
}

void applyLine(QStringView line, Step& step) {
    step.enter(17);
    const QStringView key = kvr::NthFieldView(line, u": ", 1);
    step.enter(18);
    const QStringView value = kvr::NthFieldView(line, u": ", 2);
    step.enter(19);
    if (kvr::StartsWithNoCase(key, u"Fenster")) {
        applyWindowLine(line, step);
        return;
    }
    kvr::editSettings([&](kvr::Settings& state) {
        if (kvr::EqualsNoCase(key, u"AnalyseAutostart")) {
            step.enter(22);
            state.AnalyseAutostart = VariablenUndMethoden::StringToBool(value.toString());
        } else if (kvr::EqualsNoCase(key, u"NurEbeneNull")) {
            state.NurEbeneNull = VariablenUndMethoden::StringToBool(value.toString());
        } else {
            for (const kvr::RecordTypeColour& type : kvr::recordTypeColours()) {
                if (kvr::EqualsNoCase(key, type.preferenceKey)) {
                    applyColourLine(state.*type.colours, value);
                    break;
                }
            }
        }
    });
}

// The end of the line that starts at from (CR LF, LF or CR), and the start of the next.
std::pair<qsizetype, qsizetype> lineEnd(QByteArrayView data, qsizetype from) {
    for (qsizetype i = from; i < data.size(); ++i) {
        if (data[i] == '\n')
            return {i, i + 1};
        if (data[i] == '\r')
            return {i, i + 1 < data.size() && data[i + 1] == '\n' ? i + 2 : i + 1};
    }
    return {data.size(), data.size() + 1};
}

// The lines of a file that begins with the marker; a file without it changes nothing.
void applyFile(QByteArrayView data, Step& step) {
    step.enter(13);
    auto [end, next] = lineEnd(data, 0);
    step.enter(14);
    if (data.first(end) != QByteArrayView(kvr::kPreferencesMarker)) {
        step.enter(24);
        return;
    }
    while (next <= data.size()) {
        step.enter(16);
        const qsizetype start = next;
        std::tie(end, next) = lineEnd(data, start);
        applyLine(QString::fromUtf8(data.sliced(start, end - start)), step);
    }
    step.enter(23);
    step.enter(24);
}

// Loads the language file of the program folder, else the one beside the candidate; shows the
// chooser when a candidate was given and neither exists.
void languageStep(const QString& candidate, Step& step, kvr::StartupLanguage& language) {
    step.enter(29);
    if (candidate.isEmpty()) {
        step.enter(30);
        const QString program = kvr::Folders::path(Kind::Program);
        step.enter(31);
        if (!program.isEmpty()) {
            step.enter(32);
            const QString file = child(program, kLanguageFile);
            step.enter(33);
            if (exists(file)) {
                step.enter(34);
                language.loadLanguageFile(file);
            }
        }
    } else {
        step.enter(35);
        const QString folder = QFileInfo(candidate).absolutePath();
        step.enter(36);
        if (!folder.isEmpty()) {
            step.enter(37);
            const QString beside = child(folder, kLanguageFile);
            const QString program = kvr::Folders::path(Kind::Program);
            step.enter(38);
            if (!program.isEmpty()) {
                step.enter(39);
                const QString inProgram = child(program, kLanguageFile);
                step.enter(40);
                if (exists(inProgram)) {
                    step.enter(41);
                    language.loadLanguageFile(inProgram);
                } else {
                    step.enter(42);
                    step.enter(43);
                    if (exists(beside)) {
                        step.enter(44);
                        language.loadLanguageFile(beside);
                    } else {
                        step.enter(45);
                        language.showChooser();
                    }
                }
            }
        }
    }
    step.enter(46);
    flowLogEntry(QStringLiteral(" PrefGeladen=true"));
}

// The preferences file in the first place that holds one; "" with found false when none does
// (then the last place tried, or "" when none could be formed).
QString findPreferences(const QString& program, Step& step, bool& found) {
    step.enter(4);
    QString candidate = child(program, kFileName);
    step.enter(5);
    found = exists(candidate);
    if (found)
        return candidate;
    step.enter(6);
    const QString preferences = kvr::Folders::path(Kind::Preferences);
    step.enter(7);
    candidate.clear();
    if (!preferences.isEmpty()) {
        candidate = child(preferences, kFileName);
        if (!exists(candidate))
            candidate = child(kvr::Folders::preferencesKvr(), kFileName);
    }
    step.enter(8);
    found = exists(candidate);
    return candidate;
}

} // namespace

namespace kvr {

void setPreferencesStepObserver(std::function<void(qint64 step)> observer) {
    stepObserver = std::move(observer);
}

} // namespace kvr

namespace VariablenUndMethoden {

void Preferencesladen(kvr::StartupLanguage& language) {
    Step step;
    try {
        step.enter(0);
        flowLogEntry(QStringLiteral(" PreferencesLaden-Start"));
        step.enter(1);
        if (language.controlKeyHeld()) {
            step.enter(47);
            language.showChooser();
            return;
        }
        step.enter(2);
        const QString program = kvr::Folders::path(Kind::Program);
        step.enter(3);
        if (program.isEmpty()) {
            step.enter(28);
            language.showChooser();
            languageStep(QString(), step, language);
            return;
        }
        bool found = false;
        const QString candidate = findPreferences(program, step, found);
        if (!found) {
            step.enter(27);
            language.showChooser();
            languageStep(candidate, step, language);
            return;
        }
        step.enter(9);
        flowLogEntry(QStringLiteral(" Pfad der Datei KVR.pref: ") +
                     QDir::toNativeSeparators(QFileInfo(candidate).absoluteFilePath()));
        step.enter(11);
        QByteArray data;
        const kvr::FileReadResult read = kvr::readRegularFile(candidate, data);
        step.enter(12);
        if (!read.ok()) {
            Hinweis(kvr::textSource().LanguageString(kvr::entry::kPreferencesNotReadable) +
                    QStringLiteral("\n\n") + read.failure);
        } else {
            // A file that fails part-way leaves the preferences as they were before it.
            const kvr::Settings before = kvr::settings();
            kvr::editSettings([&](kvr::Settings& state) {
                try {
                    applyFile(data, step);
                } catch (...) {
                    state = before;
                    throw;
                }
            });
            step.enter(25);
        }
        step.enter(26);
        languageStep(candidate, step, language);
    } catch (...) {
        kvr::reportCurrentException(QStringLiteral("Preferencesladen") + kvr::EndOfLine() +
                                    QStringLiteral("Zeile: ") + kvr::Str(step.current()) +
                                    kvr::EndOfLine());
    }
}

} // namespace VariablenUndMethoden
