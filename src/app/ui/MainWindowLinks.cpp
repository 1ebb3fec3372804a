/*
 * Lets other windows and the change of language reach the main window through two interfaces,
 * without knowing its class. The one object behind both keeps no state of its own: it reads and
 * sets members of the window or calls its methods. Window1Instance opens the window when there is
 * none, so methods that must not cause that ask isOpen first. App's constructor calls
 * installMainWindowLinks, before the first main window is made.
 */
#include "app/ui/MainWindowLinks.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/MainWindowAccess.h"
#include "app/ui/App.h"
#include "app/ui/Window1.h"
#include "app/WelcomeText.h"
#include "core/TextEntries.h"
#include "core/WindowFlags.h"
#include "i18n/CurrentText.h"
#include "i18n/ui/InterfaceStage.h"

#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>

namespace {

/// The pages of the main window: its list and the loading page.
constexpr int kListPage = 0;
// Both numbers are positions in PagePanel1, so they must match the order of its pages.
constexpr int kLoadingPage = 1;

// The window is shown first, since raising and activating have their effect on a visible window.
void bringMainWindowToFront() {
    Window1* window = Window1Instance();
    window->show();
    window->raise();
    window->activateWindow();
}

/// The main window as the windows below it reach it: the results, tool and view windows, and a
/// change of language.
class MainWindowLinks : public kvr::MainWindowAccess, public kvr::i18n::MainWindowTexts {
public:
    // Reads the flag because Window1Instance would open the very window that is asked about.
    bool isOpen() const override { return kvr::windowFlags().Window1Offen; }

    std::shared_ptr<kvr::Document> document() override { return programDocument(); }

    void open() override { Window1Instance(); }

    void bringToFront() override { bringMainWindowToFront(); }

    void raiseAbove() override {
        if (isOpen())
            Window1Instance()->raise();
    }

    QRect frameRect() const override {
        // A closed window gives a null rectangle, which a caller can tell from a real frame.
        return isOpen() ? Window1Instance()->frameGeometry() : QRect();
    }

    void rebuild() override { Window1Instance()->TabelleBelegen(); }

    // With no window open there is no typing to wait for, so the caller may go on.
    bool takeInTyping() override { return !isOpen() || Window1Instance()->typingTakenIn(); }

    std::function<void()> prepareIndexed(const kvr::RecordIndex& index) override {
        return Window1Instance()->prepareIndexed(index);
    }

    void jumpToLine(const QString& lineIndex) override {
        Window1Instance()->WeitersuchenZeile(lineIndex);
    }

    void setLatestRun(std::shared_ptr<kvr::AnalysisRun> run) override {
        Window1Instance()->athread = std::move(run);
    }

    bool isLoading() override { return Window1Instance()->Loading(); }

    // The count and the bar go back to 0 before the page appears, so nothing of an earlier load
    // shows. A maximum of 0 turns Qt's bar into a busy indicator without a percentage.
    void showLoadingPage(int maximum) override {
        Window1* window = Window1Instance();
        window->faktor = 1;
        window->ProgressBar1Value = 0;
        window->ProgressBar1->setRange(0, maximum);
        window->ProgressBar1->setValue(0);
        window->PagePanel1->setCurrentIndex(kLoadingPage);
    }

    // Stores the number alone; the bar itself is not moved here.
    void setLoadingProgress(qint64 value) override { Window1Instance()->ProgressBar1Value = value; }

    void hideLoadingPage() override { Window1Instance()->PagePanel1->setCurrentIndex(kListPage); }

    QString searchTerm() override { return Window1Instance()->LetzterSuchbegriff; }

    void setSearchTerm(const QString& term) override {
        Window1Instance()->LetzterSuchbegriff = term;
    }

    kvr::FindNextOptions findNextOptions() override { return Window1Instance()->findNextOptions; }

    void setFindNextOptions(const kvr::FindNextOptions& options) override {
        Window1Instance()->findNextOptions = options;
    }

    // A position of 0 stands for no hit, so findNextUnderway answers false from here until a new
    // one is stored.
    void restartFindNext() override { Window1Instance()->LetzteFundstelle = 0; }
    bool findNextUnderway() override {
        const Window1* main = Window1Instance();
        return main->hitWithoutSearchWindow && main->LetzteFundstelle > 0;
    }

    void findNext() override { Window1Instance()->Weitersuchen(); }

    void showBadPattern() override {
        Window1* window = Window1Instance();
        // The window's callback may be unset, and then nothing is shown.
        if (window->showBadPattern)
            window->showBadPattern();
    }

    void installWelcomeText() override {
        // The document is filled whether or not a window is open; just the title needs one.
        kvr::InstallWelcomeText(*document());
        // The title names the file shown, and the welcome text is none.
        if (isOpen())
            Window1Instance()->setWindowTitle(kvr::currentText(kvr::entry::kProgramName));
    }

    std::optional<bool> mayReplaceLines() override {
        // The window may be closed while the question is open, so it is watched through a
        // QPointer. The empty result then tells the caller that the window has gone, which is
        // different from false, the answer that the lines must stay.
        const QPointer<Window1> window = Window1Instance();
        const bool replace = window->mayDropChanges(Window1::DropReason::Replacing);
        if (!window)
            return std::nullopt;
        return replace;
    }

    // Runs the labelling method of each listed control again, so that its text follows the new
    // language. A control with a text of its own has to be added here.
    void relabel() override {
        Window1* window = Window1Instance();
        window->StaticText1_Open();
        window->StaticText2_Open();
        window->StaticText3_Open();
        window->StaticText4_Open();
        window->StaticText5_Open();
        window->StaticText6_Open();
        window->BevelButton2_Open();
        window->BevelButton3_Open();
        window->BevelButton4_Open();
        window->BevelButton5_Open();
        window->BevelButton6_Open();
        // The record buttons share one method and are told apart by their index, from 0 to
        // kRecordTypeCount - 1.
        for (int index = 0; index < kvr::kRecordTypeCount; ++index)
            window->RecordButton_Open(index);
    }
};

} // namespace

void installMainWindowLinks() {
    // Being static, the object is made at the first call and lives to the end of the program; a
    // repeated call would register the same one.
    static const auto links = std::make_shared<MainWindowLinks>();
    kvr::installMainWindowAccess(links);
    kvr::i18n::setMainWindowTexts(links);
}
