// kvr-uibench FILE [--gedcom 5.5|5.5.1] [--gedcom-l 0|1|2] [--runs N] [--term TEXT]
//
// Drives the main window, the person list, the results window and the search window offscreen
// and prints the times a user waits: from the open until the tree shows, the main list filled
// anew (TabelleBelegen), from the person list's opening until its surnames show, the given-name
// filter "an", from the start of an analysis until its results show, from the press of
// "Zeige alle" until the hit list and the text show, and from single-line edits of a person
// until every window has followed them. Untimed in the tests; see README.md.

#include "analysis/ui/Analyse.h"
#include "app/mainlist/ui/TreeListModel.h"
#include "app/ui/MainWindowLinks.h"
#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/MemoryTuning.h"
#include "core/Notice.h"
#include "gedcom/decoding/AnselTables.h"
#include "gedcom/Document.h"
#include "gedcom/LoadSignals.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/Settings.h"
#include "ProcessMemory.h"
#include "search/ui/HitListModel.h"
#include "search/ui/Suchfenster.h"
#include "search/ui/TermField.h"
#include "search/ui/ZeigeAlle.h"
#include "views/SurnameIndexController.h"
#include "views/ui/Personenliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>

namespace {

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

/// Wall and CPU time of one step, which ends when done answers true and the windows have
/// painted.
struct StepTime {
    double wall = 0;
    double cpu = 0;
};

StepTime timeUntil(const std::function<void()>& start, const std::function<bool()>& done) {
    QElapsedTimer wall;
    wall.start();
    const double cpu = processSeconds();
    start();
    // A timer of the wait's own wakes the loop, so that it sleeps between the windows' events.
    QTimer wake;
    wake.start(2);
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake.stop();
    QApplication::processEvents();
    return {double(wall.nsecsElapsed()) / 1e9, processSeconds() - cpu};
}

void print(const char* name, const StepTime& time) {
    std::printf("%-9s %7.3f s wall, %7.3f s CPU\n", name, time.wall, time.cpu);
    std::fflush(stdout);
}

int usage() {
    std::fprintf(stderr, "usage: kvr-uibench FILE [--gedcom 5.5|5.5.1] [--gedcom-l 0|1|2] "
                         "[--runs N] [--term TEXT]\n");
    return 2;
}

/// Runs one step; a step whose window finds no room to open (the program's actions report that
/// through their guard) is told and left, and the next step runs.
template <typename Step> void runStep(const char* name, Step step) {
    try {
        step();
    } catch (const std::exception& failure) {
        std::printf("%-9s left: %s\n", name, failure.what());
        std::fflush(stdout);
    }
}

/// "Zeige alle" with term as plain text, from the press until the hit list and its text have
/// painted; prints the time, the hits and the growth of resident memory.
void timeShowAll(const QString& term) {
    Suchfenster* search = Suchfenster::instance();
    search->show();
    search->CheckBox1->setChecked(false);
    search->TextField1->setText(term);
    QApplication::processEvents();
    const long long before = kvr::bench::residentMemoryKb();
    print("showall", timeUntil([&] { search->PushButton2_Action(); }, [] { return true; }));
    const long long after = kvr::bench::residentMemoryKb();
    std::printf("hits      %d, memory %+lld kB\n", ZeigeAlle::instance()->Fundstellen->rowCount(),
                after - before);
    std::fflush(stdout);
}

/// Single-line edits of a person in the middle of the file through the main list's line
/// editor: from the edit's write-back until every window has followed it and painted.
void timeEdits(Window1* main) {
    kvr::Document& document = main->document();
    const kvr::RecordDictionary& people = document.lineIndex(kvr::RecordType::INDI);
    if (people.count() == 0)
        return;
    const std::shared_ptr<const kvr::LineOutline> outline = document.outline();
    qsizetype record = -1;
    qsizetype name = -1;
    qsizetype sex = -1;
    qsizetype deep = -1;
    for (qsizetype at = people.count() / 2; at < people.count(); ++at) {
        record = qsizetype(people.valueAt(at));
        name = sex = deep = -1;
        for (qsizetype i = record + 1; i < outline->size() && !outline->isRecordLine(i); ++i) {
            if (outline->level(i) == 1 && outline->tag(i) == u"NAME" && name < 0)
                name = i;
            else if (outline->level(i) == 1 && outline->tag(i) == u"SEX" && sex < 0)
                sex = i;
            else if (outline->level(i) == 2 && deep < 0)
                deep = i;
        }
        if (name >= 0 && sex >= 0 && deep >= 0)
            break;
    }
    if (name < 0 || sex < 0 || deep < 0)
        return;
    main->setRowExpanded(int(main->Listbox1Rows->rows().rowOfLine(record)), true);
    const auto edit = [&](const char* what, qsizetype line, const QString& text) {
        const int row = int(main->Listbox1Rows->rows().rowOfLine(line));
        print(what,
              timeUntil([&] { main->Listbox1_CellTextChange(row, text); }, [] { return true; }));
    };
    const QString sexLine = document.line(sex).toString();
    edit("value", name, document.line(name).toString() + QStringLiteral(" Bench"));
    edit("deep", deep, document.line(deep).toString() + QStringLiteral(" Bench"));
    edit("mistyped", sex, u'l' + sexLine.sliced(1));
    edit("mended", sex, sexLine);
    edit("key", record, QStringLiteral("0 @BENCH@ INDI"));
}

} // namespace

