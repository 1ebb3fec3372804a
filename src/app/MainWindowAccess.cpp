#include "app/MainWindowAccess.h"

#include "gedcom/Document.h"

namespace kvr {

namespace {

class NoMainWindow : public MainWindowAccess {
public:
    bool isOpen() const override { return false; }
    std::shared_ptr<Document> document() override { return document_; }
    void open() override {}
    void bringToFront() override {}
    void rebuild() override {}
    std::function<void()> prepareIndexed(const RecordIndex&) override {
        // An empty lambda rather than an empty std::function, which would throw when called.
        return [] {};
    }
    void jumpToLine(const QString&) override {}
    void setLatestRun(std::shared_ptr<AnalysisRun>) override {}
    bool isLoading() override { return false; }
    void showLoadingPage(int) override {}
    void setLoadingProgress(qint64) override {}
    void hideLoadingPage() override {}
    QString searchTerm() override { return {}; }
    void setSearchTerm(const QString&) override {}
    FindNextOptions findNextOptions() override { return {}; }
    void setFindNextOptions(const FindNextOptions&) override {}
    void restartFindNext() override {}
    bool findNextUnderway() override { return false; }
    void findNext() override {}
    void showBadPattern() override {}

private:
    // Held as a member so that repeated document() calls share one document.
    std::shared_ptr<Document> document_ = std::make_shared<Document>();
};

std::shared_ptr<MainWindowAccess>& installed() {
    // Built on first use, so it does not depend on the initialisation order of other statics.
    static std::shared_ptr<MainWindowAccess> access = std::make_shared<NoMainWindow>();
    return access;
}

} // namespace

void installMainWindowAccess(std::shared_ptr<MainWindowAccess> access) {
    // Null is ignored, which keeps the dereference in mainWindowAccess valid.
    if (access)
        installed() = std::move(access);
}

MainWindowAccess& mainWindowAccess() {
    return *installed();
}

} // namespace kvr
