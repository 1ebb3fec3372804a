#pragma once

#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/ReportBuffers.h"
#include "core/TextTable.h"
#include "i18n/LanguageTable.h"
#include "i18n/LanguageUi.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <new>

namespace kvr::test {

/// Records what the language loader asks of the windows; answers the update question with
/// acceptUpdate.
class FakeLanguageUi : public i18n::LanguageUi {
public:
    bool acceptUpdate = false;
    int chooserShown = 0;
    int interfaceApplied = 0;
    QList<i18n::UpdateQuestion> questions;
    /// Text table as it stood when the question was asked.
    kvr::TextTable tableAtQuestion;

    void showChooser() override { ++chooserShown; }
    bool askUpdate(const i18n::UpdateQuestion& question) override {
        questions.append(question);
        tableAtQuestion = kvr::languageTable().LanguageStrings();
        return acceptUpdate;
    }
    /// The relabelling of the windows fails for lack of memory.
    bool failInterface = false;
    void applyInterface() override {
        if (failInterface)
            throw std::bad_alloc();
        ++interfaceApplied;
    }
};

/// Installs a fake interface and puts every special folder into a temporary folder; restores
/// both when it goes.
class LanguageFixture {
public:
    LanguageFixture() : ui(std::make_shared<FakeLanguageUi>()) {
        i18n::setLanguageUi(ui);
        Folders::setRoot(root.path());
        firstReport = reportCount();
    }
    ~LanguageFixture() {
        i18n::setLanguageUi(nullptr);
        Folders::setRoot(QString());
    }

    /// Entries of the flow log written since the fixture was made.
    QStringList reportsSince() const {
        auto& state = kvr::reportBuffers();
        std::lock_guard lock(state.reportMutex);
        return state.Ablaufprotokoll.mid(firstReport);
    }
    /// Whether a report with label has been made since the fixture was made.
    bool reported(const QString& label) const { return reportsSince().join(u'\n').contains(label); }

    QTemporaryDir root;
    std::shared_ptr<FakeLanguageUi> ui;

private:
    static qsizetype reportCount() {
        auto& state = kvr::reportBuffers();
        std::lock_guard lock(state.reportMutex);
        return state.Ablaufprotokoll.size();
    }
    qsizetype firstReport = 0;
};

/// A table whose every slot holds text.
inline QStringList filledTable(const QString& text) {
    return QStringList(kvr::kTextTableSize, text);
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace kvr::test