int main(int argc, char** argv) {
    kvr::tuneAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return usage();
    const QString file = QFileInfo(arguments.takeFirst()).absoluteFilePath();
    bool gedcom551 = false;
    int release = 0;
    int runs = 1;
    QString term = QStringLiteral("1 NAME");
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (arguments.isEmpty())
            return usage();
        const QString value = arguments.takeFirst();
        if (option == QStringLiteral("--gedcom") &&
            (value == QStringLiteral("5.5") || value == QStringLiteral("5.5.1")))
            gedcom551 = value == QStringLiteral("5.5.1");
        else if (option == QStringLiteral("--gedcom-l") && value.toInt() >= 0 && value.toInt() <= 2)
            release = value.toInt();
        else if (option == QStringLiteral("--runs") && value.toInt() > 0)
            runs = value.toInt();
        else if (option == QStringLiteral("--term") && !value.isEmpty())
            term = value;
        else
            return usage();
    }
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "kvr-uibench: cannot read %s\n", qPrintable(file));
        return 1;
    }

    // Preferences and reports go to a folder of the run's own.
    QTemporaryDir folders;
    kvr::Folders::setRoot(folders.path());
    VariablenUndMethoden::LanguageStringsBelegen();
    VariablenUndMethoden::VorgabenSetzen();
    VariablenUndMethoden::ANSELCodesBelegen();
    installMainWindowLinks();
    // A notice is answered at once and told on standard error, so that a run short of memory
    // shows which step said what.
    VariablenUndMethoden::setNoticeHandler(
        [](const QString& text) { std::fprintf(stderr, "notice    %s\n", qPrintable(text)); });
    kvr::editSettings([&](kvr::Settings& state) {
        state.GEDCOM551 = gedcom551;
        state.GEDCOM_L_Release = release;
    });

    Window1* main = Window1Instance();
    main->Timer1->stop();
    main->confirmEncodingChange = [] { return false; };
    main->askEncoding = [](const QRect&) { kvr::loadSignals().EncodingAbfrageAbbruch = true; };
    main->show();
    QApplication::processEvents();

    for (int run = 0; run < runs; ++run) {
        print("open", timeUntil([&] { main->Oeffnen(file); }, [&] { return !main->Loading(); }));
        print("list", timeUntil([&] { main->TabelleBelegen(); }, [] { return true; }));
        // The load opened the person list; it is timed from an opening of its own.
        if (QWidget* opened = PersonenlisteInstance())
            opened->close();
        runStep("persons", [&] {
            Personenliste* persons = nullptr;
            print("persons", timeUntil(
                                 [&] {
                                     persons = Personenliste::instance();
                                     if (persons)
                                         persons->show();
                                 },
                                 [&] { return !persons || persons->AufbauBeendet(); }));
            if (persons) {
                persons->TextField1->setText(QStringLiteral("an"));
                print("filter", timeUntil([&] { persons->filter(); }, [] { return true; }));
                std::printf("surnames  %lld\n",
                            static_cast<long long>(persons->index().index().size()));
                persons->close();
            }
        });
        runStep("analysis", [&] {
            Analyse* results = AnalyseInstance();
            results->show();
            print("analysis", timeUntil([&] { results->StartNewAnalyse(); },
                                        [&] { return !results->running(); }));
            std::printf("errors    %lld\n", static_cast<long long>(results->AnalyseReady));
            std::fflush(stdout);
        });
        runStep("showall", [&] { timeShowAll(term); });
        runStep("edits", [&] { timeEdits(main); });
    }
    main->document().setContentsChanged(false);
    Analyse::setApplicationQuitting(true);
    QApplication::closeAllWindows();
    return 0;
}
