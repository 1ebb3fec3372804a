// A whole analysis without windows on the decoded, indexed input; the first byte chooses the
// grammar (5.5 or 5.5.1) and the GEDCOM-L release (0 to 2). The run ends, its last message is
// the closing one, and AnalyseReady and the closing text both give the error messages that the
// target counts in the list.

#include "FuzzTarget.h"

#include "analysis/HeadlessAnalysis.h"
#include "core/TextEntries.h"
#include "core/TextTable.h"
#include "i18n/CountForms.h"
#include "i18n/LanguageTable.h"

using namespace kvr;
using namespace kvr::fuzz;

KVR_FUZZ_TARGET(fuzz_checks) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const quint8 choice = bytes.isEmpty() ? 0 : quint8(bytes.front());
    RunInput input = indexedRunInput(decodeGedcomBytes(bytes));
    input.GEDCOM551 = (choice & 1) != 0;
    input.GEDCOM_L_Release = (choice >> 1) % 3;
    input.LanguageStrings = languageTable().LanguageStrings();
    const auto run = runAnalysisToEnd(std::move(input));

    require(!run->failed(), "the run failed");
    const QList<Message> messages = run->Meldung().entriesFrom(0);
    require(!messages.isEmpty() && messages.last().kind == MessageKind::Closing,
            "the last message is not the closing one");
    qsizetype errors = 0;
    for (const Message& message : messages)
        errors += message.severity == Severity::Error ? 1 : 0;
    const QString finished =
        textAt(run->LanguageStrings, countEntry(entry::kAnalysisFinishedWithNotes, errors));
    require(run->AnalyseReady.load() == errors, "AnalyseReady differs from the errors");
    const qsizetype count = finished.indexOf(u"<VAR1>");
    const QString closing =
        count < 0 ? finished
                  : finished.left(count) + QString::number(errors) + finished.sliced(count + 6);
    require(messages.last().text == closing, "the closing message gives another count");
}
