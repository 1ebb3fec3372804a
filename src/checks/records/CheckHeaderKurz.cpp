#include "checks/GEDCOMStrukturen.h"

#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

void GEDCOMStrukturen::CheckHeaderKurz() try {
    const auto showWarning = [this](bool visible) {
        if (versionWarning)
            versionWarning->setLabel8Visible(visible);
    };
    QString version;
    qint64 vers = 0;
    qint64 index = 0;
    while (true) {
        ++index;
        if (stopRequested())
            return;
        if (index > lastIndex() || levelAt(index) <= 0)
            break;
        if (levelAt(index) != 1 || !kvr::EqualsNoCase(tagAt(index), u"GEDC"))
            continue;
        while (true) {
            ++index;
            if (index > lastIndex())
                break;
            // Steps back so that the outer loop reads this line again: with GEDC at 5 and CHAR at
            // 8, index goes from 8 to 7 and back to 8.
            if (levelAt(index) != 2) {
                --index;
                break;
            }
            if (kvr::EqualsNoCase(tagAt(index), u"VERS") && ++vers == 1)
                version = restAt(index).toString();
        }
        showWarning(GEDCOM551 && !kvr::EqualsNoCase(version, u"5.5.1"));
    }

    if (kvr::EqualsNoCase(version, u"5.5") || kvr::EqualsNoCase(version, u"5.5.1"))
        return;
    qsizetype notice;
    if (kvr::EqualsNoCase(version, u"5.5.5"))
        notice = kvr::entry::kUnofficialVersion555;
    else if (GEDCOM551)
        notice = kvr::entry::kUnsupportedVersion;
    else
        return;
    VariablenUndMethoden::Hinweis(text(notice));
    // Tested again because a stop may have come since. This also turns on the warning for 5.5.5
    // when GEDCOM551 is off, where the loop had hidden it.
    if (!stopRequested())
        showWarning(true);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckHeaderKurz"));
}
