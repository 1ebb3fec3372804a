#pragma once

#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"

#include <QString>
#include <QStringView>

#include <array>

/// The state of one CheckHeader call: the current index, the once-only counts, the values the
/// closing rules read, and the branches that work on them. It lives for one call.
///
/// A branch starts with the index on its level-1 line and leaves it on the last line it
/// consumed (past the last line when the lines ran out). A branch returns false when a
/// sub-check handed back an index before the line it was given: that sub-check failed and
/// has reported, and the header check ends at once.
struct GEDCOMStrukturen::HeaderWalk {
    explicit HeaderWalk(GEDCOMStrukturen& checker);

    /// The level-1 tags that may stand once in the header.
    enum Once { SOUR, DEST, DATE, SUBM, SUBN, FILE, COPR, GEDC, CHAR, LANG, PLAC, NOTE, OnceCount };

    GEDCOMStrukturen& checker;
    const QString context;
    const QString charsetContext;

    qint64 index = 0;
    std::array<kvr::AtMostOnce, OnceCount> once{};
    kvr::AtMostOnce placForms;

    // Character set, GEDCOM version and date.
    qint64 firstCharLine = 0;
    bool utf8Marker = false;
    kvr::AtMostOnce charVers;
    kvr::AtMostOnce gedcVers;
    kvr::AtMostOnce gedcForms;
    QString version;
    kvr::AtMostOnce dateTimes;

    // Source system.
    kvr::AtMostOnce sourVers;
    kvr::AtMostOnce sourNames;
    kvr::AtMostOnce sourCorps;
    kvr::AtMostOnce sourData;
    kvr::AtMostOnce corpAddr;
    qint64 corpPhon = 0;
    qint64 corpEmail = 0;
    qint64 corpFax = 0;
    qint64 corpWww = 0;
    qint64 dataDates = 0;
    qint64 dataCopr = 0;
    QString addressValue;

    /// The whole check; false when it ended without its closing reports.
    bool run();

    /// The index of the HEAD line, -1 when there is none; false when the run was stopped.
    bool findHead(qint64& head) const;
    /// The level-1 walk; false when it ended without its closing reports.
    bool walk();
    bool dispatch();
    /// Counts a once-only level-1 tag and reports it from its second line on.
    void countOnce(Once tag);

    bool noteBranch();
    bool placBranch();
    bool charBranch();
    void charValueTest();
    bool gedcBranch();
    bool dateBranch();
    bool sourceStep();
    bool corpLoop();
    void addressRule();
    bool dataLoop();
    bool coprLoop();

    void closingReports();
    void utf8Rule();

    /// Takes a sub-check's result as the current index; false when it lies before handed.
    bool take(qint64 handed, qint64 result);
    /// Takes the fallback's result for the current line, judged at level.
    bool fallback(qint64 level);
    /// The current line, at level, is a leaf: the deeper lines after it, however deep the
    /// first of them, go to the checker's rule for the lines below a leaf.
    bool leaf(qint64 level);

    void report(qsizetype entry, qint64 at, const QString& var1 = QString(),
                const QString& var2 = QString());
    QString tagText() const { return checker.tagAt(index).toString(); }

    /// Handles the lines after the current one while their level is level (or deeper, with
    /// orDeeper); a deeper line that handle left (a level jump) is passed over with its lines,
    /// and at a shallower level the index stays on the line before it. handle(tag) works on
    /// the line at the current index and returns false to end the check.
    template <typename Handle> bool subLines(qint64 level, bool orDeeper, Handle&& handle) {
        while (true) {
            ++index;
            if (index > checker.lastIndex())
                return true;
            const qint64 lineLevel = checker.levelAt(index);
            if (lineLevel < level) {
                --index;
                return true;
            }
            if (lineLevel > level && !orDeeper) {
                index = checker.passOverDeeper(level, index - 1);
                continue;
            }
            if (!handle(checker.tagAt(index)))
                return false;
        }
    }
};
