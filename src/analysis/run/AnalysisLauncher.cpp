#include "analysis/run/AnalysisLauncher.h"

#include "analysis/run/AnalysisOptions.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "i18n/LanguageTable.h"
#include "preferences/Settings.h"

namespace kvr {

void LaunchAnalysis(const ResultsWindows& windows, const LineOutline& outline,
                    const QString& fileName) {
    if (ResultsWindow* open = windows.open ? windows.open() : nullptr) {
        if (open->running()) {
            open->show();
            return;
        }
        open->close();
    }
    if (outline.size() < 4) {
        VariablenUndMethoden::Hinweis(kvr::languageTable().LanguageString(entry::kNoGedcomFile));
        return;
    }
    ResultsWindow* window = windows.create ? windows.create() : nullptr;
    if (!window)
        return;
    window->show();
    window->setTitle(kvr::languageTable().LanguageString(entry::kAnalysisOfTheFile) +
                     QLatin1Char(' ') + fileName);

    // Every launch starts without the addendum; only the header below may set a release. The
    // release row is chosen before the box is ticked, so the one run that the box starts already
    // sees the final release.
    kvr::editSettings([](kvr::Settings& state) { state.GEDCOM_L_Release = 0; });
    const AnalysisOptions options = ReadAnalysisOptions(outline);
    if (options.addendum) {
        window->selectReleaseRow(options.releaseRow);
        window->checkAddendum();
    } else if (options.gedcom55) {
        window->selectGedcom55();
    }
    // An option's action may show a notice, while which the window may close and go: it is
    // asked for again.
    window = windows.open ? windows.open() : nullptr;
    if (window && !window->gedcom55Selected() && !window->gedcom551Selected())
        window->selectGedcom551();
}

} // namespace kvr
