// A language text loaded from a string. The table keeps its 1,001 slots; an entry index outside
// 0 to 1000 ends the load in its one report, and no other report is made.

#include "FuzzTarget.h"

#include "core/TextTable.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"

using namespace kvr;
using namespace kvr::fuzz;

KVR_FUZZ_TARGET(fuzz_language) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    VariablenUndMethoden::LoadLanguageProperties(QString(), text);
    require(languageTable().LanguageStrings()->size() == kTextTableSize,
            "the text table lost its size");
    if (reportsSoFar() > 0)
        require(acceptReports(1, "lies outside 0 to 1000"),
                "a report other than the one for an index outside the table");
    VariablenUndMethoden::LanguageStringsBelegen();
}
