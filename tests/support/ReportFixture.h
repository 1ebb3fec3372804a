/*
 * Gives a test of the error report a private, repeatable environment by swapping process-wide
 * settings for its own and clearing them again at the end. Construction redirects the folders,
 * loads the texts, clears the report state, then installs the clock and the front end. The test
 * then moves the clock by hand and reads back what the report asked the windowing side to do.
 * Since these settings are shared by the whole process, only one fixture may live at a time.
 */
#pragma once

#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/ReportBuffers.h"
#include "core/Ticks.h"
#include "i18n/LanguageTable.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace kvr::test {

/// The texts the error report and the flow log use, as the built-in German set words them.
inline QStringList reportTexts() {
    // Indexes run from 0 to 1000; a number not filled below yields a null string, not an
    // out-of-range access.
    QStringList texts(1001);
    texts[22] = QStringLiteral("OK");
    texts[42] = QStringLiteral(
        "Diese Datei wurde aufgrund eines Fehlers in dem Programm Kalvora geschrieben.");
    texts[43] =
        QStringLiteral("Bitte schicken Sie die Daten an den Entwickler: <support@example.org>");
    texts[44] = QStringLiteral("Datum");
    texts[45] = QStringLiteral("Uhrzeit");
    texts[46] = QStringLiteral("Betriebssystem:");
    texts[47] = QStringLiteral("Kalvora, Build-Version:");
    texts[67] = QStringLiteral("Zeile");
    texts[138] = QStringLiteral("in");
    texts[518] = QStringLiteral("Fehlerbehandlung");
    texts[519] = QStringLiteral("Fehler in der Routine");
    texts[520] = QStringLiteral("Fehlermeldung");
    texts[521] = QStringLiteral("unbekannter Fehler");
    texts[522] = QStringLiteral(" an Position <VAR1> in der Fehlerbehandlung! Bitte unbedingt die "
                                "Nummer des Fehlers an den Entwickler melden!");
    return texts;
}

/// Puts the error-report state back to its start values.
inline void resetReportState() {
    auto& state = kvr::reportBuffers();
    // Held until the function returns, so a caller must not already hold reportMutex.
    std::lock_guard lock(state.reportMutex);
    state.FehlerMeldungen.clear();
    state.Ablaufprotokoll.clear();
    state.LetzteFehler.clear();
    state.LetzteProtokollTicks = 0;
    state.LetzterFehler.clear();
    state.LetzteFehlerTicks = 0;
    state.flowLogWrittenTicks.reset();
    state.flowLogWritePending = false;
}

/// What the windowing side of the report was asked to do.
struct FrontEndRecord {
    QStringList clipboard;
    QList<QUrl> links;
    int hideCalls = 0;
    int showCalls = 0;
    int quitCalls = 0;
};

/// A temporary folder tree with a Desktop, the report texts, an injected clock and a recording
/// front end; everything is undone on destruction.
class ReportFixture {
public:
    ReportFixture() {
        Folders::setRoot(root.path());
        QDir(root.path()).mkpath(QStringLiteral("Desktop"));
        kvr::languageTable().setLanguageStrings(reportTexts());
        resetReportState();
        // The lambda shares ownership of the counter, so a test that sets *now moves the time the
        // next reading returns, and time stands still otherwise.
        setTickClock([n = now] { return *n; });
        ReportFrontEnd ends;
        ends.hideBehindFrontmost = [r = record] { ++r->hideCalls; };
        ends.showHiddenWindows = [r = record] { ++r->showCalls; };
        ends.setClipboardText = [r = record](const QString& text) { r->clipboard.append(text); };
        ends.openUrl = [r = record](const QUrl& url) { r->links.append(url); };
        ends.quit = [r = record] { ++r->quitCalls; };
        setReportFrontEnd(std::move(ends));
    }
    ~ReportFixture() {
        // The constructor installs no step probe; this removes one a test may have set.
        setReportStepProbe({});
        setReportFrontEnd({});
        setTickClock({});
        resetReportState();
        kvr::languageTable().setLanguageStrings({});
        // Members are destroyed after this body, so the temporary folder still exists while the
        // root is taken back.
        Folders::setRoot(QString());
    }

    QString logFilePath() const {
        return root.filePath(QStringLiteral("Desktop/Ablaufprotokoll.TXT"));
    }
    QString desktopPath() const { return root.filePath(QStringLiteral("Desktop")); }

    QTemporaryDir root;
    // Starts at 1000, so the first reading already differs from the zero ticks that
    // resetReportState leaves.
    std::shared_ptr<qint64> now = std::make_shared<qint64>(1000);
    std::shared_ptr<FrontEndRecord> record = std::make_shared<FrontEndRecord>();
};

} // namespace kvr::test
