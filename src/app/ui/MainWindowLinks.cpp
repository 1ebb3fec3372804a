#include "app/ui/MainWindowLinks.h"

#include "analysis/ui/Analyse.h"
#include "analysis/ui/MainWindowLink.h"
#include "app/ui/Window1.h"
#include "app/WelcomeText.h"
#include "core/TextEntries.h"
#include "core/WindowFlags.h"
#include "i18n/CurrentText.h"
#include "i18n/ui/InterfaceStage.h"

#include <QPointer>

namespace {

class MainWindowLinks : public MainWindowLink, public kvr::i18n::MainWindowTexts {
public:
    bool isOpen() const override { return kvr::windowFlags().Window1Offen; }

    kvr::Document& document() override { return *Window1::programDocument(); }

    void jumpToLine(const QString& lineIndex) override {
        Window1Instance()->WeitersuchenZeile(lineIndex);
    }

    void bringToFront() override {
        Window1* window = Window1Instance();
        window->show();
        window->raise();
        window->activateWindow();
    }

    void rebuild() override { Window1Instance()->TabelleBelegen(); }

    void setLatestRun(std::shared_ptr<kvr::AnalysisRun> run) override {
        Window1Instance()->athread = std::move(run);
    }

    void installWelcomeText() override {
        kvr::InstallWelcomeText(document());
        // The title names the file shown, and the welcome text is none.
        if (isOpen())
            Window1Instance()->setWindowTitle(kvr::currentText(kvr::entry::kProgramName));
    }

    std::optional<bool> mayReplaceLines() override {
        const QPointer<Window1> window = Window1Instance();
        const bool replace = window->mayDropChanges(Window1::DropReason::Replacing);
        if (!window)
            return std::nullopt;
        return replace;
    }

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
        for (int index = 0; index < kvr::kRecordTypeCount; ++index)
            window->RecordButton_Open(index);
    }
};

} // namespace

void installMainWindowLinks() {
    static const auto links = std::make_shared<MainWindowLinks>();
    Analyse::setMainWindowLink(links);
    kvr::i18n::setMainWindowTexts(links);
}
