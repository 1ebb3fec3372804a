#pragma once

#include "analysis/run/CheckThread.h"
#include "analysis/xref/BackLinks.h"
#include "analysis/xref/IdentifierIndex.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kvr {

class RecordDictionary;

/// Row 3: record identifiers, pointers and the links between individuals and families.
/// The work runs in this order: VerweisAnalyse over all lines; the individuals' pass, which
/// checks every FAMC and FAMS line against the family it names; the families' pass, which
/// checks every HUSB, WIFE and CHIL line against the individual it names; the end step.
/// The line passes and the record passes run in parts in parallel on large files, their messages
/// in the order of one pass. It reads only the run's snapshot. A stopped row ends a stage where
/// it tests the row; a stopped run ends the thread at its next step.
class AnalyseGegenseitigeVerweise : public CheckThread {
public:
    AnalyseGegenseitigeVerweise();

    /// The points at which the probe is called.
    enum class Step {
        FirstPassLine,  ///< a line of the identifier pass (its index)
        SecondPassLine, ///< a line of the pointer pass, before its stop test (its index)
        IndexEntry,     ///< an entry of the unused-record pass, before its stop test (position)
        Individual,     ///< a record of the individuals' pass, before its tests (records done)
        Family,         ///< a record of the families' pass, before its tests (records done)
        RecordLine,     ///< a line of a record walked by either pass (its index)
    };
    /// Called at each step, with its number; an exception it throws takes the failure path of
    /// that step, as any exception of the work would. On a file split in parts it is called on
    /// several threads at once.
    std::function<void(Step, qint64)> probe;

    /// What the pointer pass leaves to the link passes: the record identifiers (none when the
    /// pass failed or was stopped before it had them) and, in ascending order, the indexes of
    /// the lines whose pointer names no record, each of which it has told so.
    struct PointerTargets {
        std::optional<IdentifierIndex> identifiers;
        std::vector<qint64> missingRecordLines;
    };

    /// Identifier index, line forms, pointer targets and unused records over all lines. It
    /// reports its own exceptions and returns what it found until then.
    PointerTargets VerweisAnalyse(AnalysisRun& run);

    /// The error label with the working values of this moment: thirteen lines, each ending
    /// in the platform line end.
    QString errorLabel() const;

protected:
    void work(AnalysisRun& run) override;

private:
    enum class Pass { Individuals, Families };

    /// Working values of the Run, as the error label prints them. A link is answered from the
    /// back-links, so zf holds the level-0 line of the record looked up.
    struct Working {
        qint64 position = 0;
        qint64 i = 0;
        qint64 zi = 0;
        qint64 zf = 0;
        qint64 bis = 0;
        QStringView s;
        QString sKey;
        QStringView PruefeINDI;
        QString s1;
    };

    /// What the link passes read: the back-links and the pointer pass's targets.
    struct LinkSources {
        const BackLinks& links;
        const PointerTargets& targets;
    };

    /// The individuals' or the families' pass over their records.
    void recordPass(AnalysisRun& run, const LinkSources& sources, Pass pass);
    /// Walks the lines of the record at w.zi, checking each line of level 1.
    void walkRecord(AnalysisRun& run, const LinkSources& sources, Pass pass, Working& w) const;
    /// The FAMC/FAMS check of a level-1 line of an individual.
    void checkFamilyLink(AnalysisRun& run, const LinkSources& sources, Working& w) const;
    /// The HUSB/WIFE/CHIL check of a level-1 line of a family.
    void checkMemberLink(AnalysisRun& run, const LinkSources& sources, Working& w) const;

    struct LinkKind;
    /// A link whose record is missing is told once, in the words of a missing record: by the
    /// pointer pass for the tags it reads, else here; a link to a record that does not point
    /// back is told as a missing link. Its value is read as the file reads mended, never cut at a
    /// tag's name inside it.
    void checkLink(AnalysisRun& run, const LinkSources& sources, const LinkKind& kind,
                   Working& w) const;

    void step(Step at, qint64 number) const {
        if (probe)
            probe(at, number);
    }

    /// The values of the first part, which runs on the thread itself; after a failure of another
    /// part alone, that part's values.
    Working working;
    ProgressScale scale;
};

} // namespace kvr
