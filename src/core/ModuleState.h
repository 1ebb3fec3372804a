#pragma once

#include "core/Rgba.h"
#include "core/TextTable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace VariablenUndMethoden {

/// Number of window-rectangle slots.
constexpr int kWindowSlots = 64;
using WindowSlots = std::array<qint64, kWindowSlots>;

/// The process-wide state of the program. Written on the GUI thread unless a member says
/// otherwise; the analysis threads work on snapshots, never on these members.
struct ModuleState {
    /// The encoding question was cancelled (its cancel button or its close box).
    bool EncodingAbfrageAbbruch = false;
    QString AktuelleSprache = QStringLiteral("English");
    bool AnalyseAutostart = false;
    /// The results window is open; clearing it stops a running analysis. Read from any thread.
    std::atomic<bool> AnalyseFensterOffen = false;
    QHash<int, int> ANSELCodes;
    /// Name of the row chosen in the encoding question (see gedcom/TextEncodings.h); empty means
    /// ANSEL. Set on the GUI thread while the load worker waits for the answer.
    QString GewaehlteKodierung;
    /// The user aborted reading a file; set by the load worker, read by it and the GUI thread.
    std::atomic<bool> EinlesenAbbrechen = false;

    kvr::LevelColours Farbe_LOC{};
    kvr::LevelColours FarbeFAM{};
    kvr::LevelColours FarbeHEAD{};
    kvr::LevelColours FarbeINDI{};
    kvr::LevelColours FarbeNOTE{};
    kvr::LevelColours FarbeOBJE{};
    kvr::LevelColours FarbeREPO{};
    kvr::LevelColours FarbeSOUR{};
    kvr::LevelColours FarbeSUBM{};
    kvr::LevelColours FarbeSUBN{};

    /// Error-report state, written from any thread: guarded by reportMutex.
    std::recursive_mutex reportMutex;
    QStringList FehlerMeldungen;
    QStringList Ablaufprotokoll;
    QStringList LetzteFehler;
    qint64 LetzteProtokollTicks = 0;
    QString LetzterFehler;
    qint64 LetzteFehlerTicks = 0;

    WindowSlots FensterHoehe{};
    WindowSlots FensterLinks{};
    WindowSlots FensterOben{};
    WindowSlots FensterBreite{};

    /// The grammar of the next analysis: GEDCOM 5.5.1 when true, 5.5 otherwise. Set by the
    /// results window's version options; a run captures it when it is created.
    bool GEDCOM551 = false;
    /// The GEDCOM-L release of the next analysis: 0 none, 1 R1, 2 R2.
    qint64 GEDCOM_L_Release = 0;
    bool InfoOffen = false;
    bool InfoPersonOffen = false;
    std::atomic<bool> PersonenlisteAbbrechen = false;

    bool NurEbeneNull = false;
    bool PersonenlisteOffen = false;
    bool SuchfensterOffen = false;
    QHash<int, int> ANSELNachUnicode;
    bool Window1Offen = false;

    /// The current text table; any thread may take a snapshot.
    kvr::TextTable LanguageStrings() const;
    /// Entry index of the current table ("" outside 0 to 1000).
    QString LanguageString(qsizetype index) const;
    /// Publishes a new table (GUI thread); it is padded or cut to 1,001 slots.
    void setLanguageStrings(QStringList table);

private:
    mutable std::mutex languageMutex;
    kvr::TextTable languageStrings = kvr::emptyTextTable();
};

/// The one state object.
ModuleState& State();

} // namespace VariablenUndMethoden
